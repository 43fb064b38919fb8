/*
 * Rolls the weather change and the damage control of ships in fleets and of bases, all drawing
 * from the game's generator. The weather walks the current weather's row of the scenario table as
 * cumulative percentages. Each repair lowers a damage of 1 to 3 by one step on a successful roll.
 * A second roll may then clear the unit's deck flags and report it.
 */
#include "campaign/weather_and_repairs.h"

#include "campaign/scenario_events.h"
#include "platform/random.h"
#include "state/game_state.h"

namespace {

constexpr int kRepairDie = 10;
constexpr int kDeckRestoreChance = 50;

// Only damage 1 to 3 is rolled for; 0 and higher values are left as they are.
bool isRepairable(int damage) { return damage >= 1 && damage <= 3; }

// One damage-control roll on a damaged unit; true when it repaired, with the deck flags cleared
// by a second roll.
bool rollRepair(I16& damage, I16& flags, int rating, bool& deckRestored) {
    deckRestored = false;
    const int roll = plat::gameRandom() % kRepairDie;
    // The repair succeeds when damage plus a roll of 0 to 9 stays below the rating. With rating 5
    // and damage 2, rolls 0 to 2 succeed.
    if (damage + roll >= rating) return false;
    damage -= 1;
    // The second draw is made only when the flags are set, with an even chance of clearing them.
    if (flags != 0 && plat::gameRandom() % 100 < kDeckRestoreChance) {
        flags = 0;
        deckRestored = true;
    }
    return true;
}

}  // namespace

void changeWeather(const GameStepContext& context) {
    const int32_t from = weatherIndex;
    const int roll = plat::gameRandom() % 100;
    int32_t to = kFallbackWeather;
    // A weather index from a save outside the table has no row: it falls back too.
    if (isKnownWeather(from)) {
        // The row's chances are summed until they pass the roll. With a row of 30, 40, 20, 10, 0
        // and a roll of 75, the sums are 30, 70, 90, so the weather becomes 2.
        int sum = 0;
        for (int column = 0; column < kWeatherKinds; ++column) {
            sum += scenarioRecord.weatherTable[from][column];
            if (roll < sum) {
                to = column;
                break;
            }
        }
    }
    // The change is reported with both indexes before weatherIndex takes the new one.
    if (context.events) context.events->noteWeatherChange(true, from, to);
    weatherIndex = to;
}

void repairShipDamage(const GameStepContext& context) {
    for (int side = 0; side < kSideCount; ++side)
        for (int index = 0; index < kFleetsPerSide; ++index) {
            Fleet& fleet = fleets[side][index];
            if (!fleet.active) continue;
            for (int slot = 0; slot < kShipSlots; ++slot) {
                const int shipId = fleet.shipIds[slot];
                // Slots with a ship number of 0 or less hold no ship and are skipped.
                if (shipId <= 0 || !isRepairable(fleet.shipDamage[slot])) continue;
                // A ship number outside the master table still rolls, with rating 0.
                const int rating = warshipSpecAt(context.master.warshipSpecs, shipId).repairRating;
                bool restored = false;
                // An event goes out only when the repair also cleared the deck flags.
                if (rollRepair(fleet.shipDamage[slot], fleet.shipFlags[slot], rating, restored) && restored && context.events)
                    context.events->reportDeckState({static_cast<int16_t>(side), kKindFleet, static_cast<int16_t>(index)},
                                                    shipId, true);
            }
        }
}

void repairBaseDamage(const GameStepContext& context) {
    for (int side = 0; side < kSideCount; ++side)
        for (int index = 0; index < kBasesPerSide; ++index) {
            Base& base = bases[side][index];
            if (!base.active || !isRepairable(base.damage)) continue;
            bool restored = false;
            if (rollRepair(base.damage, base.flags, base.repairRating, restored) && restored && context.events)
                context.events->reportDeckState({static_cast<int16_t>(side), kKindBase, static_cast<int16_t>(index)}, 0, true);
        }
}
