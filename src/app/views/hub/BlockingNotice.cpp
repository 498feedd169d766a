#include "app/views/hub/BlockingNotice.h"

#include "app/views/hub/ChatGroup.h"
#include "engine/scene/Input.h"

namespace client {

BlockingNotice::BlockingNotice(const std::string& resourceFilename) : ViewBase(resourceFilename) {
    showChatGroup(bind<engine::Label>("Text_2"), presence());
}

void BlockingNotice::onEnter() {
    // A finger that is already down must not finish its tap.
    engine::input().cancelTouch();
}

} // namespace client
