#pragma once

#include "app/views/ViewBase.h"
#include "engine/ui/Button.h"

namespace client {

/// Tells that the backend could not be reached. It stays until a pull of the player record lands, or until its
/// button is tapped once one has; before that the button tries again at once, and shows that it is trying.
class NetLayer : public ViewBase {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/NetView.csb";

    /// Opens the notice over the running scene, unless it is up already.
    static void show();

    NetLayer();

private:
    void onConnect();
    void refresh();

    engine::Button& Button_connect;
    std::string title_; ///< the button's own title, for when it is not trying
};

} // namespace client
