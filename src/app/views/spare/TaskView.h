#pragma once

#include "app/views/spare/ListPage.h"

namespace client {

/// Lists the rewards that the player's level has earned. Nothing opens it, and it stays empty unless `app()` has been
/// given a `taskModel` and a `taskControl`.
class TaskView : public ListPage {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/TaskView.csb";
    static constexpr engine::Topic<> Showlist{"showlist"};

    TaskView();

private:
    void onEnter() override;
    void rebuild();
};

} // namespace client
