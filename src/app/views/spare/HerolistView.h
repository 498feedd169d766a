#pragma once

#include "app/views/spare/ListPage.h"

namespace client {

/// The forerunner of the hero picker: every hero, for the selected team slot. Nothing opens it, and nothing raises the
/// event that fills it.
class HerolistView : public ListPage {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/HeroListView.csb";
    static constexpr engine::Topic<> Showlist{"HerolistView_showlist"};

    HerolistView();

private:
    void onEnter() override;
    void rebuild();
};

} // namespace client
