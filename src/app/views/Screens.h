#pragma once

#include "app/views/ViewBase.h"

namespace client {

/// Makes the screen of that class name, for the code that knows screens only by name. Null when there is none.
std::unique_ptr<ViewBase> createScreen(std::string_view name);

} // namespace client
