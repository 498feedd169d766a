/*
 * Fills the settings page while it is built; the account, password and version labels are written
 * once from the player model.
 */
#include "app/views/hub/SettingLayer.h"

#include "app/App.h"
#include "app/views/hub/ChatGroup.h"
#include "engine/core/Utf8.h"

namespace client {

using engine::Label;

SettingLayer::SettingLayer() : ModalLayer(RESOURCE_FILENAME) {
    closeOnCloseTip();
    showChatGroup(bind<Label>("Text_2"), presence());

    const PlayerModel& player = app().playerModel;
    bind<Label>("username").setText(fmt::format("账号:USER{}", player.playerid));
    // Counts characters rather than bytes, so a password of six characters shows six asterisks
    // even where some take several bytes.
    bind<Label>("password").setText("密码:" + std::string(engine::utf8::length(player.pwd), '*'));
    bind<Label>("version").setText(fmt::format("版本号: v{}", player.version));
    bind("btn_change", {.func = onChange}).hide();
    bind<Label>("password_0").setText("更换账号功能暂时未开放");
}

void SettingLayer::onChange() {
    Helper::showProText("到达20级之后开放");
}

} // namespace client
