#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/Alert.h"

namespace engine {
class Scene;
}

/// What a refused start tells the player, in the game's own language.
struct RefusalText {
    std::string happened; ///< what happened
    std::string where;    ///< which file, and the folder of the save
    std::string todo;     ///< what to do about it
};

/// The words for the player of why the game could not start on the save in `saveDirectory`.
RefusalText explainRefusal(const std::exception& error, const std::filesystem::path& saveDirectory);

/// Prints why the game could not start, or had to stop, in one line for whoever started it from a terminal.
void printRefusal(const std::exception& error, std::ostream& terminal);

/// Tells it in the game's window and type, with a button that calls `close`.
std::unique_ptr<engine::Scene> refusalScene(const RefusalText& text, std::function<void()> close);

/// Tells it on the terminal, and in a window of the desktop's, when the game's own cannot be had.
void tellRefusal(const std::exception& error, std::ostream& terminal, engine::Alert& alert);
