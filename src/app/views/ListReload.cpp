#include "app/views/ListReload.h"

namespace client {

ListReload::ListReload(ViewCore& view, std::string waiting, std::string failure, std::function<void()> load)
    : note_(view.bind<engine::Label>("reloadNote")),
      button_(view.bind("btnReload", {.func = [this] { this->load(); }})),
      waiting_(std::move(waiting)),
      failure_(std::move(failure)),
      load_(std::move(load)) {
    // Also while the panel waits for something else before it asks for its list.
    note_.setText(waiting_);
    button_.hide();
}

void ListReload::load() {
    // A tap while a try is under way would only ask twice.
    if (std::exchange(loading_, true)) return;
    timer_.killAll();
    note_.setText(waiting_);
    note_.show();
    button_.hide();
    load_();
}

void ListReload::loaded(std::string_view note) {
    loading_ = false;
    timer_.killAll();
    note_.setText(std::string(note));
    note_.setVisible(!note.empty());
    button_.hide();
}

void ListReload::failed() {
    loading_ = false;
    note_.setText(failure_);
    note_.show();
    button_.show();
    timer_.runOnce([this] { load(); }, Retry);
}

} // namespace client
