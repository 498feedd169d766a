/*
 * Fills the card from the given item, name and note, and wires two of its three buttons to one
 * handler, which raises the event and then closes the layer.
 */
#include "app/views/spare/ShowInfoLayer.h"

#include "engine/core/Console.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"

namespace client {

using engine::Label;

ShowInfoLayer::ShowInfoLayer(const Info& info) : ModalLayer(RESOURCE_FILENAME) {
    closeOnCloseTip();
    bind("gridNode").add<GridItem>().setData(info.item);
    bind<Label>("name").setText(info.name);
    bind<Label>("condition").setText(info.note);
    // An item without a path passes an empty image name.
    bind<engine::ImageView>("Image_pic").setImage(info.item.path.value_or(""));

    bind("btn1").hide();
    offer("btn2", "收 买");
    offer("btn3", "攻 击");
}

void ShowInfoLayer::offer(std::string_view button, const std::string& text) {
    bind(button, {.func = [this] { onChoice(); }});
    // Both captions are named `txt`, so the lookup starts at the button; without that root the two
    // calls could not tell their labels apart.
    bind<Label>("txt", {.root = {button}}).setText(text);
}

void ShowInfoLayer::onChoice() {
    engine::console::print("Fight_ok----");
    raise(FightOk);
    onClose();
}

} // namespace client
