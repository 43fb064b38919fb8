#pragma once
// The dice of combat. Every draw comes from the game's one generator in the order written here;
// the order is part of the game's behaviour.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/random.h"

// A draw below v when v is above 0, else v itself with no draw.
int rollValue(int value);

// Air-to-air: the attack roll (none for an attack of 0), then the better of two defence rolls
// (none for a defence of 0). A tie goes to the defender.
bool rollAttackContest(int attack, int defence);

struct ContestResult {
    bool success;
    int attackRoll;
    int defenceRoll;
};
// The attack roll against the better of two defence rolls.
ContestResult bestOfTwoContest(int attack, int defence);
// The attack roll against one defence roll.
ContestResult singleDrawContest(int attack, int defence);

// Raises the damage level after a successful attack by a - d when that is 1 or 2, else 3, capped
// at 4; returns the increment.
int applyHit(int16_t& damage, const ContestResult& contest);

// For i = 1 .. n - 1, swaps entry i with entry (draw % i); a draw is widened (not redrawn) for i
// beyond the generator's range. Fewer than two entries draw nothing.
template <class T>
void shuffleCombatList(std::vector<T>& list) {
    for (std::size_t i = 1; i < list.size(); ++i) {
        uint64_t r = static_cast<uint64_t>(plat::gameRandom());
        for (uint64_t bound = 32767; bound < i; bound = (bound << 15) | 0x7FFF) r = (r << 15) | 0x7FFF;
        std::swap(list[i], list[r % i]);
    }
}
