#pragma once
// Plays the contacts of one game step, one at a time: loads both sides' pictures, snapshots
// both units, has the combat resolved, snapshots them again, plays the chosen battle clips
// between their battle-image messages, then shows side by side which ships and squadrons
// changed and how the counts moved. Closing the batch sends the attacking air groups home.
//
// The owner (the campaign map) copies its contacts in, sets `stepNumber`, calls open, sets
// `contactIndex`, then runs update and draw each frame and polls `done`; for the next contact
// it zeroes frameCount, clipIndex, state and done and sets contactIndex; after the last it
// calls close.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/button.h"
#include "app/screen_base.h"
#include "battle/battle_clips.h"
#include "battle/engagement_snapshot.h"
#include "state/contact_record.h"
#include "state/master_tables.h"
#include "state/unit_records.h"

class BattleView;
class MessageWindow;
class ScenarioEvents;
class SpriteSheet;

// Combat kinds by the two units' kinds.
constexpr int kCombatAirVsAir = 0;
constexpr int kCombatAirVsFleet = 1;
constexpr int kCombatAirVsBase = 2;
constexpr int kCombatFleetVsFleet = 3;
constexpr int kCombatFleetVsBase = 4;  // also any other pairing, which fights nothing

// Sequence states.
namespace engagement {
constexpr int32_t kSetUp = 0;
constexpr int32_t kFirstLook = 1;
constexpr int32_t kReadingBefore = 2;
constexpr int32_t kMessageBefore = 3;
constexpr int32_t kClip = 4;
constexpr int32_t kClipsOver = 5;
constexpr int32_t kReadingAfter = 6;
constexpr int32_t kCountSide0 = 7;
constexpr int32_t kHighlightSide0 = 8;
constexpr int32_t kCountUpSide0 = 9;
constexpr int32_t kCountSide1 = 10;
constexpr int32_t kHighlightSide1 = 11;
constexpr int32_t kCountUpSide1 = 12;
constexpr int32_t kLastLook = 13;

constexpr int32_t kLookFrames = 60;       // first and last look
constexpr int32_t kHighlightStep = 6;     // frames per changed entry
constexpr int32_t kCountRowFrames = 15;   // frames per count row

// Whether the panel shows the after state of an entry: a ship's damage mark, a squadron's
// count (its loss mark also needs after < before), a base's damage mark, and the after part
// of a count row. `position` is the formation position, `highlight` the highlightIndex,
// `after` and `before` the entry's values, `frameCount` the sequence's.
bool shipMarkDue(int state, int side, int position, int highlight, int after, int before);
bool squadronCountDue(int state, int side, int position, int highlight);
bool baseMarkDue(int state, int side, int after, int before);
bool countRowDue(int state, int side, int row, int frameCount);
}  // namespace engagement

int combatKind(const ContactRecord& contact);

class EngagementSequence : public ScreenBase {
public:
    // Both sides at one moment; side 0 the player's, 1 the computer's.
    using Snapshot = EngagementSnapshot;

    explicit EngagementSequence(Application* application);
    ~EngagementSequence() override;

    void open();
    void update();
    void draw();
    void close();

    // One contact, state 0: pictures, snapshots around the combat, music and clips.
    void setupEngagement();
    void resolveCombat(const ContactRecord& contact);
    // Sends the batch's attacking air groups home and disarms those that struck.
    void finishEngagements();

    // Count rows of a side's unit: 6 for a fleet, 5 for an air group, none for a base.
    int countRows(int side) const;

    // What the set-up asks for beyond the combat: the clips to play and the fleet battle
    // record, the game's own from construction; tests put their own in. Unset, no clip plays
    // and nothing is recorded.
    std::function<std::vector<BattleClip>(const EngagementSequence&, const ContactRecord&, int combatKind)> chooseClips;
    std::function<void(const EngagementSequence&, const ContactRecord&)> recordFleetBattle;

    ContactList contacts;
    int32_t contactIndex = 0;
    int32_t frameCount = 0;
    int32_t state = 0;
    int32_t highlightFrames = 0;
    int32_t highlightIndex = -1;
    int32_t changedCount = 0;
    int32_t highlightedCount = 0;
    uint8_t done = 0;
    Snapshot snapshotBefore{};
    Snapshot snapshotAfter{};
    Fleet fleetsBefore[2]{}, fleetsAfter[2]{};
    AirGroup airGroupsBefore[2]{}, airGroupsAfter[2]{};
    Base basesBefore[2]{}, basesAfter[2]{};
    int32_t stepNumber = 0;
    std::vector<BattleClip> clips;
    int32_t clipIndex = 0;
    Button skipButton;
    std::unique_ptr<SpriteSheet> partsSheet;
    std::unique_ptr<SpriteSheet> formationSheets[2];
    SpriteSheet* digitSheet = nullptr;  // the application's, not owned
    std::unique_ptr<SpriteSheet> shipViews[2][kShipSlots];
    std::unique_ptr<SpriteSheet> squadronViews[2][kSquadronSlots];
    std::unique_ptr<SpriteSheet> baseViews[2];
    std::unique_ptr<SpriteSheet> damageSheet;
    std::unique_ptr<SpriteSheet> baseDamageSheet;
    std::unique_ptr<BattleView> battleView;
    ScenarioEvents* scenarioEvents = nullptr;  // not owned
    MessageWindow* messageWindow = nullptr;    // not owned

private:
    const ContactRecord* currentContact() const;
    UnitRef unitOf(int side) const;
    MasterTables master() const;
    void loadUnitPictures(const ContactRecord& contact);
    void takeSnapshot(const ContactRecord& contact, Snapshot& snapshot, Fleet* fleetCopies, AirGroup* groupCopies,
                      Base* baseCopies) const;
    bool skipClicked();
    void finishCountUp();
    void countChanged(int side);
    void stepHighlight(bool skipped, int32_t next);
    void startCurrentClip();
    void nextClip();
    void endLastLook();
    int nextChangedPosition(int side, int after) const;
    bool entryChanged(int side, int position) const;
    void drawHeader() const;
    void drawSide(int side) const;
    void drawCountRows(int side) const;
};
