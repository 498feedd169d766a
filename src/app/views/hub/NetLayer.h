#pragma once

#include "app/views/ViewBase.h"

namespace client {

/// Tells that the backend could not be reached. Only its button closes it.
class NetLayer : public ViewBase {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/NetView.csb";

    NetLayer();

private:
    void onConnect();
};

} // namespace client
