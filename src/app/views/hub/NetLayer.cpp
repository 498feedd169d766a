#include "app/views/hub/NetLayer.h"

#include "app/App.h"
#include "app/data/UiEvents.h"

namespace client {

NetLayer::NetLayer() : ViewBase(RESOURCE_FILENAME) {
    bind("Button_connect", {.func = [this] { onConnect(); }});
}

void NetLayer::onConnect() {
    removeFromParent();
    raise(ui::UpdateInfo);
    if (app().playerControl.hasLocalPlayer()) app().playerControl.requestServer();
}

} // namespace client
