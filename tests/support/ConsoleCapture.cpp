/*
 * Puts a sink of its own in the console's place, stores what arrives, and hands the former sink
 * back at the end.
 */
#include "support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace support {

// previous_ is declared last, so both vectors exist before the sink that fills them is installed.
ConsoleCapture::ConsoleCapture()
    : previous_(engine::console::setSink([this](engine::console::Level level, std::string_view line) {
          lines_.emplace_back(line);
          if (level == engine::console::Level::Fault) faults_.emplace_back(line);
      })) {}

ConsoleCapture::~ConsoleCapture() {
    engine::console::setSink(std::move(previous_));
    for (const std::string& fault : faults_) ADD_FAILURE() << "fault: " << fault;
}

int ConsoleCapture::count(std::string_view text) const {
    return static_cast<int>(
        std::ranges::count_if(lines_, [text](const std::string& line) { return line.find(text) != line.npos; }));
}

} // namespace support
