#pragma once

#include <array>
#include <string_view>

#include "domain/Tables.h"

namespace domain {

/// How many of its grade's shards a decomposed hero leaves.
constexpr int shardsReturned(Grade grade) {
    return std::array{10, 15, 23, 25, 28}.at(indexOf(grade));
}

/// So many shards of one grade make one of the next.
struct ShardUpgrade {
    Grade from;
    int ratio;
    Grade to;
};

inline constexpr auto ShardUpgrades = std::to_array<ShardUpgrade>({
    {Grade::A, 2, Grade::AA},
    {Grade::AA, 3, Grade::S},
    {Grade::S, 4, Grade::SS},
    {Grade::SS, 5, Grade::SSS},
});

inline constexpr int PiecesPerBox = 6;

/// A box holds one of the pieces of equipment whose ids run from `firstPiece`.
struct MagicBox {
    int itemId;
    int firstPiece;
    std::string_view shortage;
    std::string_view opened; ///< followed by the piece's name

    /// `draw` is from 1 to `PiecesPerBox`.
    const EquipRow& piece(int draw) const { return *ConfigEquip().find(firstPiece + draw - 1); }
};

/// Null for an item that is no box.
const MagicBox* findBox(int itemId);

/// What decomposing a piece of equipment of one grade yields.
struct Salvage {
    Grade level;
    int itemId;
    int count;
    std::string_view gained; ///< follows the piece's name
};

/// Null for an item that cannot be decomposed.
const Salvage* findSalvage(int itemId);

} // namespace domain
