/*
 * Supplies the shared pieces of the air-group panels: the formation places, the group's figures,
 * the sprite sheets, the quick-view cache, the home conditions, hit-testing and the drawing of the
 * formation and details boxes. A panel loads the sheets, prepares the cache and then acquires the
 * views of its group's aircraft, so that drawFormationBox can fetch them by quick-view number.
 * Formation position p maps to a slot through group.formation, and the same kSquadronPlaces table
 * serves both drawing and hit-testing, so the picture under the pointer is the one slotAtPoint
 * reports.
 */
#include "panels/air_group_boxes.h"

#include <algorithm>

#include "app/application.h"
#include "app/drawing_helpers.h"
#include "app/screen_base.h"
#include "panels/unit_panel_parts.h"
#include "state/game_state.h"
#include "state/unit_counts.h"
#include "state/unit_queries.h"

// Offsets from the formation box's top-left corner, indexed by formation position rather than by
// slot; drawFormationBox paints positions in ascending order, so where pictures overlap a later
// position lies on top.
const int kSquadronPlaces[kSquadronSlots][2] = {
    {240, 8},   {184, 36},  {128, 64},  {72, 92},   {16, 120},  {336, 32},  {280, 60},  {224, 88},
    {168, 116}, {112, 144}, {384, 80},  {328, 108}, {272, 136}, {216, 164}, {160, 192},
};

// Each row pairs attack and defence against the same target kind, in the aircraft, ships, bases
// order that the details box prints; only the first five composition entries are copied into the
// category counts.
GroupFigures takeGroupFigures(const MasterTables& master, int side, int group) {
    GroupFigures f;
    f.speed = airGroupSpeed(master, side, group, 1);
    const int kinds[3] = {kTargetAircraft, kTargetShips, kTargetBases};
    for (int row = 0; row < 3; ++row) {
        f.attack[row] = airGroupAttackPower(master, side, group, kinds[row]);
        f.defence[row] = airGroupDefencePower(master, side, group, kinds[row]);
    }
    const AircraftCounts counts = airGroupComposition(master, side, group);
    for (int c = 0; c < 5; ++c) f.aircraft[c] = counts[static_cast<size_t>(c)];
    return f;
}

void AirGroupSheets::load() {
    loadSheet(details, "GRP\\Kokhen01.mvg");
    loadSheet(formation, "GRP\\form_a.mvg");
    loadSheet(selection, "GRP\\SelcQair.mvg");
    loadSheet(status, "GRP\\Action_a.mvg");
    loadSheet(flag, "GRP\\Flag.mvg");
    loadSheet(condition, "GRP\\airconditon.mvg");
}

void AirGroupSheets::release() {
    details.reset();
    formation.reset();
    selection.reset();
    status.reset();
    flag.reset();
    condition.reset();
}

// The capacity counts only when a new cache is made; an existing cache is just emptied of its
// references and keeps the capacity it was created with.
void prepareSquadronViews(std::unique_ptr<QuickViewCache>& cache, int32_t capacity) {
    if (cache) {
        cache->releaseAll();
        return;
    }
    cache = std::make_unique<QuickViewCache>(capacity);
    cache->setGraphics(theGraphics);
    cache->setFolder("GRP\\aircraftQV\\");
    cache->setPattern("aircraftQV_%03d.mvg");
}

// Does nothing without a cache; slots that have no aircraft entry, or whose entry has a quick-view
// number of 0 or below, add no reference.
void acquireSquadronViews(QuickViewCache* cache, const MasterTables& master, int side, const AirGroup& group) {
    if (!cache) return;
    for (int slot = 0; slot < kSquadronSlots; ++slot) {
        const AircraftSpec* entry = aircraftEntryOfSlot(master, side, group, slot);
        if (entry && entry->quickViewNo > 0) cache->acquire(entry->quickViewNo);
    }
}

void takeSquadronHomes(const MasterTables& master, int side, const AirGroup& group, QuickViewCache* cache,
                       int32_t (&damage)[kSquadronSlots], int32_t (&flags)[kSquadronSlots]) {
    // Every slot is zeroed first, so a slot that is skipped reads damage 0 and flags 0 rather than
    // keeping the previous group's values.
    for (int slot = 0; slot < kSquadronSlots; ++slot) {
        damage[slot] = flags[slot] = 0;
        const AircraftSpec* entry = aircraftEntryOfSlot(master, side, group, slot);
        if (!entry || entry->quickViewNo <= 0) continue;
        if (cache) cache->acquire(entry->quickViewNo);
        const HomeCondition home = squadronHomeCondition(side, *squadronOfSlot(side, group, slot));
        damage[slot] = home.damage;
        flags[slot] = home.flags;
    }
}

namespace {

// The slot that formation position p names, -1 for none or a value beyond the slots.
int slotOfPlace(const AirGroup& group, int place) {
    // The formation stores slot plus one, with 0 for an empty place: a stored 3 names slot 2,
    // while a stored 0 gives -1.
    const int slot = group.formation[place] - 1;
    return slot >= 0 && slot < kSquadronSlots ? slot : -1;
}

}  // namespace

int slotAtPoint(int side, const AirGroup& group, int boxX, int boxY, int x, int y) {
    // Scans from the last position down, so where pictures overlap, the one drawn on top wins; a
    // place whose slot holds no squadron is passed over, and a picture beneath it can still match.
    for (int p = kSquadronSlots - 1; p >= 0; --p) {
        const int left = boxX + kSquadronPlaces[p][0], top = boxY + kSquadronPlaces[p][1];
        if (x < left || x > left + kSquadronPictureWidth || y < top || y > top + kSquadronPictureHeight) continue;
        const int slot = slotOfPlace(group, p);
        if (slot >= 0 && squadronOfSlot(side, group, slot)) return slot;
    }
    return -1;
}

int conditionLabelRow(const AirGroup& group, int homeDamage, int homeFlags) {
    // Labels for carrier homes (homeKind 0) start at row 0, and all others at row 40.
    const int b = group.homeKind == 0 ? 0 : 40;
    // Once the status is 6 or more, the label 20 rows lower is shown when the home is sunk or
    // cannot recover; with homeKind 1 and kCannotRecover set, the row is 40 + 20 = 60.
    if (group.status >= 6) return homeDamage == kShipSunk || (homeFlags & kCannotRecover) ? b + 20 : -1;
    return homeFlags & kCannotLaunch ? b : -1;
}

void drawFormationBox(const AirGroupSheets& sheets, QuickViewCache* views, const MasterTables& master, int side,
                      const AirGroup& group, const FormationBoxView& view) {
    if (sheets.formation) sheets.formation->drawSprite(view.x, view.y, 0, view.backgroundY, 512, 256);
    for (int p = 0; p < kSquadronSlots; ++p) {
        const int slot = slotOfPlace(group, p);
        if (slot < 0) continue;
        const AirSquadron* squadron = squadronOfSlot(side, group, slot);
        const AircraftSpec* entry = aircraftEntryOfSlot(master, side, group, slot);
        // A squadron is skipped when its slot has no squadron or aircraft entry; an entry whose
        // quick-view number is 0 or above is still drawn, provided the cache holds its sheet.
        if (!squadron || !entry || entry->quickViewNo < 0) continue;
        const int px = view.x + kSquadronPlaces[p][0], py = view.y + kSquadronPlaces[p][1];
        // The quick-view sheet stacks pictures of one, two and three aircraft, each
        // kSquadronPictureHeight tall: a count of 2 reads from y 56. Larger counts reuse the
        // three-aircraft picture and add a two-digit number.
        const int shown = std::min<int>(squadron->count, 3);
        if (SpriteSheet* picture = views ? views->get(entry->quickViewNo) : nullptr)
            picture->drawSprite(px, py, 0, kSquadronPictureHeight * (shown - 1), kSquadronPictureWidth, kSquadronPictureHeight);
        if (squadron->count > 3) {
            if (theApp && theApp->numberSheet0) theApp->numberSheet0->drawSprite(px + 32, py + 21, 0, 138, 24, 11);
            drawNumber(3, px + 40, py + 21, squadron->count, 2, false);
        }
        if (view.conditionRow && view.conditionRow[slot] >= 0 && sheets.condition)
            sheets.condition->drawSprite(px + 12, py + 3, 0, view.conditionRow[slot], 72, 20);
        if (view.selected && view.selected[slot] && view.markSheet) view.markSheet->drawSprite(px + 60, py + 22, 0, 120, 24, 24);
        if (slot == view.hoveredSlot && sheets.selection)
            sheets.selection->drawSprite(px, py, 0, 0, kSquadronPictureWidth, kSquadronPictureHeight);
    }
}

// Status 1 takes the label at (64, 0) and statuses 2 to 5 share (64, 16); every other status picks
// a row in column 0 by mission, so mission -1 reads y 0 and mission 2 reads y 48.
void statusLabelSource(const AirGroup& group, int& sourceX, int& sourceY) {
    if (group.status == 1) {
        sourceX = 64;
        sourceY = 0;
    } else if (group.status >= 2 && group.status <= 5) {
        sourceX = 64;
        sourceY = 16;
    } else {
        sourceX = 0;
        sourceY = 16 * (group.mission + 1);
    }
}

void drawGroupDetails(const AirGroupSheets& sheets, const GroupFigures& now, const DetailsBoxView& view) {
    const int bx = view.x, by = view.y;
    if (sheets.details) sheets.details->drawSprite(bx, by, 0, view.backgroundY, 384, 256);
    if (sheets.status) sheets.status->drawSprite(bx + 92, by + 161, view.statusSourceX, view.statusSourceY, 64, 16);
    auto figure = [&](int x, int y, int32_t value, int32_t opening) {
        // Font 2 is used when there are no opening figures or the value is unchanged, font 8 when
        // it has risen and font 9 when it has fallen; for example, an opening speed of 300 drawn
        // as 280 uses font 9.
        const int font = !view.opening || value == opening ? 2 : value > opening ? 8 : 9;
        drawNumber(font, bx + x, by + y, value, 3, false);
    };
    // The zeroed figures give `was` something to refer to when opening is null; in that case the
    // font is always 2, so their values never matter.
    const GroupFigures none;
    const GroupFigures& was = view.opening ? *view.opening : none;
    figure(116, 185, now.speed, was.speed);
    for (int row = 0; row < 3; ++row) {
        figure(268, 197 + 18 * row, now.attack[row], was.attack[row]);
        figure(332, 197 + 18 * row, now.defence[row], was.defence[row]);
    }
    for (int c = 0; c < 5; ++c) figure(336, 55 + 24 * c, now.aircraft[c], was.aircraft[c]);
    drawGaugeBars(bx + 78, by + 208, view.gaugeFirst, view.gaugeSecond);
    if (view.flagRow >= 0 && sheets.flag) sheets.flag->drawSprite(bx - 42, by + 9, 0, 32 * view.flagRow, 42, 32);
}

// Draws nothing when the side and index name no group record.
void drawAirGroupName(int side, int group, int x, int y) {
    if (const AirGroup* g = airGroupAt(side, group)) drawPanelText(x, y, airGroupTitle(*g), 24);
}
