#pragma once

#include <string>

namespace playtest {

class Driver;

/// Does one command line and gives its answer, as one line of JSON. docs/playtest.md lists the commands.
std::string answer(Driver& driver, const std::string& line);

} // namespace playtest
