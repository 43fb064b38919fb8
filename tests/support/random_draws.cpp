/*
 * Seeds the game generator, counts the steps between two of its states, and previews draws,
 * restoring the state afterwards.
 */
#include "support/random_draws.h"

#include "platform/random.h"

namespace testing_support {

uint32_t seedRandom(uint32_t state) {
    plat::setRandomState(state);
    return state;
}

int drawsSince(uint32_t start) {
    const uint32_t now = plat::randomState();
    uint32_t state = start;
    // Steps a copy of the state forward until it meets the current one: 0 when no draw was made,
    // and -1 after a million steps.
    for (int count = 0; count <= 1000000; ++count) {
        if (state == now) return count;
        state = state * 214013u + 2531011u;
    }
    return -1;
}

std::vector<int> peekDraws(int n) {
    const uint32_t saved = plat::randomState();
    std::vector<int> values;
    for (int i = 0; i < n; ++i) values.push_back(plat::gameRandom());
    plat::setRandomState(saved);
    return values;
}

}  // namespace testing_support
