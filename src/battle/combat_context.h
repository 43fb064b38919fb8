#pragma once
// What a battle's resolution reads besides the unit tables: the master tables and the debug log
// (null or off: nothing is written).
#include "app/debug_log.h"
#include "battle/combatants.h"
#include "state/basic_records.h"
#include "state/master_tables.h"

// What a hit on a carrier or a base does beyond its damage: wrecked decks and runways, aircraft
// destroyed with them, and the reports of both. Without one, a hit changes only the damage and
// draws nothing more.
class HitEffects {
public:
    virtual ~HitEffects() = default;
    // The hit ship's record with its flags and aircraft lost brought up to date.
    virtual ShipCombatant carrierHit(ShipCombatant ship, int increment, UnitRef fleet, int shipId) = 0;
    // Acts on the base record, already raised, and its aircraft directly.
    virtual void baseHit(int side, int baseIndex, int increment) = 0;
};

struct CombatContext {
    MasterTables master;  // a view, held by value
    DebugLog* log = nullptr;
    HitEffects* hitEffects = nullptr;

    bool logging() const { return log && log->debugMode(); }
    // Writes one line formatted from a CP932 format and arguments, while the log is on.
    void logLine(const char* format, ...) const __attribute__((format(printf, 2, 3)));
};
