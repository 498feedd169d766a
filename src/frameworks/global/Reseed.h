#pragma once

namespace frameworks {

/// Seeds the game's dice with the digits of the Unix time read backwards. Draws within one second come out alike.
void reseedFromClock();

} // namespace frameworks
