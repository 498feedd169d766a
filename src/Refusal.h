#pragma once

#include <exception>
#include <ostream>

#include "engine/core/Alert.h"

/// Tells why the game could not start, or had to stop: on the terminal, and in a window, for a player who started it
/// from a desktop.
void tellRefusal(const std::exception& error, std::ostream& terminal, engine::Alert& alert);
