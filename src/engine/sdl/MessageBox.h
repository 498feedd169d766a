#pragma once

#include "engine/core/Alert.h"

namespace engine::sdl {

/// The desktop's own message box. None is shown on the video drivers that draw nowhere, as under test.
class MessageBox final : public Alert {
public:
    void show(std::string_view title, std::string_view text) override;
};

} // namespace engine::sdl
