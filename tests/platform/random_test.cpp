/*
 * Pins gameRandom to the linear congruential sequence, and randomState to the state after each
 * step. From state 1, 1 * 214013 + 2531011 = 2745024, and its bits from 16 up give 41.
 */
#include <gtest/gtest.h>

#include "platform/random.h"

TEST(GameRandom, FollowsTheLinearCongruentialSequenceFromStateOne) {
    plat::setRandomState(1);
    // The classic sequence of state * 214013 + 2531011, bits 16-30.
    EXPECT_EQ(plat::gameRandom(), 41);
    EXPECT_EQ(plat::gameRandom(), 18467);
    EXPECT_EQ(plat::gameRandom(), 6334);
    EXPECT_EQ(plat::gameRandom(), 26500);
    EXPECT_EQ(plat::randomState(), [] {
        uint32_t s = 1;
        for (int i = 0; i < 4; ++i) s = s * 214013u + 2531011u;
        return s;
    }());
    // The largest state still yields a 15-bit result.
    plat::setRandomState(0xFFFFFFFFu);
    int r = plat::gameRandom();
    EXPECT_GE(r, 0);
    EXPECT_LE(r, 32767);
}
