#pragma once

#include "domain/Grade.h"
#include "engine/core/Geometry.h"

namespace client {

/// The colour of a grade's frames and shards.
constexpr engine::Color colorOf(domain::Grade grade) {
    constexpr auto Colors =
        std::to_array<engine::Color>({{125, 187, 106}, {74, 155, 224}, {155, 95, 217}, {240, 154, 46}, {224, 64, 63}});
    return Colors.at(domain::indexOf(grade));
}

} // namespace client
