#pragma once

#include "app/views/ViewCore.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"

namespace client {

/// The player's name, level, experience and balances, in the node `head` of a screen's layout.
class PlayerHeader {
public:
    explicit PlayerHeader(ViewCore& screen, std::string_view nameLabel = "name");

    /// Shows the player's row as the local server holds it. Gives false, and changes nothing, while there is none.
    bool refresh();

private:
    engine::Label& name;
    engine::Label& lv;
    engine::Label& gold_txt;
    engine::Label& coin_txt;
    engine::LoadingBar& LoadingBar;
};

} // namespace client
