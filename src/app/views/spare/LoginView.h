#pragma once

#include "app/views/ViewBase.h"
#include "engine/ui/Label.h"

namespace client {

/// Shows the stored player of the one player slot and logs in. With no player it leads to character creation.
/// Nothing enters it.
class LoginView : public ViewBase {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/LoginView.csb";

    LoginView();

private:
    void onEnter() override;
    void onPlayerListResp();
    void fillSlot();
    void onBtnEnter();

    engine::Node& player1 = bind("player1");
    engine::Node& btnEnter = bind("btnEnter", {.func = [this] { onBtnEnter(); }});
    engine::Label& name1 = bind<engine::Label>("name1", {.root = {"player1"}});
    engine::Label& lv1 = bind<engine::Label>("lv1", {.root = {"player1"}});
    engine::Node& add1 = bind("add1", {.root = {"player1"}});
};

} // namespace client
