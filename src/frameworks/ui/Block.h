#pragma once

#include "engine/ui/Panel.h"

namespace frameworks {

/// Dims the screen a little and keeps touches from what lies beneath, except those that begin on the `hole`.
class Block : public engine::Panel {
public:
    explicit Block(engine::NodeRef<> hole = {});
};

} // namespace frameworks
