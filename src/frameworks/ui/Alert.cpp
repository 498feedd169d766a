/*
 * Lays a white panel of the visible screen's size under two text buttons, matching text, callback
 * and position by index.
 */
#include "frameworks/ui/Alert.h"

#include "engine/core/Console.h"
#include "engine/scene/Director.h"
#include "frameworks/ui/Button.h"

namespace frameworks {
namespace {

constexpr std::array<engine::Vec2, 2> ButtonPositions{{{300, 300}, {500, 300}}};
constexpr engine::TextStyle::Outline Outline{{58, 42, 48}, 3}; // the buttons' pale text would be lost on white

} // namespace

Alert& Alert::create(const Params& params) {
    // The constructor is private and so out of reach of std::make_unique, hence the plain new,
    // whose result goes straight into a unique_ptr.
    return params.parent.addChild(std::unique_ptr<Alert>(new Alert(params)));
}

Alert::Alert(const Params& params) : Panel(engine::director().visibleSize(), engine::White) {
    engine::console::print("Alert: btnTxts = {}, {}; parent = {}", params.btnTxts[0], params.btnTxts[1],
                           params.parent.name());
    for (std::size_t i = 0; i < ButtonPositions.size(); ++i) {
        auto& button = add<Button>(params.btnTxts[i], params.callbacks[i]);
        button.setPosition(ButtonPositions[i]);
        // The style is copied, changed and set back as a whole, so that the button's other
        // settings stay.
        engine::TextStyle style = button.style();
        style.outline = Outline;
        button.setStyle(style);
    }
}

} // namespace frameworks
