#include "app/views/hub/NoteLayer.h"

#include "app/App.h"
#include "app/base/richlabel/RichLabel.h"

namespace client {

NoteLayer::NoteLayer() : ModalLayer(RESOURCE_FILENAME) {
    closeOnCloseTip();
    const auto onReply = [this](const frameworks::JsonReader& reply) {
        frameworks::BackendClient::printDecoded(reply);
        showNotice(frameworks::required(reply.text("data")));
    };
    app().backend.get("/v2/getgonggao.php", onReply, {.owner = &presence(), .onFailure = Helper::showNetworkError});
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
    board.pushBackItem(std::move(sheet));
}

void NoteLayer::initName() {
    app().backend.post("/v2/saveuserdata.php", {{"fight_value", 1000}, {"name", "测试玩家"}}, {}, {.printBody = false});
}

} // namespace client
