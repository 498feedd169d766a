/*
 * Turns one JSON object of plain keys into one configured node. `makeLayoutNode` picks a reader by
 * the `type` key, the reader creates the widget and applies the keys which that kind has, and
 * placement and the keys common to all nodes follow. They share one `Keys`, which records each key
 * that is asked for, so the check for unknown keys has to come last. A bad value ends in an
 * exception that has the key's name in front.
 */
#include "engine/ui/LayoutNodes.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextField.h"

namespace engine {

using nlohmann::json;

namespace {

// The comparison is negated so that NaN, which compares false with everything, is refused too.
// 100000 itself still passes.
float bounded(double value) {
    if (!(std::abs(value) <= 100'000)) throw std::invalid_argument("a number is out of range");
    return static_cast<float>(value);
}

float number(const json& value) {
    return bounded(value.get<double>());
}

// One number stands for both halves, so 0.5 gives {0.5, 0.5}. An array needs two elements, since
// `at` throws when one is missing.
Vec2 pair(const json& value) {
    return value.is_number() ? Vec2{number(value), number(value)} : Vec2{number(value.at(0)), number(value.at(1))};
}

// The "#" is required and is cut off before the digits are parsed. A text without it is refused
// like one with bad digits.
Color color(const json& value) {
    const auto text = value.get<std::string>();
    const auto parsed = text.starts_with('#') ? Color::fromHex(text.substr(1)) : std::nullopt;
    if (!parsed) throw std::invalid_argument("bad colour " + text);
    return *parsed;
}

/// A number, or a sum such as "100%-20" or "50vh+120", on that screen.
Length length(const json& value, Size screen = director().visibleSize()) {
    // A plain number is in units and leaves the fraction at 0.
    if (!value.is_string()) return {number(value)};

    const auto& text = value.get_ref<const std::string&>();
    Length sum;
    // Each round consumes one term. "100%-20" first adds 1 to the fraction, then reads "-20" with
    // its sign and takes 20 from the units. On a screen 1000 high, "50vh+120" comes to 500 + 120 =
    // 620 units. Blanks are not skipped, so one between terms is an error.
    for (std::string_view rest = text; !rest.empty();) {
        const auto skip = [&rest](std::string_view mark) {
            const bool found = rest.starts_with(mark);
            if (found) rest.remove_prefix(mark.size());
            return found;
        };
        // `from_chars` accepts a leading minus but no plus, so the plus is taken off here.
        skip("+");
        double parsed = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), parsed);
        if (error != std::errc()) throw std::invalid_argument("bad length " + text);
        rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));

        // `from_chars` also reads "inf" and "nan", which `bounded` turns away.
        const float term = bounded(parsed);
        if (skip("%")) {
            sum.fraction += term / 100;
        } else {
            // `skip` consumes the mark only when it matches, so a failed "vh" leaves the text
            // intact for "vw".
            sum.units += skip("vh") ? term * screen.height / 100 : skip("vw") ? term * screen.width / 100 : term;
        }
    }
    return sum;
}

template <class T>
T choice(const json& value, std::initializer_list<std::pair<std::string_view, T>> options) {
    const auto name = value.get<std::string>();
    const auto found = std::ranges::find(options, name, &std::pair<std::string_view, T>::first);
    if (found == options.end()) throw std::invalid_argument("unknown value " + name);
    // Returned by value, because the list of options lives only as long as the call.
    return found->second;
}

/// A node's keys, remembering which were asked for.
class Keys {
public:
    // Keeps a reference, so the JSON must outlive this object.
    explicit Keys(const json& values) : values_(values) {}

    /// Hands the key's value, if it has one, to `use`.
    void with(const char* key, const std::function<void(const json&)>& use) {
        // Recorded before the lookup, so a key that is missing or null still counts as known. A
        // null value thus means the same as leaving the key out.
        asked_.insert(key);
        const auto value = values_.find(key);
        if (value == values_.end() || value->is_null()) return;
        try {
            use(*value);
        } catch (const std::exception& error) {
            // JSON type errors are caught here as well. A size of "5x" is reported as "size: bad
            // length 5x".
            throw std::invalid_argument(std::string(key) + ": " + error.what());
        }
    }

    /// Null when the key is missing.
    const json& value(const char* key) const {
        // Static, because a reference to it is returned. Unlike `with`, this lookup does not mark
        // the key as asked for.
        static const json missing;
        const auto found = values_.find(key);
        return found == values_.end() ? missing : *found;
    }

    // Call it after the last `with`, or keys that are still to be read would be refused.
    void refuseTheRest() const {
        for (const auto& item : values_.items()) {
            if (!asked_.contains(item.key())) throw std::invalid_argument("unknown key " + item.key());
        }
    }

private:
    const json& values_;
    // Holds views, not copies, so the names passed to `with` must outlive this object, as string
    // literals do.
    std::set<std::string_view> asked_;
};

// Shared by labels, buttons and fields. A missing key leaves the default of `TextStyle` in place.
TextStyle readTextStyle(Keys& keys) {
    TextStyle style;
    keys.with("font", [&](const json& v) { style.fontName = v; });
    keys.with("fontSize", [&](const json& v) { style.fontSize = number(v); });
    keys.with("color", [&](const json& v) { style.color = color(v); });
    keys.with("outline", [&](const json& v) { style.outline = {color(v.at(0)), number(v.at(1))}; });
    keys.with("shadow", [&](const json& v) { style.shadow = {color(v.at(0)), pair(v.at(1)), number(v.at(2))}; });
    keys.with("glow", [&](const json& v) { style.glow = color(v); });
    return style;
}

// A setter runs only when its key is present, so what the constructor of `T` chose stands
// otherwise. A list, for example, stays touchable unless `touch` says false.
template <class T>
std::unique_ptr<T> readWidget(Keys& keys) {
    auto widget = std::make_unique<T>();
    keys.with("touch", [&](const json& v) { widget->setTouchEnabled(v); });
    keys.with("shrink", [&](const json& v) { widget->setShrinksWhenPressed(v); });
    return widget;
}

template <class T>
std::unique_ptr<T> readPanel(Keys& keys) {
    using enum Skin::Fit;
    auto panel = readWidget<T>(keys);
    keys.with("fill", [&](const json& v) { panel->setFill(color(v)); });
    keys.with("clip", [&](const json& v) { panel->setClipsChildren(v); });
    // One number gives borders of equal width and height. A slice other than zero makes
    // `Skin::draw` ignore `fit` and `focus`.
    keys.with("slice", [&](const json& v) { panel->skin().setSlice({pair(v).x, pair(v).y}); });
    keys.with("fit", [&](const json& v) {
        panel->skin().setFit(choice<Skin::Fit>(v, {{"contain", Contain}, {"cover", Cover}, {"stretch", Stretch}}));
    });
    keys.with("focus", [&](const json& v) { panel->skin().setFocus(pair(v)); });
    keys.with("image", [&](const json& v) {
        // Decided at compile time, so a `T` without a `setImage` of its own, such as `Panel`,
        // still compiles. `LoadingBar` derives from `ImageView` and takes the first branch.
        if constexpr (std::derived_from<T, ImageView>) {
            panel->setImage(v);
        } else {
            panel->skin().setImage(v);
        }
    });
    return panel;
}

// Does not go through `readWidget`, so `touch` and `shrink` are refused on a sprite.
std::unique_ptr<Node> readSprite(Keys& keys) {
    auto sprite = std::make_unique<Sprite>();
    keys.with("image", [&](const json& v) { sprite->setImage(v); });
    return sprite;
}

std::unique_ptr<Node> readLabel(Keys& keys) {
    using enum TextBlock::Align;
    auto label = readWidget<Label>(keys);
    label->setStyle(readTextStyle(keys));
    keys.with("align", [&](const json& v) {
        label->setAlign(choice<TextBlock::Align>(v, {{"left", Left}, {"centre", Centre}, {"right", Right}}));
    });
    keys.with("breakAtBlanks", [&](const json& v) { label->setBreakAtBlanks(v); });
    keys.with("wrap", [&](const json& v) { label->setWrap(v); });
    // Lets a layout write 5 instead of "5".
    keys.with("text", [&](const json& v) { label->setText(v.is_number() ? v.dump() : v.get<std::string>()); });
    return label;
}

std::unique_ptr<Node> readButton(Keys& keys) {
    auto button = readPanel<Button>(keys);
    // On a button `color` is the title's colour, while `fill` is that of the panel behind it.
    button->setTitleStyle(readTextStyle(keys));
    keys.with("pressed", [&](const json& v) { button->setPressedImage(v); });
    keys.with("text", [&](const json& v) { button->setTitle(v); });
    keys.with("textOffset", [&](const json& v) { button->setTitleOffset(pair(v)); });
    return button;
}

std::unique_ptr<Node> readBar(Keys& keys) {
    auto bar = readPanel<LoadingBar>(keys);
    // 150 ends up as 100 through the clamp in `setPercent`, but a number beyond the limit of
    // `bounded` throws.
    keys.with("percent", [&](const json& v) { bar->setPercent(number(v)); });
    return bar;
}

std::unique_ptr<Node> readList(Keys& keys) {
    auto list = readPanel<ListView>(keys);
    keys.with("gap", [&](const json& v) { list->setItemsMargin(number(v)); });
    return list;
}

std::unique_ptr<Node> readField(Keys& keys) {
    auto field = readPanel<TextField>(keys);
    field->setStyle(readTextStyle(keys));
    keys.with("placeholder", [&](const json& v) { field->setPlaceholder(v); });
    return field;
}

void readPlacement(Keys& keys, Node& node, bool isRoot) {
    Placement placement;
    // With both the position and the anchor at one half, a child's middle lies on its parent's
    // middle.
    if (!isRoot) placement.x = placement.y = Length{.fraction = 0.5F};
    node.setAnchorPoint(isRoot ? Vec2{} : Vec2{0.5F, 0.5F});

    keys.with("anchor", [&](const json& v) { node.setAnchorPoint(pair(v)); });
    keys.with("at", [&](const json& v) {
        placement.x = length(v.at(0));
        placement.y = length(v.at(1));
    });
    // The second element of a pair, or the single value that stands for both.
    const auto height = [](const json& size) { return size.is_array() ? size.at(1) : size; };
    keys.with("size", [&](const json& v) {
        placement.width = length(v.is_array() ? v.at(0) : v);
        placement.height = length(height(v));
    });
    node.setPlacement(placement);

    bool squeezesGaps = false;
    // Read before `spread`, whose handler passes `squeezesGaps` on. Even a false `squeeze` needs a
    // `spread` beside it.
    keys.with("squeeze", [&](const json& v) {
        if (keys.value("spread").is_null()) throw std::invalid_argument("needs a spread");
        squeezesGaps = v.get<bool>();
    });
    keys.with("spread", [&](const json& v) {
        const json& size = keys.value("size");
        // Measured on the design's screen, not the visible one: with a design 1000 high,
        // "50vh+100" is 600 on every device. A percentage leaves a fraction and is refused, and so
        // is a missing size, which gives 0 units.
        const Length designed = size.is_null() ? Length{} : length(height(size), director().designSize());
        if (designed.fraction != 0 || !(designed.units > 0))
            throw std::invalid_argument("needs a height in units and vh");
        node.setSpread({designed.units,
                        choice<std::optional<float>>(
                            v, {{"stretch", std::nullopt}, {"bottom", 0.0F}, {"centre", 0.5F}, {"top", 1.0F}}),
                        squeezesGaps});
    });
}

} // namespace

// Drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2. The limit in `bounded` keeps the
// conversion to `int` in range.
int readWholeNumber(const json& value) {
    return static_cast<int>(number(value));
}

std::unique_ptr<Node> makeLayoutNode(const json& values, bool isRoot) {
    using Read = std::function<std::unique_ptr<Node>(Keys&)>;
    // Stays in use when there is no `type`, and also serves as the "node" choice below.
    Read read = [](Keys&) { return std::make_unique<Node>(); };
    Keys keys(values);
    keys.with("type", [&](const json& v) {
        read = choice<Read>(v, {{"node", read},
                                {"sprite", readSprite},
                                {"panel", readPanel<Panel>},
                                {"image", readPanel<ImageView>},
                                {"label", readLabel},
                                {"button", readButton},
                                {"bar", readBar},
                                {"list", readList},
                                {"field", readField}});
    });

    std::unique_ptr<Node> node = read(keys);
    readPlacement(keys, *node, isRoot);
    keys.with("name", [&](const json& v) { node->setName(v); });
    keys.with("scale", [&](const json& v) { node->setScale(number(v)); });
    keys.with("rotation", [&](const json& v) { node->setRotation(number(v)); });
    keys.with("visible", [&](const json& v) { node->setVisible(v); });
    keys.with("tint", [&](const json& v) { node->setColor(color(v)); });
    keys.with("opacity", [&](const json& v) {
        // Clamped before the cast, which would otherwise wrap 256 round to 0.
        node->setOpacity(static_cast<std::uint8_t>(std::clamp(readWholeNumber(v), 0, 255)));
    });
    // By now every key that this type supports has been asked for, so what is left is misspelt or
    // belongs to another type.
    keys.refuseTheRest();
    return node;
}

} // namespace engine
