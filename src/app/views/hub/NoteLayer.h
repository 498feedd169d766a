#pragma once

#include "app/views/ListReload.h"
#include "app/views/ModalLayer.h"
#include "engine/ui/ListView.h"

namespace client {

/// The notice board: the backend's announcement, written in markup. A long one scrolls.
class NoteLayer : public ModalLayer {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/NoteView.csb";

    NoteLayer();

    /// Posts a test entry to the backend and prints the reply.
    static void initName();

private:
    void request();
    void showNotice(const std::string& markup);

    engine::ListView& board = bind<engine::ListView>("board");
    bool toldFailure_ = false;
    ListReload reload_{*this, "正在载入公告…", "公告未能载入", [this] { request(); }};
};

} // namespace client
