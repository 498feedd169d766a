#pragma once

#include <array>

#include "engine/core/Geometry.h"

/// Layout constants.
namespace client::DFM {

/// The layers of a scene.
namespace zOrder {
inline constexpr int BaseZ = 20;
inline constexpr int BattleZ = 50;
inline constexpr int UIZ = 100;
inline constexpr int LogicZ = 200;  ///< screens and pop-up layers
inline constexpr int NoticeZ = 250; ///< notices that block the game
inline constexpr int TipZ = 300;    ///< floating prompts
inline constexpr int WaitZ = 1000;
inline constexpr int LogZ = 2000;
} // namespace zOrder

// The bag's grid, in cells.
inline constexpr int Width = 5;
inline constexpr int Height = 15;
inline constexpr int BagSize = 150;

/// Six places on the left of the screen, then their mirror images on the right.
using Formation = std::array<engine::Vec2, 12>;

/// Where fighters stand, or the places `inwards` units nearer to the middle.
constexpr Formation BATTLE_POS(float screenWidth, float inwards = 0) {
    Formation places{{{130, 240}, {115, 170}, {100, 100}, {230, 250}, {215, 180}, {200, 110}}};
    constexpr std::size_t Side = places.size() / 2;
    for (std::size_t i = 0; i < Side; ++i) {
        places[i].x += inwards;
        places[i + Side] = {screenWidth - places[i].x, places[i].y};
    }
    return places;
}

constexpr Formation MOVE_POS(float screenWidth) {
    return BATTLE_POS(screenWidth, 100);
}

constexpr Formation HIT_POS(float screenWidth) {
    return BATTLE_POS(screenWidth, -50);
}

} // namespace client::DFM
