#pragma once
// Unit tables for battles: a day at noon in clear weather with full pilot skill on both sides,
// and aircraft and ship types whose values make the outcome of a strike plain.
#include <gtest/gtest.h>

#include <vector>

#include "battle/combat_context.h"
#include "state/game_state.h"
#include "support/game_state_reset.h"
#include "support/random_draws.h"
#include "support/unit_tables.h"

namespace testing_support {

class BattleFixture : public testing::Test {
protected:
    UnitTables units;
    // Fighters that hit whatever they strike (unless their roll is 0), with no defence.
    int ace = 0;
    // Fighters with no attack and no defence: they hit nothing.
    int target = 0;
    int bomber = 0;  // attack aircraft (category 1) that can hit nothing in the air
    int scout = 0;   // reconnaissance aircraft
    MasterTables master() const { return units.master(); }
    CombatContext context() const { return {master(), nullptr}; }

    // Empty unit tables at noon in clear weather; the types stay.
    void resetState() {
        resetGameState();
        scenarioRecord.pilotSkill[0] = scenarioRecord.pilotSkill[1] = 100;
        scenarioRecord.dawnHour = 6;
        scenarioRecord.duskHour = 18;
        gameTime.hour = 12;
        weatherIndex = 0;
    }

    void SetUp() override {
        resetState();
        ace = units.addAircraftType(kAircraftFighter);
        units.aircraft[ace].attack[kVersusAircraft] = 30000;
        units.aircraft[ace].defence[kVersusAircraft] = 0;
        target = units.addAircraftType(kAircraftFighter);
        bomber = units.addAircraftType(1);
        scout = units.addAircraftType(kAircraftReconnaissance);
    }

    int16_t count(int side, int squadron) const { return airSquadrons[side][squadron].count; }
};

// A target pick: one draw chooses among `tier` (indexes into the list), an empty tier gives -1
// with no draw. Seeds 1 to 8 give first draws of either parity and every remainder of 3, so a
// ship left out of the tier or one let in shows.
template <class Pick>
void expectTierPick(const std::vector<int>& tier, Pick pick) {
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        const uint32_t start = seedRandom(seed);
        const int draw = peekDraws(1)[0];
        const int picked = pick();
        if (tier.empty()) {
            EXPECT_EQ(picked, -1) << "seed " << seed;
            EXPECT_EQ(drawsSince(start), 0) << "seed " << seed;
        } else {
            EXPECT_EQ(picked, tier[static_cast<size_t>(draw) % tier.size()]) << "seed " << seed;
            EXPECT_EQ(drawsSince(start), 1) << "seed " << seed;
        }
    }
}

}  // namespace testing_support
