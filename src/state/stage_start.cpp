/*
 * Sets up the game state for a stage of the current scenario and keeps the air units consistent
 * with their homes. startScenarioStage zeroes the stage-wide records and loads the stage record.
 * It then loads the computer plans and the event and unit files named by the record's own stage
 * number. Only after every unit is loaded does it prune the air units, lay out formations and give
 * each computer fleet a plan. linkAirUnits checks squadrons before groups, so a group sees the
 * squadrons that were just dropped.
 */
#include "state/stage_start.h"

#include <cstring>
#include <string>

#include "app/application.h"
#include "platform/random.h"
#include "platform/sjis.h"
#include "state/formations.h"
#include "state/game_state.h"
#include "state/map_scroll.h"
#include "state/scenario_files.h"
#include "state/unit_files.h"
#include "state/unit_terms.h"

namespace {

// The number of routes per plan, the same as the three routes an AssistPlan holds.
constexpr int kPlanRoutes = 3;

// True only when the home fleet exists, is active and still holds the ship with the squadron's
// carrier id; an id of 0 or below names no carrier.
bool carriedBy(const AirSquadron& squadron, int side) {
    const Fleet* fleet = fleetByNumber(side, squadron.homeNumber);
    return fleet && fleet->active && squadron.carrierShipId > 0 && findShipSlot(*fleet, squadron.carrierShipId) >= 0;
}

// Squadrons with no aircraft left are dropped, and so are fleet-based squadrons whose carrier is
// gone; squadrons based anywhere else are judged on their count alone.
void linkSquadrons(int side) {
    for (AirSquadron& squadron : airSquadrons[side]) {
        if (!squadron.active) continue;
        if (squadron.count < 1)
            squadron.active = 0;
        else if (squadron.homeKind == kKindFleet && !carriedBy(squadron, side))
            squadron.active = 0;
    }
}

// Only groups based on a fleet are checked. A group whose fleet is missing or inactive is dropped
// whatever its squadrons.
void linkGroups(int side) {
    for (AirGroup& group : airGroups[side]) {
        if (!group.active || group.homeKind != kKindFleet) continue;
        const Fleet* home = fleetByNumber(side, group.homeNumber);
        if (!home || !home->active) {
            group.active = 0;
            continue;
        }
        // If a group's slots name squadrons 3 and 7 and only 7 is active, slot 3 becomes 0 and the
        // group stays active; with no active squadron the group is dropped.
        bool anyActive = false;
        for (I16& slot : group.squadrons) {
            const AirSquadron* squadron = squadronInSlot(side, slot);
            // A number outside the table names no squadron either.
            if (!squadron || !squadron->active)
                slot = 0;
            else
                anyActive = true;
        }
        if (!anyActive) group.active = 0;
    }
}

void layoutFormations(const MasterTables& master) {
    for (int side = 0; side < kSideCount; ++side) {
        for (int i = 0; i < kFleetsPerSide; ++i) {
            // Each trail is emptied before its unit is laid out, so no path from the earlier stage
            // is drawn from the new positions.
            fleetTrails[side][i].clear();
            layoutFleetFormation(master, side, i);
        }
        for (int i = 0; i < kAirGroupsPerSide; ++i) {
            airGroupTrails[side][i].clear();
            layoutAirGroupFormation(master, side, i);
        }
    }
}

// The first plan naming the fleet (0 when none does), and one of its three routes at random.
void assignComputerPlans() {
    // Only side 1's fleets get plans. Plan fleet numbers are 1-based after readAssistInfo, so
    // fleet index 4 matches 5, stored as 25 in the file. Inactive fleets keep whatever plan fields
    // they had. A fleet that no plan names gets plan 0, the same as when plan 0 names it.
    for (int i = 0; i < kFleetsPerSide; ++i) {
        Fleet& fleet = fleets[1][i];
        if (!fleet.active) continue;
        fleet.assistPlanIndex = 0;
        for (int p = 0; p < kAssistPlans; ++p) {
            const AssistPlan& plan = assistInfo.plans[p];
            if (plan.fleetNumbers[0] == i + 1 || plan.fleetNumbers[1] == i + 1) {
                fleet.assistPlanIndex = static_cast<int16_t>(p);
                break;
            }
        }
        fleet.assistRouteIndex = static_cast<int16_t>(plat::gameRandom() % kPlanRoutes);
    }
}

std::string unreadableScenarioText(int scenario) {
    // The file name is converted from CP932 before it is joined to the message text.
    return "シナリオファイル(" + plat::cp932ToUtf8(scenarioFileName(scenario)) + ")の読み込みに失敗しました。";
}

}  // namespace

void linkAirUnits(int side) {
    // A side outside the valid range is ignored. Squadrons are linked first so that groups see the
    // squadrons dropped in this pass.
    if (!isValidSide(side)) return;
    linkSquadrons(side);
    linkGroups(side);
}

bool startScenarioStage(Application& app, int stage) {
    // These are zeroed before the stage check, so stage 0 or below leaves no record, plans or time
    // from an earlier stage, and still reports success.
    std::memset(&scenarioRecord, 0, sizeof scenarioRecord);
    std::memset(&assistInfo, 0, sizeof assistInfo);
    std::memset(&gameTime, 0, sizeof gameTime);
    app.resetCampaignProgress();
    // Messages and battles left from the stage before never show in this one.
    app.clearEventQueues();
    if (stage <= 0) return true;

    // The wait cursor is set back to the arrow on both the failure path and the success path.
    app.platform().setCursor(app.waitCursor);
    const int scenario = app.settings.scenarioNumber;
    if (!loadScenarioRecord(scenario, stage)) {
        // A stage without its record would run as stage 0 and end at once without a word.
        std::memset(&scenarioRecord, 0, sizeof scenarioRecord);
        app.platform().setCursor(app.arrowCursor);
        app.platform().messageBox("Error", unreadableScenarioText(scenario), plat::BoxButtons::Ok);
        return false;
    }
    const MasterTables master = app.masterTables();
    // Its result is ignored. When it fails, assistInfo stays zeroed, no plan names any fleet, and
    // every computer fleet falls back to plan 0.
    loadAssistInfo(scenario, stage);

    gameTime = scenarioRecord.startTime;
    mapScrollX = scenarioRecord.startScrollX;
    mapScrollY = scenarioRecord.startScrollY;
    // The starting scroll comes from the record and is then clamped.
    clampMapScroll(app);

    // The files of the record's own stage number; what they give is not looked at.
    const int s = scenarioRecord.stageNumber;
    loadEventMessages(scenario, s);
    loadEventVariables(scenario, s, app.debugLog.get());
    loadBattleImageMessages(scenario, s);
    loadFleets(master, scenario, s);
    loadAirSquadrons(scenario, s);
    loadAirGroups(scenario, s);
    loadBases(scenario, s);

    // Linking must follow all four unit loads, because squadrons look up their home fleets and
    // groups look up their squadrons.
    for (int side = 0; side < kSideCount; ++side) linkAirUnits(side);

    // With dawn 6 and dusk 18, a start hour of 5 or 18 is night, and 6 through 17 is day.
    isNight = gameTime.hour < scenarioRecord.dawnHour || gameTime.hour >= scenarioRecord.duskHour ? 1 : 0;
    weatherIndex = scenarioRecord.startWeather;
    // 0 marks a stage still in play.
    app.clearLevel = 0;

    // Formations are laid out after linking, on the pruned units, and plans are assigned after
    // loadAssistInfo has filled assistInfo.
    layoutFormations(master);
    assignComputerPlans();

    clockRunning = 0;
    messageLog.clear();
    unitTrackLog.clear();
    // The track log takes its map size from the full-scale size in the record just loaded.
    unitTrackLog.setMapSize(scenarioRecord.fullScaleWidth, scenarioRecord.fullScaleHeight);

    app.platform().setCursor(app.arrowCursor);
    // Both drag flags are cleared so that no drag carries over into the new stage.
    mapDragging = 0;
    miniMapDragging = 0;
    return true;
}
