/*
 * Writes the label only when the reply arrives; until then it keeps its text.
 */
#include "app/views/hub/ChatGroup.h"

#include "app/App.h"
#include "app/base/Helper.h"

namespace client {

void showChatGroup(engine::Label& label, const engine::Lifetime& owner) {
    // The label is captured by reference, so it must live at least as long as the owner.
    const auto show = [&label](const frameworks::JsonReader& reply) {
        label.setText("QQ群:" + frameworks::required(reply.text("data")));
    };
    app().backend.get("/v2/getqq.php", show, {.owner = &owner, .onFailure = Helper::showNetworkError});
}

} // namespace client
