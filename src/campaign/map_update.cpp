// The map's frame: the start of every frame, the dispatch by the mode table, the free map's path
// with the frame counter, the play time and the game step, and the three message sequences
// (scenario events, reports, battle announcements) with the battle batch, each a short chain
// of modes.
#include <algorithm>

#include "app/application.h"
#include "app/mouse_input.h"
#include "app/sound_manager.h"
#include "app/system_message_box.h"
#include "battle/engagement_sequence.h"
#include "campaign/campaign_map_scene.h"
#include "campaign/computer_commander.h"
#include "campaign/scenario_events.h"
#include "campaign/search_contacts.h"
#include "campaign/victory.h"
#include "panels/air_group_armament_panel.h"
#include "panels/air_group_info_panel.h"
#include "panels/air_group_reorganize_panel.h"
#include "panels/fleet_info_panel.h"
#include "panels/message_window.h"
#include "state/counter_step.h"
#include "state/game_state.h"
#include "state/map_scroll.h"
#include "state/map_state.h"

namespace {

constexpr int32_t kStepMinutes = 5;
constexpr int32_t kFramesPerSecond = 30;
constexpr int16_t kFleetEngageCooldown = 30;
constexpr int16_t kAirGroupEngageCooldown = 10;
constexpr int16_t kMissionAirPatrol = 2;
constexpr int16_t kBaseDestroyed = 4;

// Frames per game step by game speed; any other speed counts as the fastest.
int32_t framesPerStep(int speed) { return speed == 0 ? 60 : speed == 1 ? 30 : 15; }

bool isBaseKind(int kind) { return kind != kKindFleet && kind != kKindAirGroup; }

// A unit of a contact that has been sunk, shot down or destroyed in an earlier battle.
bool unitGone(const UnitRef& unit) {
    if (unit.kind == kKindFleet) {
        const Fleet* f = fleetAt(unit.side, unit.index);
        return !f || !f->active;
    }
    if (unit.kind == kKindAirGroup) {
        const AirGroup* g = airGroupAt(unit.side, unit.index);
        return !g || !g->active;
    }
    const Base* b = baseAt(unit.side, unit.index);
    return !b || b->damage == kBaseDestroyed;
}

// The cooldown a contact gives `self` for having met `other`.
void coolDown(const UnitRef& self, const UnitRef& other) {
    if (self.kind == kKindFleet && (other.kind == kKindFleet || isBaseKind(other.kind))) {
        if (Fleet* f = fleetAt(self.side, self.index); f && f->active) f->engageCooldown = kFleetEngageCooldown;
    } else if (self.kind == kKindAirGroup && other.kind == kKindAirGroup) {
        AirGroup* g = airGroupAt(self.side, self.index);
        if (g && g->active && (g->mission == kMissionAirPatrol || g->target.kind == kKindAirGroup))
            g->engageCooldown = kAirGroupEngageCooldown;
    }
}

// Where the unit a message is about stands, in full-scale map pixels; false when the message
// names no unit of the tables.
bool messageUnitPosition(const EventMessage& message, int32_t& x, int32_t& y) {
    const int side = message.triggerA;
    if (message.trigger == kKindFleet) {
        const Fleet* f = fleetAt(side, message.triggerB);
        if (!f) return false;
        x = f->position.x;
        y = f->position.y;
    } else if (message.trigger == kKindAirGroup) {
        const AirGroup* g = airGroupAt(side, message.triggerB);
        if (!g) return false;
        x = g->position.x;
        y = g->position.y;
    } else {
        const Base* b = baseAt(side, message.triggerB);
        if (!b) return false;
        x = b->x;
        y = b->y;
    }
    return true;
}

}  // namespace

void CampaignMapScene::update() {
    updateMouseSnapshot();
    // Nothing runs before the first open has made the map's objects.
    if (!messageWindow || !engagementSequence || !scenarioEvents) return;
    const bool click = leftWasDown && !leftDown;
    const MapUpdate handler = mapModeInfo(mapMode).update;
    if (mapMode != kModeFreeMap && mapMode != kModeHoverTooltip && (mapDragging || miniMapDragging)) {
        theApp->platform().setCursor(theApp->arrowCursor);
        mapDragging = 0;
        miniMapDragging = 0;
    }
    if (clockButtonUsable(mapMode) && bar.clockButton.update(mouseX, mouseY, mouseMoved != 0, click) && click) {
        toggleClock();
        return;
    }
    switch (handler) {
    case MapUpdate::FreeMap: updateFreeMap(click); return;
    case MapUpdate::SystemMenu: updateSystemMenu(click); return;
    case MapUpdate::QuitConfirmation: updateQuitConfirmation(click); return;
    case MapUpdate::ShowEvent:
    case MapUpdate::EventOnScreen: updateEventSequence(handler); return;
    case MapUpdate::ShowReport:
    case MapUpdate::ReportOnScreen: updateReportSequence(handler); return;
    case MapUpdate::ShowAnnouncement:
    case MapUpdate::AnnouncementOnScreen:
    case MapUpdate::Battle: updateBattleBatch(handler); return;
    default: break;
    }
    const int32_t before = mapMode;
    runModeHandler(handler, click);
    if (mapMode != before) closePanelOf(handler);
}

void CampaignMapScene::closePanelOf(MapUpdate handler) {
    switch (handler) {
    case MapUpdate::FleetInfoPanel:
        if (fleetInfoPanel) fleetInfoPanel->close();
        break;
    case MapUpdate::ReorganizePanel:
        if (airGroupReorganizePanel) airGroupReorganizePanel->close();
        break;
    case MapUpdate::ArmamentPanel:
        if (airGroupArmamentPanel) airGroupArmamentPanel->close();
        break;
    case MapUpdate::AirGroupInfoPanel:
        if (airGroupInfoPanel) airGroupInfoPanel->close();
        break;
    default: break;
    }
}

void CampaignMapScene::updateQuitConfirmation(bool click) {
    const int answer = updateMessageBox(click);
    if (answer == 0) {
        // Nothing of the stage is kept.
        if (theSound) theSound->playButtonSound(SoundManager::kClickOk);
        theApp->requestedScene = 1;
    } else if (answer == 1) {
        if (theSound) theSound->playButtonSound(SoundManager::kClickCancel);
        mapMode = kModeFreeMap;
    }
}

void CampaignMapScene::updateFreeMap(bool click) {
    // A stage that has ended leaves for the results; nothing more of it runs in this frame. Only
    // the six clear levels end it, as only they do on loading a save.
    if (theApp->clearLevel >= 1 && theApp->clearLevel <= 6) {
        contacts.clear();
        theApp->requestedScene = 9;
        return;
    }
    if (!contacts.empty()) {
        startBattleBatch();
        return;
    }
    // A stage whose clock has not yet run a frame asks for its start events on every frame.
    if (campaignProgress.frameCounter == 0 && campaignProgress.elapsedMinutes == 0) {
        scenarioEvents->clearQueues();
        scenarioEvents->queueStartEvents();
        if (!scenarioEvents->eventQueue.empty()) {
            startEventSequence();
            return;
        }
    }
    // The events that the last battle batch queued.
    if (engagementSequence->done && !scenarioEvents->eventQueue.empty()) {
        startEventSequence();
        return;
    }
    if (clockRunning && countFrame()) {
        runGameStep();
        if (showStepMessages()) return;
    }
    updateMapInput(click);
}

bool CampaignMapScene::countFrame() {
    int32_t& counter = campaignProgress.frameCounter;
    counter = wrappingAdd(counter, 1);
    const int speed = theApp->settings.gameSpeed;
    const int32_t steps = framesPerStep(speed);
    if (speed == 0 || speed == 1) {
        if (counter % kFramesPerSecond == 0) advancePlayTime();
    } else if (++campaignProgress.secondFrames >= kFramesPerSecond) {
        // This counter wraps every 15 frames, so the seconds keep their own count.
        campaignProgress.secondFrames = 0;
        advancePlayTime();
    }
    counter %= steps;
    return counter == 0;
}

void CampaignMapScene::advancePlayTime() {
    int16_t* t = campaignProgress.playTime;
    if (++t[2] < 60) return;
    t[2] = 0;
    if (++t[1] < 60) return;
    t[1] = 0;
    ++t[0];
}

GameStepContext CampaignMapScene::gameStepContext() const {
    return GameStepContext{theApp->masterTables(), scenarioEvents.get(), theApp->debugLog.get(), &mapImages.landMask,
                           [] { playTimeOfDayBgm(); }};
}

GameStepHooks playGameStepHooks(ContactList& contacts, int32_t& clearLevel) {
    GameStepHooks hooks;
    hooks.runSearch = ::runSearch;
    hooks.updateAreaHold = ::updateAreaHold;
    // Each contact queues its one battle announcement as it is collected.
    hooks.collectContacts = [&contacts](const GameStepContext& c) { collectContacts(c, contacts); };
    hooks.steerComputerFleets = [](const GameStepContext& c) { steerComputerFleets(c, kComputerSide); };
    hooks.launchFleetSearches = [](const GameStepContext& c) { launchFleetSearches(c, kComputerSide); };
    hooks.launchBaseSearches = [](const GameStepContext& c) { launchBaseSearches(c, kComputerSide); };
    hooks.launchFleetStrikes = [](const GameStepContext& c) { launchFleetStrikes(c, kComputerSide, kComputerEnemySide); };
    hooks.launchBaseStrikes = [](const GameStepContext& c) { launchBaseStrikes(c, kComputerSide, kComputerEnemySide); };
    hooks.launchFleetPatrols = [](const GameStepContext& c) { launchFleetPatrols(c, kComputerSide, kComputerEnemySide); };
    hooks.launchBasePatrols = [](const GameStepContext& c) { launchBasePatrols(c, kComputerSide, kComputerEnemySide); };
    hooks.checkStageEnd = [&clearLevel](const GameStepContext& c) {
        const int level = checkStageEnd(c);
        if (level != kNoClearLevel) clearLevel = level;
    };
    return hooks;
}

GameStepHooks CampaignMapScene::gameStepHooks() { return playGameStepHooks(contacts, theApp->clearLevel); }

void CampaignMapScene::runGameStep() { ::runGameStep(gameStepContext(), gameStepHooks()); }

bool CampaignMapScene::showStepMessages() {
    if (!scenarioEvents->reportQueue.empty()) {
        startReportSequence();
        return true;
    }
    if (!scenarioEvents->eventQueue.empty()) {
        startEventSequence();
        return true;
    }
    return false;
}

void CampaignMapScene::saveView() {
    const MapViewGeometry view = currentMapView();
    messages.savedScrollX = view.scrollX;
    messages.savedScrollY = view.scrollY;
}

void CampaignMapScene::restoreView() {
    if (messages.savedScrollX < 0 || messages.savedScrollY < 0) return;
    const MapViewGeometry view = currentMapView();
    mapScrollX = view.unscaled(messages.savedScrollX);
    mapScrollY = view.unscaled(messages.savedScrollY);
    messages.savedScrollX = messages.savedScrollY = -1;
}

void CampaignMapScene::centreViewOn(const EventMessage& message) {
    int32_t x = 0, y = 0;
    // A message about a unit outside its table (an index of -1) leaves the view where it is.
    if (!messageUnitPosition(message, x, y)) return;
    const MapViewGeometry view = currentMapView();
    const int32_t sx = std::max(view.scaled(x) - view.width / 2, 0);
    const int32_t sy = std::max(view.scaled(y) - view.height / 2, 0);
    mapScrollX = view.unscaled(sx);
    mapScrollY = view.unscaled(sy);
    clampMapScroll(*theApp);
}

void CampaignMapScene::startEventSequence() {
    messages.eventCount = static_cast<int32_t>(scenarioEvents->eventQueue.size());
    messages.eventIndex = 0;
    mapMode = kModeShowEvent;
}

void CampaignMapScene::updateEventSequence(MapUpdate handler) {
    std::vector<EventMessage>& queue = scenarioEvents->eventQueue;
    const auto index = static_cast<size_t>(messages.eventIndex);
    if (handler == MapUpdate::ShowEvent) {
        if (index < queue.size()) messageWindow->showEventMessage(queue[index]);
        mapMode = kModeEventOnScreen;
        return;
    }
    messageWindow->update();
    if (!messageWindow->finished) return;
    const bool chained = index < queue.size() && queue[index].next > 0;
    if (++messages.eventIndex >= messages.eventCount) {
        queue.clear();
        mapMode = kModeFreeMap;
        return;
    }
    // A chained event keeps the window on screen, so the chain reads as one conversation.
    mapMode = chained ? kModeShowChainedEvent : kModeShowEvent;
}

void CampaignMapScene::startReportSequence() {
    messages.reportCount = static_cast<int32_t>(scenarioEvents->reportQueue.size());
    messages.reportIndex = 0;
    saveView();
    mapMode = kModeShowReport;
}

void CampaignMapScene::updateReportSequence(MapUpdate handler) {
    std::vector<EventMessage>& queue = scenarioEvents->reportQueue;
    if (handler == MapUpdate::ShowReport) {
        const auto index = static_cast<size_t>(messages.reportIndex);
        if (index < queue.size()) {
            messageWindow->showEventMessage(queue[index]);
            centreViewOn(queue[index]);
        }
        mapMode = kModeReportOnScreen;
        return;
    }
    messageWindow->update();
    if (!messageWindow->finished) return;
    if (++messages.reportIndex < messages.reportCount) {
        mapMode = kModeShowReport;
        return;
    }
    queue.clear();
    restoreView();
    if (!scenarioEvents->eventQueue.empty())
        startEventSequence();
    else
        mapMode = kModeFreeMap;
}

void CampaignMapScene::startBattleBatch() {
    messages.contactCount = static_cast<int32_t>(contacts.size());
    messages.contactIndex = 0;
    engagementSequence->contacts = contacts;
    engagementSequence->stepNumber = campaignProgress.elapsedMinutes / kStepMinutes;
    engagementSequence->open();
    engagementSequence->contactIndex = 0;
    saveView();
    mapMode = kModeShowAnnouncement;
}

void CampaignMapScene::updateBattleBatch(MapUpdate handler) {
    EngagementSequence& battle = *engagementSequence;
    if (handler == MapUpdate::ShowAnnouncement) {
        const std::vector<EventMessage>& queue = scenarioEvents->battleAnnouncementQueue;
        const auto index = static_cast<size_t>(messages.contactIndex);
        // A contact that queued no announcement goes straight to its battle.
        if (index >= queue.size()) {
            mapMode = kModeBattle;
            return;
        }
        messageWindow->showEventMessage(queue[index]);
        centreViewOn(queue[index]);
        mapMode = kModeAnnouncementOnScreen;
        return;
    }
    if (handler == MapUpdate::AnnouncementOnScreen) {
        messageWindow->update();
        if (messageWindow->finished) mapMode = kModeBattle;
        return;
    }
    battle.update();
    if (!battle.done) return;
    // The next contact whose two units are both still there.
    ++messages.contactIndex;
    while (messages.contactIndex < messages.contactCount &&
           static_cast<size_t>(messages.contactIndex) < contacts.size()) {
        const ContactRecord& next = contacts[static_cast<size_t>(messages.contactIndex)];
        if (!unitGone(next.side0Unit) && !unitGone(next.side1Unit)) break;
        ++messages.contactIndex;
    }
    if (messages.contactIndex < messages.contactCount && static_cast<size_t>(messages.contactIndex) < contacts.size()) {
        battle.frameCount = 0;
        battle.clipIndex = 0;
        battle.state = 0;
        battle.done = 0;
        battle.contactIndex = messages.contactIndex;
        mapMode = kModeShowAnnouncement;
        playTimeOfDayBgm();
        return;
    }
    finishBattleBatch();
}

void CampaignMapScene::finishBattleBatch() {
    scenarioEvents->battleAnnouncementQueue.clear();
    restoreView();
    giveEngagementCooldowns();
    engagementSequence->close();
    contacts.clear();
    mapMode = kModeFreeMap;
    playTimeOfDayBgm();
}

void CampaignMapScene::giveEngagementCooldowns() const {
    // Every contact of the batch, the skipped ones too.
    for (const ContactRecord& c : contacts) {
        coolDown(c.side0Unit, c.side1Unit);
        coolDown(c.side1Unit, c.side0Unit);
    }
}
