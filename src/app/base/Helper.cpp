/*
 * Brings prompts, tips and named screens onto the running scene, with `addLayer` as the one place
 * where a node joins it. Prompts share a lasting overlay and reach it as a bus event, not as a
 * call; each tip gets a layer of its own.
 */
#include "app/base/Helper.h"

#include "app/App.h"
#include "app/views/ProText.h"
#include "app/views/Screens.h"
#include "app/views/TipLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"

namespace client::Helper {

void showProText(std::string_view text) {
    showProText(std::vector{std::string(text)});
}

void showProText(const std::vector<std::string>& texts) {
    constexpr engine::Vec2 AboveCentre{0, 100};

    auto& overlay = app().proText_;
    // An overlay that has stopped running is replaced. This comes before the dispatch, so that a
    // new overlay exists when the texts go out.
    if (!overlay || !overlay->isRunning()) {
        if (auto* added = addLayer(std::make_unique<ProText>(), AboveCentre, DFM::zOrder::TipZ)) overlay = *added;
    }
    app().dispatch(bus::ShowProText, texts);
    for (const std::string& text : texts) engine::events().raise(ui::Prompted, text);
    engine::console::print("showProText----------");
}

void showNetworkError() {
    showProText("网络连接失败");
}

void showTip(const std::string& text) {
    // Sent before the new tip is made, so that it cannot close that one.
    app().dispatch(bus::CloseTip);
    addLayer(std::make_unique<TipLayer>(text), {}, DFM::zOrder::TipZ);
    engine::console::print("BagTip----------");
}

engine::Node* addLayer(std::unique_ptr<engine::Node> layer, engine::Vec2 offset, int zOrder) {
    engine::Scene* scene = engine::director().runningScene();
    // The layer was handed over, so it is destroyed here; otherwise the scene owns it and the
    // result is only borrowed.
    if (!scene) return nullptr;
    layer->setPosition(engine::director().centre() + offset);
    return &scene->addChild(std::move(layer), zOrder);
}

engine::Node* openLayer(std::string_view name, int zOrder) {
    if (auto layer = createScreen(name)) return addLayer(std::move(layer), {}, zOrder);
    engine::console::print("there is no screen {}", name);
    return nullptr;
}

} // namespace client::Helper
