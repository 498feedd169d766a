/*
 * Switches a panel's note, button and pictures between waiting, loaded and failed. `load` starts a
 * try and the owner's callback must lead to `loaded` or `failed`, since either one clears the flag
 * that blocks further tries.
 */
#include "app/views/ListReload.h"

#include "engine/scene/Action.h"

namespace client {

ListReload::ListReload(ViewCore& view, std::string waiting, std::string failure, std::function<void()> load)
    : note_(view.bind<engine::Label>("reloadNote")),
      button_(view.bind("btnReload", {.func = [this] { this->load(); }})),
      wheel_(view.bind("reloadWheel")),
      empty_(view.bind("reloadEmpty")),
      waiting_(std::move(waiting)),
      failure_(std::move(failure)),
      load_(std::move(load)) {
    // Also while the panel waits for something else before it asks for its list.
    note_.setText(waiting_);
    button_.hide();
    showPicture(&wheel_);
}

void ListReload::load() {
    // A tap while a try is under way would only ask twice.
    if (std::exchange(loading_, true)) return;
    // A tap on the button may come before the timed retry, which would otherwise still fire.
    timer_.killAll();
    note_.setText(waiting_);
    note_.show();
    button_.hide();
    showPicture(&wheel_);
    load_();
}

void ListReload::loaded(std::string_view note) {
    loading_ = false;
    timer_.killAll();
    note_.setText(std::string(note));
    note_.setVisible(!note.empty());
    button_.hide();
    // An empty note means that the list has rows, so no picture is shown.
    showPicture(note.empty() ? nullptr : &empty_);
}

void ListReload::failed() {
    loading_ = false;
    note_.setText(failure_);
    note_.show();
    button_.show();
    showPicture(nullptr);
    // The flag is already cleared above, so this later `load` is not turned away.
    timer_.runOnce([this] { load(); }, Retry);
}

void ListReload::showPicture(engine::Node* picture) {
    constexpr double Turn = 1.2;
    // Stopping first keeps a second turn from being added to one that still runs.
    wheel_.stopAllActions();
    wheel_.setVisible(picture == &wheel_);
    if (picture == &wheel_) wheel_.runAction(engine::action::repeatForever(engine::action::rotateBy(Turn, 360)));
    empty_.setVisible(picture == &empty_);
}

} // namespace client
