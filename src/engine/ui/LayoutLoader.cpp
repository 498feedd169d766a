/*
 * Builds node trees from layouts written in JSON. Documents are parsed once and cached by file
 * name. For each load a builder works on copies of them: it resolves a node's include, then its
 * styles, makes the node, and does the same for its children after filling in their parameters.
 * Texts that are defined directly enter the same cache, so they take the place of files until they
 * are forgotten.
 */
#include "engine/ui/LayoutLoader.h"

#include <fmt/core.h>

#include <sstream>

#include "engine/core/FileUtils.h"
#include "engine/ui/LayoutNodes.h"

namespace engine {

using nlohmann::json;

namespace {

constexpr int MaxDepth = 32;
constexpr std::size_t MaxWork = std::size_t{1} << 23; // roughly, bytes copied

std::string layoutFile(const std::string& name) {
    return "UINode/" + name + ".csb";
}

/// Turns a layout's nodes into plain ones, by its parameters, includes and styles, and builds them. Everything that
/// can repeat is counted, so that a layout which includes itself is an error and not a hang.
class Builder {
public:
    using Reader = std::function<const json*(const std::string& file)>;

    Builder(std::string file, Reader read) : file_(std::move(file)), read_(std::move(read)) {}

    /// Gives the node and its z-order. `parentPath` names the enclosing node in errors.
    std::pair<std::unique_ptr<Node>, int> build(json node, const std::string& parentPath, int depth) {
        // Stands in for the name in case reading it fails. Otherwise the path grows by the name
        // or, without one, the type, as in "/menu/ok".
        std::string path = parentPath + "/?";
        try {
            path = parentPath + '/' + node.value("name", node.value("type", "?"));
            // The include comes first, so that a style named by the included root is applied too.
            node = styled(included(std::move(node), depth), depth);
            const json children = take(node, "children", json::array());
            const int zOrder = readWholeNumber(take(node, "z", 0));
            std::unique_ptr<Node> built = makeLayoutNode(node, depth == 0);

            for (json child : children.get_ref<const json::array_t&>()) {
                // Without "each" the child is built once, with no parameters. The list
                // [{"n":1},{"n":2}] turns "slot{n}" into slot1 and slot2, and an empty list builds
                // nothing.
                const json copies = take(child, "each", json::array({json::object()}));
                for (const json& parameters : copies) {
                    auto [made, z] = build(substituted(child, parameters, 0), path, depth + 1);
                    built->addChild(std::move(made), z);
                }
            }
            return {std::move(built), zOrder};
        } catch (const LayoutError&) {
            // This error already names the innermost node. Wrapping it again would add a path at
            // each enclosing level.
            throw;
        } catch (const std::exception& error) {
            throw LayoutError(fmt::format("{}: node {}: {}", file_, path, error.what()));
        }
    }

private:
    // Moves the member out and erases the key, so that it is not merged or handed on with the
    // node's remaining keys.
    static json take(json& node, const char* key, json fallback) {
        json value = node.contains(key) ? std::move(node[key]) : std::move(fallback);
        node.erase(key);
        return value;
    }

    void spend(std::size_t work, bool tooDeep = false) {
        // `work_` is never reset, so the bound holds for a whole load, while the depth is that of
        // the current recursion.
        if (tooDeep || (work_ += work) > MaxWork) throw std::invalid_argument("too deep or too large");
    }

    const json& document(const std::string& name) const {
        const json* found = read_(layoutFile(name));
        if (!found) throw std::invalid_argument("no file " + layoutFile(name));
        return *found;
    }

    /// Replaces each "{key}" by that parameter. A text that is nothing else takes the parameter's type.
    json substituted(json value, const json& parameters, int depth) {
        spend(sizeof(json), depth > 4 * MaxDepth);
        if (value.is_structured()) {
            for (json& member : value) member = substituted(std::move(member), parameters, depth + 1);
        }
        if (!value.is_string()) return value;

        auto& text = value.get_ref<std::string&>();
        spend(text.size());
        for (const auto& [key, parameter] : parameters.get_ref<const json::object_t&>()) {
            const std::string mark = '{' + key + '}';
            // With size 12, "{size}" becomes the number 12 but "w{size}" the text "w12". The value
            // passes through with no parameters: its size is counted, and marks inside it stay as
            // they are.
            if (text == mark) return substituted(parameter, json::object(), depth + 1);
            for (auto at = text.find(mark); at != text.npos;) {
                const std::string word = parameter.is_string() ? parameter.get<std::string>() : parameter.dump();
                // Paid before the text grows, so that repeated replacements stop at the bound and
                // not at the end of memory.
                spend(word.size() + text.size());
                // The search goes on behind the inserted word, so a value that contains its own
                // mark cannot be expanded forever.
                at = text.replace(at, mark.size(), word).find(mark, at + word.size());
            }
        }
        return value;
    }

    /// The included file's root with this node's own keys laid over it and its children added.
    json included(json node, int depth) {
        spend(sizeof(Node), depth > MaxDepth);
        if (!node.contains("include")) return node;

        // A copy, as the cached document has to stay whole for the next include.
        json base = document(take(node, "include", {}).get<std::string>());
        json parameters = take(base, "defaults", json::object());
        parameters.update(take(node, "with", json::object()));
        // Parameters are filled in before the inner include is resolved, so a file can pass its
        // own on through "with".
        base = included(substituted(std::move(base), parameters, 0), depth + 1);
        // The children are taken out first because `update` would replace the included file's list
        // with this node's. They follow the included ones and do not see the file's parameters.
        for (json& child : take(node, "children", json::array())) base["children"].push_back(std::move(child));
        base.update(node);
        return base;
    }

    /// The node's styles, later over earlier, with its own keys laid over them.
    json styled(json node, int depth) {
        spend(sizeof(Node), depth > MaxDepth);
        json result = json::object();
        std::istringstream names(take(node, "style", "").get<std::string>());
        for (std::string name; names >> name;) {
            const json& styles = document("kit/styles");
            if (!styles.contains(name)) throw std::invalid_argument("no style " + name);
            // A style may name further styles. They are resolved first, and the depth bound ends a
            // circle of them.
            result.update(styled(styles[name], depth + 1));
        }
        result.update(node);
        return result;
    }

    std::string file_;
    Reader read_;
    std::size_t work_ = 0;
};

} // namespace

class LayoutLoader::Documents {
public:
    const json* read(const std::string& file) {
        if (const auto known = parsed.find(file); known != parsed.end()) return &known->second;
        // A file that is not found leaves no entry, so the next request looks for it again.
        const auto text = files().readResource(file);
        return text ? &parse(file, *text) : nullptr;
    }

    const json& parse(const std::string& file, const std::string& text) {
        const auto limitDepth = [&file](int depth, json::parse_event_t, json&) {
            // A node takes two levels of JSON, its object and its list of children, hence twice
            // the depth. The error is no JSON exception and passes the handler below unchanged.
            if (depth > 2 * MaxDepth) throw LayoutError(file + ": nested too deeply");
            return true;
        };
        try {
            // Parsing ends before the map is touched, so a faulty text leaves an earlier document
            // in place.
            return parsed.insert_or_assign(file, json::parse(text, limitDepth)).first->second;
        } catch (const json::exception& error) {
            throw LayoutError(file + ": " + error.what());
        }
    }

    // A map does not move its elements, so pointers from `read` stay valid while a build parses
    // more documents.
    std::map<std::string, json> parsed;
};

LayoutLoader::LayoutLoader() : documents_(std::make_unique<Documents>()) {}
LayoutLoader::~LayoutLoader() = default;

std::unique_ptr<Node> LayoutLoader::load(const std::string& file) {
    const json* root = documents_->read(file);
    if (!root) return nullptr;
    // A missing layout gives null, but a missing include throws. Each load has a new builder, so
    // its count of work starts at zero.
    return Builder(file, [this](const std::string& name) { return documents_->read(name); }).build(*root, "", 0).first;
}

void LayoutLoader::define(const std::string& file, const std::string& json) {
    documents_->parse(file, json);
}

void LayoutLoader::forget(const std::string& baseName) {
    // The base name "shop" drops "UINode/shop.csb" and files of that stem in other directories.
    std::erase_if(documents_->parsed,
                  [&](const auto& document) { return std::filesystem::path(document.first).stem() == baseName; });
}

} // namespace engine
