/*
 * Advances the five-minute countdowns of one game step for both sides: engagement cooldowns of
 * fleets and airborne groups, squadron service time, and the return of air groups at home to
 * ready. Squadron service is ticked before any group on the same side is checked. Because of that
 * order, a group whose last squadron finishes in this step is released in this step. Side 0
 * reports a group that leaves status 2.
 */
#include "campaign/unit_timers.h"

#include <algorithm>

#include "campaign/scenario_events.h"
#include "state/game_state.h"

namespace {

constexpr int kStepMinutes = 5;
constexpr int16_t kStatusReady = 0;
constexpr int16_t kStatusPlayerRearming = 2;
constexpr int16_t kLastHomeStatus = 5;
constexpr int16_t kFirstAirborneStatus = 6;

// The result is clamped at zero, so a cooldown of 3 becomes 0, not -2.
void countDown(I16& minutes) { minutes = static_cast<int16_t>(std::max(0, minutes - kStepMinutes)); }

void tickService(AirSquadron& squadron) {
    // Only active squadrons that have aircraft and time left count down. When the time reaches
    // zero or less, the service kind and busy flag are cleared with it.
    if (!squadron.active || squadron.count < 1 || squadron.serviceMinutes <= 0) return;
    squadron.serviceMinutes -= kStepMinutes;
    if (squadron.serviceMinutes > 0) return;
    squadron.serviceMinutes = 0;
    squadron.serviceKind = 0;
    squadron.serviceBusy = 0;
}

// Squadrons without aircraft do not hold their group back.
bool hasBusySquadron(int side, const AirGroup& group) {
    for (int slot = 0; slot < kSquadronSlots; ++slot) {
        const AirSquadron* squadron = squadronInSlot(side, group.squadrons[slot]);
        if (!squadron || !squadron->active || squadron->count < 1) continue;
        // A busy flag, time left, or a service kind from 1 to 5 each keeps the group at home.
        if (squadron->serviceBusy || squadron->serviceMinutes > 0 || (squadron->serviceKind >= 1 && squadron->serviceKind <= 5))
            return true;
    }
    return false;
}

void tickGroup(const GameStepContext& context, int side, int index) {
    AirGroup& group = airGroups[side][index];
    if (!group.active) return;
    // An airborne group only counts down its cooldown. A group at home in statuses 1 to 5 is set
    // to ready once no squadron holds it back.
    if (group.status >= kFirstAirborneStatus) {
        if (group.engageCooldown > 0) countDown(group.engageCooldown);
        return;
    }
    // A cooldown left over on deck waits until the group is airborne again.
    if (group.status <= kStatusReady || group.status > kLastHomeStatus || hasBusySquadron(side, group)) return;
    // Only the player's side reports, and only for a group leaving status 2.
    if (side == 0 && group.status == kStatusPlayerRearming && context.events)
        context.events->reportArmsChanged({0, kKindAirGroup, static_cast<int16_t>(index)});
    group.status = kStatusReady;
}

}  // namespace

void tickUnitTimers(const GameStepContext& context) {
    for (int side = 0; side < kSideCount; ++side) {
        for (Fleet& fleet : fleets[side])
            if (fleet.active && fleet.engageCooldown > 0) countDown(fleet.engageCooldown);
        for (AirSquadron& squadron : airSquadrons[side]) tickService(squadron);
        for (int index = 0; index < kAirGroupsPerSide; ++index) tickGroup(context, side, index);
    }
}
