/*
 * The combat dice: every contest draws the attack roll first and then its defence rolls, and
 * applyHit turns a won contest's margin into damage.
 */
#include "battle/attack_contest.h"

#include <algorithm>

int rollValue(int value) { return value > 0 ? plat::gameRandom() % value : value; }

bool rollAttackContest(int attack, int defence) {
    const int a = attack > 0 ? plat::gameRandom() % attack : 0;
    int d = 0;
    if (defence > 0) {
        // The first defence draw has its own statement because the evaluation order of std::max's
        // arguments is unspecified; this keeps the draw order fixed.
        const int first = plat::gameRandom() % defence;
        d = std::max(first, plat::gameRandom() % defence);
    }
    return a > d;
}

ContestResult bestOfTwoContest(int attack, int defence) {
    const int a = rollValue(attack);
    const int first = rollValue(defence);
    const int d = std::max(first, rollValue(defence));
    return {a > d, a, d};
}

ContestResult singleDrawContest(int attack, int defence) {
    const int a = rollValue(attack);
    const int d = rollValue(defence);
    return {a > d, a, d};
}

int applyHit(int16_t& damage, const ContestResult& contest) {
    const int difference = contest.attackRoll - contest.defenceRoll;
    // Example: rolls of 9 against 7 add 2, and 9 against 3 adds 3; from damage 3 that result is
    // capped at 4.
    const int increment = difference == 1 || difference == 2 ? difference : 3;
    damage = static_cast<int16_t>(std::min(damage + increment, 4));
    return increment;
}
