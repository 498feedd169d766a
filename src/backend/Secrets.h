#pragma once

#include <cstdint>
#include <string>

/// What must not be guessed, drawn from the system's entropy whatever the clock says.
namespace backend::secrets {

/// Nine digits, so that a save from another backend does not land on a stranger.
std::int64_t playerid();

std::string password();

/// What is kept in place of a password. A plain hash is enough for 80 random bits.
std::string digest(const std::string& password);

} // namespace backend::secrets
