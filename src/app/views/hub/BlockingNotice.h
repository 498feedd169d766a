#pragma once

#include "app/views/ViewBase.h"

namespace client {

/// A notice that cannot be closed and takes every touch for the rest of the run. It belongs at `DFM::zOrder::NoticeZ`,
/// where screens and dialogs that open later cannot cover it.
class BlockingNotice : public ViewBase {
protected:
    explicit BlockingNotice(const std::string& resourceFilename);

private:
    void onEnter() override;
};

/// The backend has refused the player's record.
class AbortlistLayer : public BlockingNotice {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/AbortlistView.csb";

    AbortlistLayer() : BlockingNotice(RESOURCE_FILENAME) {}
};

/// The player is on the backend's blacklist.
class BlacklistLayer : public BlockingNotice {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/BlacklistView.csb";

    BlacklistLayer() : BlockingNotice(RESOURCE_FILENAME) {}
};

} // namespace client
