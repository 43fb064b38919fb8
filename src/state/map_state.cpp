/*
 * Storage for the map's active sub-window number, starting at 0.
 */
#include "state/map_state.h"

int32_t mapMode = 0;
