/*
 * Turns the backend's reply into list rows. The loader holds request() as its callback and is told
 * how each attempt ended.
 */
#include "app/views/hub/GiftLayer.h"

#include "app/App.h"
#include "app/views/hub/GiftCell.h"

namespace client {

GiftLayer::GiftLayer() : ModalLayer(RESOURCE_FILENAME) {
    closeOnCloseTip();
    reload_.load();
}

void GiftLayer::request() {
    empty.hide();
    const auto showRows = [this](const frameworks::JsonReader& reply) {
        frameworks::BackendClient::printDecoded(reply);
        // Rows of an earlier reply go first, so that a repeated request does not show its entries
        // twice.
        list.removeAllItems();
        for (const frameworks::JsonReader& entry : reply.list("data")) {
            GiftCell::Data data{entry.number("fight_value").value_or(0), entry.text("name").value_or("")};
            list.pushBackItem(std::make_unique<GiftCell>(cell, std::move(data)));
        }
        reload_.loaded();
        empty.setVisible(list.itemCount() == 0);
    };
    app().backend.get("/v2/getranklist.php", showRows,
                      {.owner = &presence(), .onFailure = [this] { reload_.failed(); }});
}

} // namespace client
