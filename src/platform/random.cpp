/*
 * One global linear congruential generator whose 32-bit state can be saved and restored.
 */
#include "platform/random.h"

namespace plat {
namespace {
uint32_t state = 1;
}
int gameRandom() {
    state = state * 214013u + 2531011u;
    // Starting from state 1, the first draw is 2745024 >> 16 = 41.
    return static_cast<int>((state >> 16) & 0x7FFFu);
}
uint32_t randomState() { return state; }
void setRandomState(uint32_t s) { state = s; }
}  // namespace plat
