#pragma once
// The campaign map's values that screens outside the map read or write. The scroll position,
// the clock flag and the drag flags live with the rest of the game state (game_state.h).
#include <cstdint>

// Which of the map's sub-windows is active; the values are listed in campaign/map_modes.h.
extern int32_t mapMode;
