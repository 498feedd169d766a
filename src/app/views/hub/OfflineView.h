#pragma once

#include "app/views/ModalLayer.h"
#include "domain/TimeAway.h"

namespace client {

/// Shows what the time away has paid.
class OfflineView : public ModalLayer {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/OfflineView.csb";

    explicit OfflineView(const domain::OfflineReport& report);
};

} // namespace client
