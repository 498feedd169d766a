#include "app/base/Helper.h"

#include "app/App.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"

namespace client::Helper {

void showProText(std::string_view text) {
    showProText(std::vector{std::string(text)});
}

void showProText(const std::vector<std::string>& texts) {
    app().dispatch(bus::ShowProText, texts);
    for (const std::string& text : texts) engine::events().raise(ui::Prompted, text);
    engine::console::print("showProText----------");
}

void showNetworkError() {
    showProText("网络连接失败");
}

engine::Node* addLayer(std::unique_ptr<engine::Node> layer, engine::Vec2 offset, int zOrder) {
    engine::Scene* scene = engine::director().runningScene();
    if (!scene) return nullptr;
    layer->setPosition(engine::director().centre() + offset);
    return &scene->addChild(std::move(layer), zOrder);
}

engine::Node* openLayer(std::string_view name) {
    engine::console::print("there is no screen {}", name);
    return nullptr;
}

} // namespace client::Helper
