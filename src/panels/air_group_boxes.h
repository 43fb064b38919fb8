#pragma once
// The two boxes that the air-group panels draw: the formation of squadron pictures and the
// details of the group, and what they need: the group's figures, the sheets, the slot under
// the pointer.
#include <cstdint>
#include <memory>

#include "app/quick_view_cache.h"
#include "app/sprite_sheet.h"
#include "state/master_tables.h"
#include "state/unit_records.h"

// Where the squadron pictures (96 x 56) stand in the formation box, by formation position.
constexpr int kSquadronPictureWidth = 96, kSquadronPictureHeight = 56;
extern const int kSquadronPlaces[kSquadronSlots][2];

// The figures of the details box: speed, then attack and defence against aircraft, ships and
// bases (in that row order), then the aircraft of categories 0 to 4.
struct GroupFigures {
    int32_t speed = 0;
    int32_t attack[3] = {};
    int32_t defence[3] = {};
    int32_t aircraft[5] = {};
};
GroupFigures takeGroupFigures(const MasterTables& master, int side, int group);

// The sheets every air-group panel loads; the caller adds its own back sheet.
struct AirGroupSheets {
    std::unique_ptr<SpriteSheet> details, formation, selection, status, flag, condition;
    void load();
    void release();
};

// A fresh cache of the squadron quick views, or the old one emptied.
void prepareSquadronViews(std::unique_ptr<QuickViewCache>& cache, int32_t capacity);
// References the quick view of every slot whose aircraft entry has a number above 0.
void acquireSquadronViews(QuickViewCache* cache, const MasterTables& master, int side, const AirGroup& group);

// Per slot, the damage and flags of the squadron's carrier or base now, for the slots whose
// aircraft entry has a quick view; those views are referenced in the cache.
void takeSquadronHomes(const MasterTables& master, int side, const AirGroup& group, QuickViewCache* cache,
                       int32_t (&damage)[kSquadronSlots], int32_t (&flags)[kSquadronSlots]);

// The slot whose picture holds the point (edges included), later positions first; -1 none.
int slotAtPoint(int side, const AirGroup& group, int boxX, int boxY, int x, int y);

// The condition label row of the armament and info panels for a home's damage and flags.
int conditionLabelRow(const AirGroup& group, int homeDamage, int homeFlags);

struct FormationBoxView {
    int x = 0, y = 0;
    int backgroundY = 0;
    int hoveredSlot = -1;
    const int* conditionRow = nullptr;  // per slot, -1 none
    const bool* selected = nullptr;      // per slot, the selection mark
    SpriteSheet* markSheet = nullptr;    // where the selection mark comes from
};
// Inside the caller's sprite batch.
void drawFormationBox(const AirGroupSheets& sheets, QuickViewCache* views, const MasterTables& master, int side,
                      const AirGroup& group, const FormationBoxView& view);

struct DetailsBoxView {
    int x = 0, y = 0;
    int backgroundY = 0;
    int statusSourceX = 0, statusSourceY = 0;
    const GroupFigures* opening = nullptr;  // null: every figure in the plain font
    int gaugeFirst = 0, gaugeSecond = 0;
    int flagRow = -1;  // -1 no flag
};
// Inside the caller's sprite batch; the name is drawAirGroupName's, after the batch.
void drawGroupDetails(const AirGroupSheets& sheets, const GroupFigures& now, const DetailsBoxView& view);
// The status label source of the armament and info panels.
void statusLabelSource(const AirGroup& group, int& sourceX, int& sourceY);
// The name with its division number, white, size 24.
void drawAirGroupName(int side, int group, int x, int y);
