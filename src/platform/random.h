#pragma once
#include <cstdint>

namespace plat {
// The game's one random generator; the order of draws is part of the game's behaviour.
int gameRandom();  // 0..32767
uint32_t randomState();
void setRandomState(uint32_t state);
}  // namespace plat
