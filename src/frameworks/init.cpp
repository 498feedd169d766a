#include "frameworks/init.h"

#include "frameworks/components/SingleState.h"
#include "frameworks/components/StateMent.h"
#include "frameworks/components/Time.h"

namespace frameworks {

// Nothing here may call into Animation.cpp, which would have every start of the game load the XML library.
Utils GUtils;
GameStorage GStorage;
Animation GAnimation;

void init() {
    componentRegistry().add<Time>("time");
    componentRegistry().add<StateMent>("state");
    componentRegistry().add<SingleState>("singleState");

    GUtils = {};
    GStorage = {};
    GAnimation = {};
}

} // namespace frameworks
