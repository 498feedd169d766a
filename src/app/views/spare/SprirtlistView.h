#pragma once

#include "app/views/spare/ListPage.h"

namespace client {

/// The names on the backend's fight value list. A row's button posts a test entry. Nothing opens it.
class SprirtlistView : public ListPage {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/SprirtlistView.csb";

    SprirtlistView();

private:
    void onEnter() override;
};

} // namespace client
