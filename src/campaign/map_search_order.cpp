// The search order: every ready reconnaissance group of a fleet or base fanned out around one
// compass direction that the player clicks in a circle about the unit, previewed, then sent.
#include <algorithm>

#include "app/application.h"
#include "app/graphics_device.h"
#include "app/mouse_input.h"
#include "app/sound_manager.h"
#include "app/sprite_sheet.h"
#include "campaign/air_group_launch.h"
#include "campaign/campaign_map_scene.h"
#include "campaign/search_route.h"
#include "state/air_group_readiness.h"
#include "state/game_state.h"
#include "state/map_state.h"
#include "state/unit_queries.h"

namespace {

// Passed to listReadyAirGroups in step 2 to choose which ready groups of the unit join the search.
constexpr int kReconnaissance = 3;
// At most this many candidates get a route in step 2; later candidates are neither planned, drawn
// nor launched, because steps 3 and drawing stop at searchPlannedCount.
constexpr int kMaxSearchGroups = 16;
// The mission code that launchAirGroup receives for every group when the order is confirmed.
constexpr int16_t kMissionSearch = 3;
// The circle drawn about the unit: 120 pixels across, centred on its icon.
constexpr float kCircleRadius = 60.0f;

// Offsets from the circle's origin at which the mark sprite is drawn, indexed by compass sector;
// drawSearchOrder checks the sector against kCompassSectors before indexing.
constexpr int16_t kMarkX[16] = {0, 0, 8, 16, 40, 56, 64, 72, 72, 72, 64, 56, 40, 16, 8, 0};
constexpr int16_t kMarkY[16] = {40, 16, 8, 0, 0, 0, 8, 16, 40, 56, 64, 72, 72, 72, 64, 56};

// Plays only when the sound manager exists, so the order still works without sound.
void buttonSound(int index) {
    if (theSound) theSound->playButtonSound(index);
}

}  // namespace

// Scales the base's full-scale coordinates to the current map scale without removing the scroll;
// an unknown side or index gives the origin instead of failing.
MapPoint CampaignMapScene::baseScreenPosition(int32_t side, int32_t base) const {
    const Base* b = baseAt(side, base);
    if (!b) return {0, 0};
    const MapViewGeometry view = currentMapView();
    return {view.scaled(b->x), view.scaled(b->y)};
}

// Same scaling for an air group, with its heading passed through unscaled; a missing record gives
// zeros.
MapPosition CampaignMapScene::airGroupScreenPosition(int32_t side, int32_t group) const {
    const AirGroup* g = airGroupAt(side, group);
    if (!g) return {0, 0, 0};
    const MapViewGeometry view = currentMapView();
    return {view.scaled(g->position.x), view.scaled(g->position.y), g->position.heading};
}

// Clearing the sector to -1 keeps drawSearchOrder from drawing a mark.
void CampaignMapScene::endSearchOrder() {
    for (Button& b : search.searchOrderButtons) {
        b.setState(Button::Hidden);
        b.setOrigin(0, 0);
    }
    mapMode = kModeFreeMap;
    search.searchSector = -1;
}

// Runs each frame as a three-step machine held in searchStep: 1 waits for a click inside the
// circle and stores its sector, 2 plans routes for the ready groups on the next call, and 3 waits
// for OK or Cancel.
void CampaignMapScene::updateSearchOrder(bool click) {
    MapSearchOrder& o = search;
    // A right-button release (down last frame, up now) abandons the order at any step.
    if (rightWasDown && !rightDown) {
        endSearchOrder();
        return;
    }
    const int side = selectedUnitSide, kind = selectedUnitKind, index = selectedUnitIndex;
    const UnitRef self{static_cast<int16_t>(side), static_cast<int16_t>(kind), static_cast<int16_t>(index)};
    const MapViewGeometry view = currentMapView();
    if (o.searchStep == 1) {
        // Cleared on every frame of step 1, so step 2 always counts planned groups from zero.
        o.searchPlannedCount = 0;
        if (!click) return;
        // Both points at the current scale, the pointer through the view's origin, so the
        // accepted disc is the circle drawn about the icon.
        const MapPoint full = unitPosition(self);
        const MapPoint u{view.scaled(full.x), view.scaled(full.y)};
        const MapPoint q{mouseX + view.scrollX, mouseY - 40 + view.scrollY};
        // A click outside the radius is ignored and the step stays at 1; with the icon at
        // (200,150), a pointer at (265,150) is 65 away and does nothing.
        if (distanceBetween(u.x, u.y, q.x, q.y) > kCircleRadius) return;
        const int sector = compassSector(bearingBetween(u.x, u.y, q.x, q.y));
        // A sector outside the table range is dropped rather than stored and used as an index into
        // the mark tables.
        if (sector < 0 || sector >= kCompassSectors) return;
        o.searchSector = sector;
        o.searchStep = 2;
        return;
    }
    if (o.searchStep == 2) {
        unitCandidates = listReadyAirGroups(side, kind, index, kReconnaissance, true);
        // With no ready group the order ends without any preview.
        if (unitCandidates.empty()) {
            endSearchOrder();
            return;
        }
        const MasterTables master = theApp->masterTables();
        const MapPoint p = unitPosition(self);
        const int n = std::min<int>(static_cast<int>(unitCandidates.size()), kMaxSearchGroups);
        for (int i = 0; i < n; ++i) {
            const UnitRef g = unitCandidates[static_cast<size_t>(i)];
            AirGroup* group = airGroupAt(g.side, g.index);
            if (!group) continue;
            // Each group is moved onto the unit's full-scale position first, so the route planned
            // next starts from the unit itself.
            placeAirGroupAt(*group, p);
            // The sector each group searches comes from searchFanSector, using the chosen sector
            // and the group's place in the list.
            planSearchRoute(master, g.side, g.index, searchFanSector(o.searchSector, i));
            // Counts only groups that were actually planned; a missing record is skipped.
            ++o.searchPlannedCount;
        }
        o.searchStep = 3;
        // Kept to the small window's view even in the large one.
        int32_t x = std::max(view.screenX(view.scaled(p.x)) - 80, 0);
        if (x + 160 >= 896) x = 736;
        int32_t y = view.screenY(view.scaled(p.y)) + 32;
        // At the bottom, a y for which y+24 reaches 600 is moved to 576.
        if (y + 24 >= 600) y = 576;
        for (Button& b : o.searchOrderButtons) {
            b.setState(Button::Normal);
            b.setOrigin(x, y);
        }
        return;
    }
    if (o.searchStep == 3) {
        const bool moved = mouseMoved != 0;
        // Both buttons are updated every frame so they track hover, but a press counts only on the
        // release frame.
        const bool ok = o.searchOrderButtons[0].update(mouseX, mouseY, moved, click) && click;
        const bool cancel = o.searchOrderButtons[1].update(mouseX, mouseY, moved, click) && click;
        if (ok) {
            buttonSound(SoundManager::kClickOk);
            const MasterTables master = theApp->masterTables();
            // Launches the leading candidates that step 2 planned, bounded by both counts so the
            // index never passes the list's end.
            const int n = std::min<int>(o.searchPlannedCount, static_cast<int>(unitCandidates.size()));
            for (int i = 0; i < n; ++i) {
                const UnitRef g = unitCandidates[static_cast<size_t>(i)];
                launchAirGroup(master, g.side, g.index, kMissionSearch);
            }
            endSearchOrder();
        } else if (cancel) {
            // The direction stays marked; the planned routes stay in the grounded groups.
            buttonSound(SoundManager::kClickCancel);
            // Back to step 1, where the next click picks a sector and step 2 then plans again from
            // a fresh list.
            o.searchStep = 1;
        }
    }
}

void CampaignMapScene::drawSearchOrder() {
    const MapSearchOrder& o = search;
    // Before an order begins (step 0 or less) nothing is drawn.
    if (o.searchStep <= 0) return;
    theGraphics->beginScene();
    theGraphics->setFrameRenderStates();
    theGraphics->beginSprite();
    if (SpriteSheet* s = sheets.searchOrderSheet.get()) {
        // The circle is the 120x120 cell at (0,48); the mark for sector s is the 48x48 cell at x
        // 48*s in the top row, so sector 5 uses (240,0).
        s->drawSprite(o.searchCircleX, o.searchCircleY, 0, 48, 120, 120);
        if (o.searchSector >= 0 && o.searchSector < kCompassSectors)
            s->drawSprite(o.searchCircleX + kMarkX[o.searchSector], o.searchCircleY + kMarkY[o.searchSector], 48 * o.searchSector, 0,
                          48, 48);
    }
    if (o.searchStep == 1) drawHelpStrip(mapModeInfo(kModeSearchOrder).helpCaption);
    if (o.searchStep == 3)
        for (Button& b : search.searchOrderButtons) b.draw(true);
    theGraphics->endSprite();
    theGraphics->endScene();
}

// Only while confirming, draws each planned group's route as three segments through its first four
// route points.
void CampaignMapScene::drawPlannedSearchRoutes() {
    if (search.searchStep != 3) return;
    const int n = std::min<int>(search.searchPlannedCount, static_cast<int>(unitCandidates.size()));
    for (int i = 0; i < n; ++i) {
        const UnitRef g = unitCandidates[static_cast<size_t>(i)];
        const AirGroup* group = airGroupAt(g.side, g.index);
        if (!group) continue;
        for (int k = 1; k < 4; ++k)
            drawRouteLine(group->route[k - 1].point.x, group->route[k - 1].point.y, group->route[k].point.x, group->route[k].point.y, 0, 0);
    }
}
