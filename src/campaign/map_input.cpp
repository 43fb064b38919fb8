// The free map's mouse (modes 0 and 7): the minimap drag, the bar buttons, the right-button drag
// and the units under the pointer with their tooltip, menu or list.
#include <algorithm>

#include "app/application.h"
#include "app/mouse_input.h"
#include "app/sound_manager.h"
#include "campaign/campaign_map_scene.h"

#include "panels/map_tooltips.h"
#include "state/game_state.h"
#include "state/map_scroll.h"
#include "state/map_state.h"

namespace {

// Screen rows where the minimap starts, its square side, and the side of the square hit box
// centred on each unit icon.
constexpr int32_t kMiniMapY = 48;
constexpr int32_t kMiniMapSide = 160;
constexpr int32_t kIconSide = 64;

void setCursor(plat::CursorId cursor) { theApp->platform().setCursor(cursor); }

// Each edge compares this frame's button flag with the previous frame's flag, so it holds for one
// frame only.
bool leftPressEdge() { return leftDown && !leftWasDown; }
bool leftReleaseEdge() { return leftWasDown && !leftDown; }
bool rightPressEdge() { return rightDown && !rightWasDown; }
bool rightReleaseEdge() { return rightWasDown && !rightDown; }
bool pointerMoved() { return mouseX != previousMouseX || mouseY != previousMouseY; }

void clickSound() {
    if (theSound) theSound->playButtonSound(SoundManager::kClickOk);
}

// Keeps a new corner inside the map; a map smaller than the view keeps the corner at 0 rather
// than going negative.
int32_t clampCorner(int32_t corner, int32_t view, int32_t map) {
    // Example: view 640, map 1000, corner 500 gives 500+640 ≥ 1000, so the corner becomes 360.
    // With a map of 400, the corner becomes -240, which the last max raises to 0.
    corner = std::max(corner, 0);
    if (corner + view >= map) corner = map - view;
    return std::max(corner, 0);
}

// The corner is in the current view's scaled pixels; the stored scroll is the unscaled value.
void storeView(const MapViewGeometry& view, int32_t sx, int32_t sy) {
    mapScrollX = view.unscaled(sx);
    mapScrollY = view.unscaled(sy);
}

// The minimap's map pixels per minimap pixel; a map under 160 pixels still moves by 1.
int32_t miniMapScale(int32_t mapSize) { return std::max(mapSize / kMiniMapSide, 1); }

}  // namespace

// Hover and selection are cleared every frame. The first handler that claims the mouse ends the
// frame's input, in this order: minimap drag, bar buttons, then map drag. Units under the pointer
// are looked at only after all three decline. The tooltip step always runs last.
void CampaignMapScene::updateMapInput(bool click) {
    hoverUnitIndex = hoverUnitKind = hoverUnitSide = -1;
    selectedUnitIndex = selectedUnitKind = selectedUnitSide = -1;
    const MapViewGeometry view = currentMapView();
    if (updateMiniMapDrag(view)) return;
    if (updateBarButtons(view, click)) return;
    if (updateMapDrag(view)) return;
    // The map area starts 40 pixels below the screen top and is as large as the view.
    if (mouseX >= 0 && mouseX < view.width && mouseY >= 40 && mouseY < 40 + view.height) {
        collectUnitCandidates(view);
        actOnCandidates(click);
    }
    // This also runs when nothing is hovered, so a shown tooltip mode falls back to the free map.
    showHoverTooltip(view);
}

bool CampaignMapScene::updateMiniMapDrag(const MapViewGeometry& view) {
    // In the large layout the minimap sits 256 pixels further right.
    const int32_t areaX = 720 + 256 * view.large;
    const bool inside = mouseX >= areaX && mouseX < areaX + kMiniMapSide && mouseY >= kMiniMapY &&
                        mouseY < kMiniMapY + kMiniMapSide;
    if (!inside) {
        if (miniMapDragging) {
            setCursor(theApp->arrowCursor);
            miniMapDragging = 0;
        }
        return false;
    }
    // A drag also starts when the button is already held as the pointer enters the minimap, not
    // only on the press itself.
    if (leftPressEdge() || (!miniMapDragging && leftHeld)) {
        setCursor(theApp->handCursor);
        miniMapDragging = 1;
    }
    if (leftHeld && pointerMoved()) {
        // The view is centred on the clicked map point. Example: map width 3200 gives a scale of
        // 20. A pointer 50 pixels into the minimap gives 1000, and with a 640-wide view the corner
        // becomes 680.
        const int32_t sx = miniMapScale(view.mapWidth) * (mouseX - areaX) - view.width / 2;
        const int32_t sy = miniMapScale(view.mapHeight) * (mouseY - kMiniMapY) - view.height / 2;
        storeView(view, clampCorner(sx, view.width, view.mapWidth), clampCorner(sy, view.height, view.mapHeight));
    }
    if (leftReleaseEdge()) {
        setCursor(theApp->arrowCursor);
        miniMapDragging = 0;
    }
    // The mouse stays claimed while the left button is down, so the bar and map never see a press
    // made over the minimap.
    return leftDown || leftHeld;
}

bool CampaignMapScene::updateBarButtons(const MapViewGeometry& view, bool click) {
    const bool moved = mouseMoved != 0;
    // Buttons after the one that acts are not updated that frame, because each branch returns.
    auto pressed = [&](Button& button) { return button.update(mouseX, mouseY, moved, click) && click; };
    SystemSettings& settings = theApp->settings;

    if (pressed(bar.systemMenuButton)) {
        clickSound();
        mapMode = kModeSystemMenu;
        return true;
    }
    if (pressed(bar.clockButton)) {
        toggleClock();
        return true;
    }
    for (int i = 0; i < 3; ++i)
        if (pressed(bar.speedButtons[i])) {
            clickSound();
            // Switching to another speed restarts the frame count of the current second; picking
            // the same speed keeps it.
            if (settings.gameSpeed != i) campaignProgress.secondFrames = 0;
            settings.gameSpeed = static_cast<int16_t>(i);
            refreshSpeedButtons();
            return true;
        }
    if (pressed(bar.routeToggleButton)) {
        clickSound();
        settings.showRoutes = settings.showRoutes ? 0 : 1;
        refreshRouteToggleButton();
        return true;
    }
    if (pressed(bar.searchRangeToggleButton)) {
        clickSound();
        settings.showSearchRanges = settings.showSearchRanges ? 0 : 1;
        refreshSearchRangeToggleButton();
        return true;
    }
    if (pressed(bar.halfScaleButton)) {
        // Only a real change plays a sound and refreshes. The click is consumed either way,
        // because the branch returns true.
        if (settings.mapZoom != 0) {
            clickSound();
            settings.mapZoom = 0;
            refreshZoomButtons();
            // Only the switch to half scale clamps the scroll here.
            clampMapScroll(*theApp);
        }
        return true;
    }
    if (pressed(bar.fullScaleButton)) {
        if (settings.mapZoom != 1) {
            clickSound();
            settings.mapZoom = 1;
            refreshZoomButtons();
        }
        return true;
    }
    // 48 full-scale pixels a step at either scale.
    const int32_t step = view.fullScale ? 48 : 24;
    // The scroll values are in the view's scaled pixels, as are the bounds below.
    int32_t sx = view.scrollX, sy = view.scrollY;
    if (pressed(bar.scrollUpButton)) {
        clickSound();
        // At the top edge the click only sounds. Otherwise the move is cut at 0.
        if (sy > 0) storeView(view, sx, std::max(sy - step, 0));
        return true;
    }
    if (pressed(bar.scrollDownButton)) {
        clickSound();
        // Example: map height 1000, view 480, scroll 500. Since 980 < 1000, the scroll becomes
        // min(548, 520) = 520. The outer max keeps a map shorter than the view at 0.
        if (sy + view.height < view.mapHeight) storeView(view, sx, std::max(std::min(sy + step, view.mapHeight - view.height), 0));
        return true;
    }
    if (pressed(bar.scrollLeftButton)) {
        clickSound();
        if (sx > 0) storeView(view, std::max(sx - step, 0), sy);
        return true;
    }
    if (pressed(bar.scrollRightButton)) {
        clickSound();
        if (sx + view.width < view.mapWidth) storeView(view, std::max(std::min(sx + step, view.mapWidth - view.width), 0), sy);
        return true;
    }
    return false;
}

bool CampaignMapScene::updateMapDrag(const MapViewGeometry& view) {
    const bool inside = mouseX >= 0 && mouseX < view.width && mouseY >= 40 && mouseY < 40 + view.height;
    if (!inside) {
        if (mapDragging) {
            setCursor(theApp->arrowCursor);
            mapDragging = 0;
        }
        return false;
    }
    if (rightPressEdge() || (!mapDragging && rightHeld)) {
        setCursor(theApp->handCursor);
        mapDragging = 1;
    }
    // Moving the pointer right lowers the scroll, so the map appears to move with the pointer.
    if (rightHeld && pointerMoved()) {
        // The map follows the pointer.
        const int32_t sx = view.scrollX - (mouseX - previousMouseX);
        const int32_t sy = view.scrollY - (mouseY - previousMouseY);
        storeView(view, clampCorner(sx, view.width, view.mapWidth), clampCorner(sy, view.height, view.mapHeight));
    }
    if (rightReleaseEdge()) {
        setCursor(theApp->arrowCursor);
        mapDragging = 0;
        // The release frame returns false, so the same frame still goes on to the unit hit test
        // and may click a unit.
        return false;
    }
    // While a drag lasts, the mouse stays claimed even on frames when the pointer has not moved.
    return mapDragging != 0;
}

void CampaignMapScene::collectUnitCandidates(const MapViewGeometry& view) {
    // The list is rebuilt every frame, so it only ever holds what is under the pointer now.
    unitCandidates.clear();
    const bool debug = theApp->debugMode != 0;
    // A unit counts only when its scaled position is inside the view. The pointer must then fall
    // in the 64-pixel square centred on the unit's screen point.
    auto under = [&](int32_t x, int32_t y) {
        const int32_t px = view.scaled(x), py = view.scaled(y);
        if (!view.inView(px, py)) return false;
        const int32_t left = view.screenX(px) - kIconSide / 2, top = view.screenY(py) - kIconSide / 2;
        return mouseX >= left && mouseX < left + kIconSide && mouseY >= top && mouseY < top + kIconSide;
    };
    // The push order (side 0 then side 1; bases, then fleets, then air groups) is the order
    // actOnCandidates reads, which decides which unit wins the hover.
    for (int side = 0; side < kSideCount; ++side) {
        for (int i = 0; i < kBasesPerSide; ++i) {
            const Base& b = bases[side][i];
            if (b.active && under(b.x, b.y)) unitCandidates.push_back({static_cast<int16_t>(side), kKindBase, static_cast<int16_t>(i)});
        }
        for (int i = 0; i < kFleetsPerSide; ++i) {
            const Fleet& f = fleets[side][i];
            // Side 1 fleets and air groups need an information level above 0 unless debug mode is
            // on. Bases of both sides are always taken.
            if (!f.active || (side == 1 && f.informationLevel <= 0 && !debug)) continue;
            if (under(f.position.x, f.position.y)) unitCandidates.push_back({static_cast<int16_t>(side), kKindFleet, static_cast<int16_t>(i)});
        }
        for (int i = 0; i < kAirGroupsPerSide; ++i) {
            const AirGroup& g = airGroups[side][i];
            // Air groups below status 6 are never candidates.
            if (!g.active || g.status < 6 || (side == 1 && g.informationLevel <= 0 && !debug)) continue;
            if (under(g.position.x, g.position.y))
                unitCandidates.push_back({static_cast<int16_t>(side), kKindAirGroup, static_cast<int16_t>(i)});
        }
    }
}

void CampaignMapScene::actOnCandidates(bool click) {
    // Side 1 bases are dropped only on a click with several candidates. A lone side 1 base stays,
    // and openUnitMenu then returns without opening anything.
    if (unitCandidates.size() > 1 && click)
        std::erase_if(unitCandidates, [](const UnitRef& u) { return u.side == 1 && u.kind == kKindBase; });
    if (unitCandidates.empty()) return;
    if (click) {
        // A single unit opens its command menu directly. Several units open the list at the
        // pointer.
        if (unitCandidates.size() == 1) {
            openUnitMenu(unitCandidates.front());
        } else {
            unitList.listX = mouseX;
            unitList.listY = mouseY;
            mapMode = kModeUnitList;
            buildUnitList(0);
        }
        return;
    }
    // Resting on several: the last found (side 1 before 0, air groups before fleets before bases).
    const UnitRef& u = unitCandidates.back();
    hoverUnitIndex = u.index;
    hoverUnitKind = u.kind;
    hoverUnitSide = u.side;
}

void CampaignMapScene::showHoverTooltip(const MapViewGeometry& view) {
    // Any field still at -1 means nothing is hovered this frame. Only the tooltip mode is left;
    // other modes are kept.
    if (hoverUnitIndex < 0 || hoverUnitKind < 0 || hoverUnitSide < 0) {
        if (mapMode == kModeHoverTooltip) mapMode = kModeFreeMap;
        return;
    }
    // The tooltip mode is entered only from the free map; other modes keep their own mode while
    // the tooltip still shows.
    if (mapMode == kModeFreeMap) mapMode = kModeHoverTooltip;
    // All three tooltips are hidden first, so only the hovered unit's kind is shown.
    fleetTooltip->hideTooltip();
    airGroupTooltip->hideTooltip();
    baseTooltip->hideTooltip();
    int32_t ux = 0, uy = 0;
    if (hoverUnitKind == kKindFleet) {
        const Fleet& f = fleets[hoverUnitSide][hoverUnitIndex];
        ux = f.position.x, uy = f.position.y;
    } else if (hoverUnitKind == kKindAirGroup) {
        const AirGroup& g = airGroups[hoverUnitSide][hoverUnitIndex];
        ux = g.position.x, uy = g.position.y;
    } else {
        const Base& b = bases[hoverUnitSide][hoverUnitIndex];
        ux = b.x, uy = b.y;
    }
    // placeTooltip gets the unit's screen centre, the same point the hit box is centred on.
    const TooltipPosition at =
        placeTooltip(hoverUnitKind, view.screenX(view.scaled(ux)), view.screenY(view.scaled(uy)), view.large);
    if (hoverUnitKind == kKindFleet) fleetTooltip->show(at.x, at.y, hoverUnitSide, hoverUnitIndex);
    else if (hoverUnitKind == kKindAirGroup) airGroupTooltip->show(at.x, at.y, hoverUnitSide, hoverUnitIndex);
    else baseTooltip->show(at.x, at.y, hoverUnitSide, hoverUnitIndex);
}
