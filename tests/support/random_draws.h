#pragma once
// Counting the draws made from the game's generator, so that tests can hold the number and order
// of draws that an operation makes.
#include <cstdint>
#include <vector>

namespace testing_support {

// Sets the generator state and returns it.
uint32_t seedRandom(uint32_t state);
// Draws made since the generator stood at `start`; -1 past a million.
int drawsSince(uint32_t start);
// The next n values the generator would give, without drawing them.
std::vector<int> peekDraws(int n);

}  // namespace testing_support
