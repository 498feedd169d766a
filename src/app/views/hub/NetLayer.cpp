/*
 * Puts up a single notice and follows the pull of the player record: the event and the tap both
 * remove it once a pull has landed, and otherwise redraw the button.
 */
#include "app/views/hub/NetLayer.h"

#include "app/App.h"
#include "app/data/UiEvents.h"
#include "app/views/ModalLayer.h"
#include "engine/scene/Director.h"

namespace client {
namespace {

constexpr std::string_view Name = "NetLayer";

} // namespace

void NetLayer::show() {
    const engine::Scene* scene = engine::director().runningScene();
    // The lookup relies on the name that the constructor sets; without it each call would stack
    // another notice.
    if (scene && !scene->childByName(Name)) openLayer<NetLayer>();
}

// title_ is read from the bound button, and members initialise in declaration order, so
// Button_connect must stay declared before it.
NetLayer::NetLayer()
    : ViewBase(RESOURCE_FILENAME),
      Button_connect(bind<engine::Button>("Button_connect", {.func = [this] { onConnect(); }})),
      title_(Button_connect.title()) {
    setName(std::string(Name));
    listen(ui::NetLayerShowlist, [this] {
        if (app().playerControl.hasPulled()) return removeFromParent();
        refresh();
    });
    refresh();
}

void NetLayer::onConnect() {
    PlayerControl& control = app().playerControl;
    if (control.hasPulled()) return removeFromParent();
    if (!control.isPulling()) control.requestServer();
    refresh();
}

void NetLayer::refresh() {
    const bool trying = app().playerControl.isPulling();
    Button_connect.setTitle(trying ? "正在连接…" : title_);
    Button_connect.setTouchEnabled(!trying);
}

} // namespace client
