#include "app/views/hub/NoteLayer.h"

#include "app/App.h"
#include "app/base/richlabel/RichLabel.h"

namespace client {

NoteLayer::NoteLayer() : ModalLayer(RESOURCE_FILENAME) {
    closeOnCloseTip();
    reload_.load();
}

void NoteLayer::request() {
    const auto onReply = [this](const std::string& text) {
        const auto reply = frameworks::JsonReader::parse(text);
        if (reply) frameworks::BackendClient::printDecoded(*reply);
        const auto markup = reply ? reply->text("data") : std::nullopt;
        if (!markup) reload_.failed();
        showNotice(frameworks::required(markup));
    };
    // Only the first failure is prompted; the board tells the rest.
    const auto onFailure = [this] {
        if (!std::exchange(toldFailure_, true)) Helper::showNetworkError();
        reload_.failed();
    };
    app().backend.getText("/v2/getgonggao.php", onReply, {.owner = &presence(), .onFailure = onFailure});
}

void NoteLayer::showNotice(const std::string& markup) {
    constexpr float FontSize = 30;
    constexpr float Width = 400;

    engine::console::print("{}", markup);
    auto text = std::make_unique<RichLabel>(RichLabel::noteStyle(FontSize, Width));
    text->setString(markup);

    // The list would centre a narrow text; on a sheet of the full width it starts at the left.
    auto sheet = std::make_unique<engine::Panel>(engine::Size{Width, text->getSize().height});
    text->setPosition({0, text->getSize().height});
    sheet->addChild(std::move(text));
    board.removeAllItems();
    board.pushBackItem(std::move(sheet));
    reload_.loaded();
}

void NoteLayer::initName() {
    app().backend.post("/v2/saveuserdata.php", {{"fight_value", 1000}, {"name", "测试玩家"}}, {}, {.printBody = false});
}

} // namespace client
