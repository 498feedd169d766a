#pragma once

#include "app/views/ViewBase.h"
#include "engine/ui/ListView.h"

namespace client {

/// A full screen with a title and a list whose rows are copies of its hidden `cell`. It grows with the screen.
class ListPage : public ViewBase {
protected:
    explicit ListPage(const std::string& resourceFilename) : ViewBase(resourceFilename) {
        bind("headNode", {.top = true});
        bind("bg", {.adapter = true});
        bind("bottom", {.adapter = true});
        cell.hide();
    }

    template <class Cell, class... Row>
    void addRow(const Row&... row) {
        list.pushBackItem(std::make_unique<Cell>(cell, row...));
    }

    engine::ListView& list = bind<engine::ListView>("list", {.adapter = true});

private:
    engine::Panel& cell = bind<engine::Panel>("cell");
};

} // namespace client
