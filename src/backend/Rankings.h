#pragma once

#include <array>

#include "backend/Call.h"

/// The three rankings. A player is on one from the first upload on; of equal scores the earlier stands higher.
namespace backend::rankings {

struct Board {
    const char* field;             ///< the score's name in uploads and lists, and the board's name in the file
    bool cumulative;               ///< an upload adds to the score instead of replacing it
    std::array<int, 5> titleSteps; ///< the scores that earn the second title, the third and so on
};

inline constexpr Board Fight{"fight_value", false, {500, 2'000, 6'000, 20'000, 60'000}};
inline constexpr Board Tower{"layer_num", false, {5, 15, 30, 60, 100}};
inline constexpr Board Boss{"hurt_value", true, {5'000, 30'000, 200'000, 1'000'000, 5'000'000}};

Json upload(Call& call, const Board& board);

/// The best players, as `data`.
Json top(Call& call, const Board& board);

/// The best players, with the asker's place, title and score.
Json standings(Call& call, const Board& board);

} // namespace backend::rankings
