/*
 * Requests the ranking on entering and adds one row for each entry of the reply's `data` list, in
 * the order of the reply. The request is asynchronous, so the view is on screen before its rows
 * are.
 */
#include "app/views/spare/SprirtlistView.h"

#include "app/App.h"
#include "app/views/WrapView.h"
#include "engine/ui/Label.h"

namespace client {
namespace {

void sendTestEntry() {
    app().backend.getText("/v2/save_rank_value.php?name=tester&fight_value=344444",
                          [](const std::string& reply) { engine::console::print("{}", reply); });
}

/// The list has no pictures, so every row keeps the template's.
class SprirtlistCell : public WrapView {
public:
    SprirtlistCell(const engine::Panel& cell, const std::string& name) : WrapView(cell, "SprirtlistCell") {
        engine::console::print("{}", bind<engine::Panel>("gridBg").skin().image());
        bind<engine::Label>("name").setText(name);
        // The handler takes nothing from its row, so the same request goes out whichever row is
        // tapped.
        bind("btnPutOn", {.func = sendTestEntry});
    }
};

} // namespace

SprirtlistView::SprirtlistView() : ListPage(RESOURCE_FILENAME) {
    bind("btn_back", {.func = [] { app().screens.hideAll(); }});
}

void SprirtlistView::onEnter() {
    const auto fill = [this](const frameworks::JsonReader& reply) {
        // An entry without a `name` still gets its row, with an empty label.
        for (const auto& entry : reply.list("data")) addRow<SprirtlistCell>(entry.text("name").value_or(""));
    };
    // `fill` captures this view and runs when the reply comes, so the request names the view's
    // presence as its owner.
    app().backend.get("/v2/getranklist.php", fill, {.owner = &presence()});
}

} // namespace client
