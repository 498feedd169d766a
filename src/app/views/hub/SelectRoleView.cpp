#include "app/views/hub/SelectRoleView.h"

#include "app/App.h"
#include "app/base/Helper.h"
#include "engine/core/Random.h"

namespace client {
namespace {

/// The account that the backend has opened. A player stored without one could never be pulled again.
domain::NewPlayer readAccount(const frameworks::JsonReader& reply, const std::string& name) {
    const std::int64_t playerid = reply.integer("playerid").value_or(0);
    const std::string pwd = reply.text("pwd").value_or("");
    const bool isWhole = reply.number("playerid") == static_cast<double>(playerid);
    if (playerid <= 0 || !isWhole || pwd.empty()) throw frameworks::BadReply();
    return {playerid, name, pwd};
}

} // namespace

SelectRoleView::SelectRoleView() : ViewBase(RESOURCE_FILENAME) {
    bind("btnEnter", {.func = [this] { onBtnEnter(); }});
    bind("btnSkip", {.func = [this] { onBtnSkip(); }});
    respondTo(domain::msg::PlayerResp, [this](const domain::Row<domain::PlayerRecord>&) { enterHub(); });
    edit1.setFontSize(30);
}

void SelectRoleView::onBtnEnter() {
    if (requesting_) return;
    if (edit1.text().empty()) return Helper::showProText("请填入你的玩家名称");
    requestCreation(edit1.text());
}

void SelectRoleView::onBtnSkip() {
    if (!requesting_) requestCreation(fmt::format("兽兽{}", engine::dice().between(1, 10000)));
}

void SelectRoleView::requestCreation(const std::string& name) {
    const auto onReply = [this, name](const frameworks::JsonReader& reply) {
        app().network_.send(domain::msg::CreatePlayerReq, readAccount(reply, name));
        enterHub();
    };
    // After a success the scene stays until the frame ends, and must not take a tap meanwhile.
    const auto onEnd = [this](frameworks::Outcome) { requesting_ = enteredHub_; };

    requesting_ = true;
    app().backend.post(
        "/v2/creatplayer.php", {{"uuid", 111}, {"name", name}}, onReply,
        {.owner = &presence(), .printBody = false, .errorLine = "response data error---333", .onEnd = onEnd});
}

void SelectRoleView::enterHub() {
    if (!std::exchange(enteredHub_, true)) app().enterScene("MainView");
}

} // namespace client
