#pragma once

#include "engine/ui/Label.h"

namespace client {

/// Asks the backend for the number of the players' chat group and writes it into `label`, unless `owner` has ended.
void showChatGroup(engine::Label& label, const engine::Lifetime& owner);

} // namespace client
