#include "app/views/hub/SelectRoleView.h"

#include "app/App.h"
#include "app/base/Helper.h"
#include "app/data/UiEvents.h"
#include "domain/TimeAway.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Utf8.h"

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

/// The name without the blanks around it, full-width ones among them, which would show as nothing in a ranking.
std::string trimmed(const std::string& name) {
    constexpr std::u32string_view Blanks =
        U"\t\n\v\f\r \u0085\u00a0\u1680\u2000\u2001\u2002\u2003\u2004\u2005"
        U"\u2006\u2007\u2008\u2009\u200a\u200b\u2028\u2029\u202f\u205f\u3000\ufeff";
    std::u32string text = engine::utf8::decode(name);
    text.erase(0, std::min(text.size(), text.find_first_not_of(Blanks)));
    text.erase(text.find_last_not_of(Blanks) + 1);
    return engine::utf8::encode(text);
}

} // namespace

SelectRoleView::SelectRoleView() : ViewBase(RESOURCE_FILENAME) {
    bind("btnEnter", {.func = [this] { onBtnEnter(); }});
    bind("btnSkip", {.func = [this] { onBtnSkip(); }});
    respondTo(domain::msg::PlayerResp, [this](const domain::Row<domain::PlayerRecord>&) { enterHub(); });
    edit1.setFontSize(30);
    fitFox();
}

void SelectRoleView::fitFox() {
    constexpr float Margin = 10;
    // The fox stands in front of the other two; on a low screen it gives way below the title.
    engine::Node& fox = bind("fox");
    const float feet = bind("roleNode").position().y + fox.position().y;
    const float room = bind("titleMark").boundingBox().y - Margin - feet;
    if (room < fox.contentSize().height) fox.setContentSize({room, room});
}

void SelectRoleView::onBtnEnter() {
    if (requesting_) return tellLateAnswer();
    const std::string name = trimmed(edit1.text());
    if (name.empty()) return Helper::showProText("请填入你的玩家名称");
    requestCreation(name);
}

void SelectRoleView::onBtnSkip() {
    if (requesting_) return tellLateAnswer();
    requestCreation(fmt::format("兽兽{}", engine::dice().between(1, 10000)));
}

void SelectRoleView::tellLateAnswer() {
    // Before the patience runs out the wait overlay tells it; a line that hangs is told again at each tap.
    if (!enteredHub_ && !timer_.isRunning(patience_)) Helper::showNetworkError();
}

void SelectRoleView::requestCreation(const std::string& name) {
    const auto onReply = [this, name](const frameworks::JsonReader& reply) {
        domain::NewPlayer account = readAccount(reply, name);
        account.paidTo = backendNow();
        app().network_.send(domain::msg::CreatePlayerReq, account);
        if (account.paidTo) app().offlineSettlement.marked();
        enterHub();
    };
    // After a success the scene stays until the frame ends, and must not take a tap meanwhile.
    const auto onEnd = [this](frameworks::Outcome) {
        requesting_ = enteredHub_;
        if (enteredHub_) return;
        timer_.kill(patience_);
        app().dispatch(bus::WaitViewShow, false);
        // A reply that came after the player was told of the failure is not told twice.
        if (!std::exchange(toldFailure_, false)) Helper::showNetworkError();
    };

    requesting_ = true;
    toldFailure_ = false;
    app().dispatch(bus::WaitViewShow, true);
    // The transport may wait long for a line that answers nothing; the player hears of it well before.
    patience_ = timer_.runOnce(
        [this] {
            app().dispatch(bus::WaitViewShow, false);
            toldFailure_ = true;
            Helper::showNetworkError();
        },
        Patience);
    // The new player's time away counts from the backend's clock, asked along with the account. When its answer does
    // not come first, the first time away is what the device measures.
    const auto keepClock = [this](const std::string& reply) {
        if (const auto time = domain::serverTime(reply)) clock_ = {*time, engine::wallClock().now()};
    };
    app().backend.getText("/v2/getnowtime.php", keepClock, {.owner = &presence(), .printFailure = false});
    app().backend.post(
        "/v2/creatplayer.php", {{"uuid", 111}, {"name", name}}, onReply,
        {.owner = &presence(), .printBody = false, .errorLine = "response data error---333", .onEnd = onEnd});
}

std::optional<domain::UnixTime> SelectRoleView::backendNow() const {
    if (!clock_) return std::nullopt;
    return clock_->first + static_cast<domain::UnixTime>(engine::wallClock().now() - clock_->second);
}

void SelectRoleView::enterHub() {
    if (!std::exchange(enteredHub_, true)) app().enterScene("MainView");
}

} // namespace client
