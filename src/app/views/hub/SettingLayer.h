#pragma once

#include "app/views/ModalLayer.h"

namespace client {

/// Shows the account, the version and the chat group. The password appears only as asterisks.
class SettingLayer : public ModalLayer {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/SettingView.csb";

    SettingLayer();

private:
    static void onChange();
};

} // namespace client
