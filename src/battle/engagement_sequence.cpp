/*
 * Plays one contact on the engagement panel as a per-frame state machine. It runs from setup and a
 * first look, through each chosen clip with optional messages before and after, then for each side
 * a count of changed entries, a highlight walk and a row-by-row count-up. A last look then
 * deactivates wiped-out units and sets done. Clip choice and the fleet battle record are member
 * callbacks, bound here to the pick and report functions over the sequence's snapshots and fleet
 * copies. update advances the state and draw reads it.
 */
#include "battle/engagement_sequence.h"

#include "app/application.h"
#include "app/button_layout.h"
#include "app/mouse_input.h"
#include "app/sound_manager.h"
#include "app/sprite_sheet.h"
#include "battle/battle_view.h"
#include "battle/clip_choice.h"
#include "battle/engagement_setup.h"
#include "panels/message_window.h"
#include "state/battle_image_pick.h"
#include "state/game_state.h"
#include "state/unit_counts.h"

using namespace engagement;

namespace {
constexpr int kSkipButtonLayout = 74;
}

EngagementSequence::EngagementSequence(Application* application)
    : ScreenBase(application), battleView(std::make_unique<BattleView>(application)) {
    // The default choice compares the sequence's own before and after snapshots, read from the
    // sequence passed in at the call.
    chooseClips = [](const EngagementSequence& sequence, const ContactRecord& contact, int kind) {
        return pickBattleClips(sequence.master(), contact, kind, {sequence.snapshotBefore, sequence.snapshotAfter});
    };
    // The default record uses the whole-fleet copies and the step number, and writes to the shared
    // unitTrackLog.
    recordFleetBattle = [](const EngagementSequence& sequence, const ContactRecord& contact) {
        recordFleetBattleReport(sequence.master(), contact, sequence.fleetsBefore, sequence.fleetsAfter, sequence.stepNumber,
                                unitTrackLog);
    };
}

EngagementSequence::~EngagementSequence() { close(); }

// Loads the sheets and borrows the application's digit sheet, which is null without an
// application. It places the skip button at the window origin, then restarts from kSetUp with the
// counters and done at zero.
void EngagementSequence::open() {
    loadSheet(partsSheet, "GRP\\battleParts.mvg");
    loadSheet(damageSheet, "GRP\\Damage.mvg");
    loadSheet(baseDamageSheet, "GRP\\DamageBase.mvg");
    digitSheet = theApp ? theApp->numberSheet1.get() : nullptr;
    initButton(&skipButton, partsSheet.get(), kSkipButtonLayout, true);
    skipButton.setState(Button::Normal);
    const int origin = theApp && theApp->largeWindow == 1 ? 128 : 0;
    skipButton.setOrigin(origin, origin);
    contactIndex = frameCount = clipIndex = 0;
    done = 0;
    state = kSetUp;
}

// Runs finishEngagements before freeing contacts, clips and every sheet. The destructor runs this
// too.
void EngagementSequence::close() {
    finishEngagements();
    contacts.clear();
    clips.clear();
    for (auto& sheet : formationSheets) sheet.reset();
    damageSheet.reset();
    baseDamageSheet.reset();
    partsSheet.reset();
    for (auto& side : shipViews)
        for (auto& sheet : side) sheet.reset();
    for (auto& side : squadronViews)
        for (auto& sheet : side) sheet.reset();
    for (auto& sheet : baseViews) sheet.reset();
}

// Six rows for a fleet, five for an air group, and none for a base or anything else.
int EngagementSequence::countRows(int side) const {
    const int kind = unitOf(side).kind;
    if (kind == kKindFleet) return 6;
    if (kind == kKindAirGroup) return 5;
    return 0;
}

// A click is the left button released this frame. The button must also report it before the sound
// plays and true is returned.
bool EngagementSequence::skipClicked() {
    const bool click = leftWasDown && !leftDown;
    if (!skipButton.update(mouseX, mouseY, mouseMoved != 0, click) || !click) return false;
    if (theSound) theSound->playButtonSound(SoundManager::kClickOk);
    return true;
}

// The count-up of a side ends once its last row has been shown for a frame: the frame that
// showed it is drawn in the count-up state, and the next update goes on from there.
void EngagementSequence::finishCountUp() {
    // Example: with a fleet's six rows, side 0 moves on once frameCount reaches 6*kCountRowFrames.
    // Side 0's frameCount is reset later by countChanged, while side 1 resets it here for the last
    // look.
    if (state == kCountUpSide0 && countRows(0) > 0 && frameCount / kCountRowFrames >= countRows(0)) {
        state = kCountSide1;
    } else if (state == kCountUpSide1 && countRows(1) > 0 && frameCount / kCountRowFrames >= countRows(1)) {
        state = kLastLook;
        frameCount = 0;
    }
}

// A fleet entry changed when its ship's damage rose, and an air-group entry when its squadron
// count fell. Positions map to slots through the formation, and empty or out-of-range ones never
// count as changed.
bool EngagementSequence::entryChanged(int side, int position) const {
    const UnitRef unit = unitOf(side);
    if (unit.kind == kKindFleet) {
        const Fleet* fleet = fleetAt(unit.side, unit.index);
        if (!fleet || position < 0 || position >= kShipSlots) return false;
        const int slot = fleet->formation[position] - 1;
        if (slot < 0 || slot >= kShipSlots || fleet->shipIds[slot] <= 0) return false;
        return snapshotAfter.shipDamage[side][slot] > snapshotBefore.shipDamage[side][slot];
    }
    if (unit.kind == kKindAirGroup) {
        const AirGroup* group = airGroupAt(unit.side, unit.index);
        if (!group || position < 0 || position >= kSquadronSlots) return false;
        const int slot = group->formation[position] - 1;
        if (slot < 0 || slot >= kSquadronSlots || group->squadrons[slot] <= 0) return false;
        return snapshotAfter.squadronCount[side][slot] < snapshotBefore.squadronCount[side][slot];
    }
    return false;
}

// Returns the next changed position after `after`, or -1 when there is none. Passing -1 searches
// from position 0.
int EngagementSequence::nextChangedPosition(int side, int after) const {
    const int positions = unitOf(side).kind == kKindFleet ? kShipSlots : kSquadronSlots;
    for (int p = after + 1; p < positions; ++p)
        if (entryChanged(side, p)) return p;
    return -1;
}

// Each changed entry gets kHighlightStep frames. The cursor starts on the first changed position;
// with none it is -1 and highlightFrames is 0.
void EngagementSequence::countChanged(int side) {
    const int positions = unitOf(side).kind == kKindFleet ? kShipSlots : kSquadronSlots;
    changedCount = 0;
    for (int p = 0; p < positions; ++p)
        if (entryChanged(side, p)) ++changedCount;
    highlightIndex = nextChangedPosition(side, -1);
    highlightFrames = kHighlightStep * changedCount;
    highlightedCount = 0;
    frameCount = 0;
}

// Skip jumps straight to the last look. With no changed entries, the first frame ends the stage,
// because frameCount 1 is not below 0.
void EngagementSequence::stepHighlight(bool skipped, int32_t next) {
    if (skipped) {
        frameCount = 0;
        state = kLastLook;
        return;
    }
    const int side = state == kHighlightSide0 ? 0 : 1;
    ++frameCount;
    if (frameCount < highlightFrames) {
        // Example with three changes: the cursor sits on the first from frame 0, moves to the
        // second at kHighlightStep and to the third at 2*kHighlightStep. The stage ends at
        // 3*kHighlightStep and `next` starts at frame 0.
        if (frameCount / kHighlightStep != highlightedCount) {
            const int moved = nextChangedPosition(side, highlightIndex);
            if (moved >= 0) highlightIndex = moved;
            ++highlightedCount;
        }
        if (highlightedCount >= changedCount) frameCount = highlightFrames;
    }
    if (frameCount >= highlightFrames) {
        frameCount = 0;
        state = next;
    }
}

// clipIndex must be within clips. Every caller checks clipLeft, or has just checked the size in
// nextClip.
void EngagementSequence::startCurrentClip() {
    const BattleClip& clip = clips[static_cast<size_t>(clipIndex)];
    if (battleView) battleView->startBattleView(clip.kind, clip.record);
    state = kClip;
}

// Each further clip starts again with its before-message check. After the last clip, kClipsOver
// clears the list.
void EngagementSequence::nextClip() {
    ++clipIndex;
    state = static_cast<size_t>(clipIndex) < clips.size() ? kMessageBefore : kClipsOver;
}

// A window that is not there has nothing to read.
static bool messageFinished(MessageWindow* window) {
    if (!window) return true;
    // The window advances one step each time it is polled, so once per update frame.
    window->update();
    return window->finished;
}

// A fleet with no afloat ship is deactivated and marked annihilated. An air group whose
// composition total, at index kAircraftCategories, is 0 or less is deactivated. done then holds
// the sequence in kSetUp.
void EngagementSequence::endLastLook() {
    const MasterTables m = master();
    for (int s = 0; s < 2; ++s) {
        const UnitRef unit = unitOf(s);
        if (unit.kind == kKindFleet) {
            if (Fleet* fleet = fleetAt(unit.side, unit.index); fleet && countAfloatShips(*fleet) < 1) {
                fleet->active = 0;
                fleet->annihilated = 1;
            }
        } else if (unit.kind == kKindAirGroup) {
            AirGroup* group = airGroupAt(unit.side, unit.index);
            if (group && airGroupComposition(m, unit.side, unit.index)[kAircraftCategories] <= 0) group->active = 0;
        }
    }
    done = 1;
    state = kSetUp;
}

void EngagementSequence::update() {
    // finishCountUp runs before the switch, so a count-up whose last row was drawn last frame
    // leaves before this frame's state runs. The skip click is read once and shared by every
    // state.
    finishCountUp();
    const bool skipped = skipClicked();
    const bool clipLeft = static_cast<size_t>(clipIndex) < clips.size();
    switch (state) {
    case kSetUp:
        // A played contact waits here for the owner to start the next.
        if (done) break;
        setupEngagement();
        state = kFirstLook;
        break;
    case kFirstLook:
        // A skip ends the look at once by setting the frame count to its end.
        frameCount = skipped ? kLookFrames : frameCount + 1;
        // With no clips, the sequence goes straight to counting side 0.
        if (frameCount >= kLookFrames) state = clips.empty() ? kCountSide0 : kMessageBefore;
        break;
    case kMessageBefore: {
        if (skipped || !clipLeft) {
            state = kClipsOver;
            break;
        }
        const BattleClip& clip = clips[static_cast<size_t>(clipIndex)];
        const int message = pickBattleImageMessage(clip.kind, clip.record, 0);
        // A negative message index means this clip has no text before it, so the clip starts at
        // once.
        if (message >= 0) {
            if (messageWindow) messageWindow->showBattleMessage(battleImageMessages[static_cast<size_t>(message)]);
            state = kReadingBefore;
        } else {
            startCurrentClip();
        }
        break;
    }
    case kReadingBefore:
        // A skip while reading drops every remaining clip.
        if (skipped || !clipLeft)
            state = kClipsOver;
        else if (messageFinished(messageWindow))
            startCurrentClip();
        break;
    case kClip:
        // Skipping mid-clip stops the sound effects before dropping the remaining clips.
        if (skipped || !clipLeft) {
            if (theSound) theSound->stopAllEffects();
            state = kClipsOver;
            break;
        }
        if (battleView) battleView->tickBattleView();
        // A missing view counts as finished, so the clips still advance.
        if (!battleView || battleView->allDone) {
            if (theSound) theSound->stopAllEffects();
            const BattleClip& clip = clips[static_cast<size_t>(clipIndex)];
            const int message = pickBattleImageMessage(clip.kind, clip.record, 1);
            if (message >= 0) {
                if (messageWindow) messageWindow->showBattleMessage(battleImageMessages[static_cast<size_t>(message)]);
                state = kReadingAfter;
            } else {
                nextClip();
            }
        }
        break;
    case kReadingAfter:
        // A finished message wins over a skip in the same frame, so the next clip still gets its
        // before-message step.
        if (messageFinished(messageWindow))
            nextClip();
        else if (skipped)
            state = kClipsOver;
        break;
    case kClipsOver:
        // Resets the clip list so a later contact starts empty.
        clipIndex = 0;
        clips.clear();
        state = kCountSide0;
        break;
    case kCountSide0:
    case kCountSide1:
        // countChanged resets frameCount and the cursor before the stage that follows uses them.
        countChanged(state == kCountSide0 ? 0 : 1);
        ++state;
        break;
    case kHighlightSide0: stepHighlight(skipped, kCountUpSide0); break;
    case kHighlightSide1: stepHighlight(skipped, kCountUpSide1); break;
    case kCountUpSide0:
    case kCountUpSide1:
        if (skipped) {
            frameCount = 0;
            state = kLastLook;
            break;
        }
        // A fleet or air group waits here while frameCount grows. finishCountUp, at the top of a
        // later update, moves it on once every row has shown.
        ++frameCount;
        // A base has no count rows to wait for.
        if (countRows(state == kCountUpSide0 ? 0 : 1) == 0) {
            frameCount = 0;
            state = kLastLook;
        }
        break;
    case kLastLook:
        // A skip ends the last look at once. Otherwise it lasts kLookFrames frames before the
        // units are checked.
        frameCount = skipped ? kLookFrames : frameCount + 1;
        if (frameCount >= kLookFrames) endLastLook();
        break;
    default: break;
    }
}
