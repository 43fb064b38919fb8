// The map's second scene pass, the frame around the view (bars, date, clock, weather, minimap,
// buttons), the overlay of the mode and the full-screen windows; and the drawing operations
// other windows call: the minimap, the unit list's frame and the help strip.
#include <algorithm>

#include "app/application.h"
#include "app/graphics_device.h"
#include "app/sprite_sheet.h"
#include "app/system_message_box.h"
#include "battle/engagement_sequence.h"
#include "campaign/campaign_map_scene.h"
#include "campaign/weather_and_repairs.h"

#include "panels/air_group_armament_panel.h"
#include "panels/air_group_info_panel.h"
#include "panels/air_group_reorganize_panel.h"
#include "panels/fleet_info_panel.h"
#include "panels/log_window.h"
#include "panels/map_tooltips.h"
#include "panels/message_window.h"
#include "screens/load_screen.h"
#include "screens/save_screen.h"
#include "screens/victory_conditions_screen.h"
#include "state/game_state.h"
#include "state/map_state.h"

namespace {

constexpr int kMiniMapSide = 160;

// Digit d of the date's numeral cells (10 the sign for ten) or of the clock's.
void drawDateCell(int x, int y, int cell) {
    // Date cells come from the top row of the number sheet and clock digits from the row at y 24.
    // Each cell is 16 by 24 and picked 16 pixels apart.
    if (SpriteSheet* s = theApp->numberSheet1.get()) s->drawSprite(x, y, 16 * cell, 0, 16, 24);
}
void drawClockDigit(int x, int y, int digit) {
    if (SpriteSheet* s = theApp->numberSheet1.get()) s->drawSprite(x, y, 16 * digit, 24, 16, 24);
}

}  // namespace

// Returns false when the window of the mode has not been built. The caller then presents the frame
// as it stands.
bool CampaignMapScene::drawFullScreenMode(MapFullScreen window) {
    switch (window) {
    case MapFullScreen::VictoryConditions:
        if (!victoryConditions) return false;
        victoryConditions->draw();
        return true;
    case MapFullScreen::MessageLog:
        if (!logWindow) return false;
        logWindow->draw();
        return true;
    case MapFullScreen::Save:
        if (!saveScreen) return false;
        saveScreen->draw();
        return true;
    case MapFullScreen::Load:
        if (!loadScreen) return false;
        loadScreen->draw();
        return true;
    case MapFullScreen::FleetInfoPanel:
        if (!fleetInfoPanel) return false;
        fleetInfoPanel->draw();
        return true;
    case MapFullScreen::ReorganizePanel:
        if (!airGroupReorganizePanel) return false;
        airGroupReorganizePanel->draw();
        return true;
    case MapFullScreen::ArmamentPanel:
        if (!airGroupArmamentPanel) return false;
        airGroupArmamentPanel->draw();
        return true;
    case MapFullScreen::AirGroupInfoPanel:
        if (!airGroupInfoPanel) return false;
        airGroupInfoPanel->draw();
        return true;
    case MapFullScreen::EngagementSequence:
        if (!engagementSequence) return false;
        engagementSequence->draw();
        return true;
    default: return false;  // mode 13 and the windows not built yet
    }
}

void CampaignMapScene::drawDate(int32_t x) {
    // The year is shown as two digits past 1900: 1942 gives cells 4 and 2.
    const int year = (gameTime.year - 1900) % 100;
    drawDateCell(544 + x, 4, year / 10);
    drawDateCell(560 + x, 4, year % 10);
    const int month = gameTime.month;
    // Months 1 to 10 use a single cell, so 10 uses the ten sign. For 11 and 12 the ten sign goes
    // first, then cell 1 or 2.
    if (month >= 1 && month <= 10) {
        drawDateCell(616 + x, 4, month);
    } else if (month == 11 || month == 12) {
        drawDateCell(600 + x, 4, 10);
        drawDateCell(616 + x, 4, month - 10);
    }
    const int day = gameTime.day;
    // Days take one to three cells ending at x 688. Day 20 gives 2 and the ten sign, day 15 gives
    // the ten sign and 5, and day 24 gives 2, the ten sign and 4. A day outside 1 to 31 draws
    // nothing.
    if (day >= 1 && day <= 10) {
        drawDateCell(688 + x, 4, day);
    } else if (day == 20 || day == 30) {
        drawDateCell(672 + x, 4, day / 10);
        drawDateCell(688 + x, 4, 10);
    } else if (day >= 11 && day <= 19) {
        drawDateCell(672 + x, 4, 10);
        drawDateCell(688 + x, 4, day - 10);
    } else if ((day >= 21 && day <= 29) || day == 31) {
        drawDateCell(656 + x, 4, day / 10);
        drawDateCell(672 + x, 4, 10);
        drawDateCell(688 + x, 4, day % 10);
    }
    // The hour and minute are clamped to 0 to 99, so each fits in two digits.
    const int hour = std::clamp<int>(gameTime.hour, 0, 99), minute = std::clamp<int>(gameTime.minute, 0, 99);
    drawClockDigit(728 + x, 4, hour / 10);
    drawClockDigit(744 + x, 4, hour % 10);
    drawClockDigit(776 + x, 4, minute / 10);
    drawClockDigit(792 + x, 4, minute % 10);
}

void CampaignMapScene::drawFramePass(const MapViewGeometry& view) {
    theGraphics->beginScene();
    theGraphics->setFrameRenderStates();
    theGraphics->beginSprite();
    // In the large view, X and Y push the right-hand and bottom parts of the frame out by 256.
    const int32_t X = 256 * view.large, Y = 256 * view.large;
    const int32_t clientWidth = 896 + X;
    if (SpriteSheet* main = sheets.mainSheet.get()) {
        // The tile counts round up to cover the client width. A width of 896 needs 28 bars and 112
        // edge cells, and 1152 needs 36 and 144.
        const int32_t bars = (clientWidth + 31) / 32, edges = (clientWidth + 7) / 8;
        main->drawSpriteTiled(0, 0, bars, 1, 0, 0, 32, 40);
        main->drawSpriteTiled(0, 40, edges, 1, 0, 40, 8, 8);
        main->drawSprite(80, 0, 0, 48, 352, 32);
        // The stage name's row moves down 24 pixels for each stage past the first. A stage number
        // of 0 or less draws no name.
        if (scenarioRecord.stageNumber > 0 && sheets.stageNameSheet)
            sheets.stageNameSheet->drawSprite(96, 4, 0, 24 * (scenarioRecord.stageNumber - 1), 256, 24);
        main->drawSprite(432 + X, 0, 0, 80, 464, 32);
        drawDate(X);
        main->drawSprite(856 + X, 4, 24 * checkedWeather(weatherIndex), 520, 24, 24);
        main->drawSpriteTiled(0, 600 + Y, bars, 1, 32, 0, 32, 40);
        main->drawSpriteTiled(0, 592 + Y, edges, 1, 8, 40, 8, 8);
        main->drawSprite(8, 608 + Y, 0, 112, 144, 32);
        main->drawSprite(160, 608 + Y, 0, 488, 272, 32);
        for (int32_t x : {440, 592, 744}) main->drawSprite(x + X, 608 + Y, 0, 112, 144, 32);
        // The overview picture goes first, then the unit marks and the view outline from
        // drawMiniMap on top of it.
        if (mapImages.overviewSheet) mapImages.overviewSheet->drawSprite(712 + X, 40, 0, 0, 176, 176);
        drawMiniMap(712 + X, 40);
        main->drawSprite(760 + X, 568 + Y, 112 * (theApp->settings.mapZoom == 1 ? 1 : 0), 344, 112, 24);
    }
    // The buttons are drawn last in the pass, over the bars, whether or not the main sheet exists.
    for (Button* b : {&bar.systemMenuButton, &bar.clockButton, &bar.routeToggleButton, &bar.searchRangeToggleButton,
                      &bar.halfScaleButton, &bar.fullScaleButton, &bar.speedButtons[0], &bar.speedButtons[1],
                      &bar.speedButtons[2], &bar.scrollUpButton, &bar.scrollDownButton, &bar.scrollLeftButton,
                      &bar.scrollRightButton})
        b->draw(true);
    theGraphics->endSprite();
    theGraphics->endScene();
}

void CampaignMapScene::drawMiniMap(int32_t x, int32_t y) {
    SpriteSheet* main = sheets.mainSheet.get();
    if (!main) return;
    const MapViewGeometry view = currentMapView();
    // A map under 160 pixels still gets one minimap pixel per map pixel.
    const int32_t fx = std::max(view.mapWidth / kMiniMapSide, 1), fy = std::max(view.mapHeight / kMiniMapSide, 1);
    const int32_t areaX = x + 8, areaY = y + 8;
    auto mark = [&](int32_t mapX, int32_t mapY, int sourceX) {
        // Each mark is 3 by 3 and centred on the unit, inside an area inset 8 pixels from the
        // minimap's corner.
        main->drawSprite(areaX + view.scaled(mapX) / fx - 1, areaY + view.scaled(mapY) / fy - 1, sourceX, 344, 3, 3);
    };
    auto onMap = [&](int32_t mapX, int32_t mapY) {
        const int32_t px = view.scaled(mapX), py = view.scaled(mapY);
        return px >= 0 && px < view.mapWidth && py >= 0 && py < view.mapHeight;
    };
    // Bases of both sides are marked without a position check. Fleets and air groups must lie on
    // the map, and side 1's also need an information level above 0.
    for (int side = 0; side < kSideCount; ++side) {
        for (int i = 0; i < kBasesPerSide; ++i)
            if (bases[side][i].active) mark(bases[side][i].x, bases[side][i].y, 236);
        for (int i = 0; i < kFleetsPerSide; ++i) {
            const Fleet& f = fleets[side][i];
            if (f.active && (side == 0 || f.informationLevel > 0) && onMap(f.position.x, f.position.y))
                mark(f.position.x, f.position.y, side == 0 ? 224 : 230);
        }
        for (int i = 0; i < kAirGroupsPerSide; ++i) {
            const AirGroup& g = airGroups[side][i];
            if (g.active && g.status >= 6 && (side == 0 || g.informationLevel > 0) && onMap(g.position.x, g.position.y))
                mark(g.position.x, g.position.y, side == 0 ? 227 : 233);
        }
    }
    // The view's outline, kept inside the minimap when the view is wider than the map.
    const int32_t last = kMiniMapSide - 1;
    // At scroll 0 with a view 896 wide and a ratio of 12, the outline runs from 0 to 73. Every
    // edge is clamped to 159.
    const int32_t left = std::clamp(view.scrollX / fx, 0, last), top = std::clamp(view.scrollY / fy, 0, last);
    const int32_t right = std::clamp((view.scrollX + view.width) / fx - 1, left, last);
    const int32_t bottom = std::clamp((view.scrollY + view.height) / fy - 1, top, last);
    // Edge and corner pixels are read from fixed cells, starting 296 pixels down in the main
    // sheet.
    auto pixel = [&](int32_t px, int32_t py, int sourceX, int sourceY) { main->drawSprite(areaX + px, areaY + py, sourceX, 296 + sourceY, 1, 1); };
    for (int32_t px = left + 1; px < right; ++px) {
        pixel(px, top, 40, 0);
        pixel(px, bottom, 40, 47);
    }
    for (int32_t py = top + 1; py < bottom; ++py) {
        pixel(left, py, 0, 24);
        pixel(right, py, 79, 24);
    }
    pixel(left, top, 0, 0);
    pixel(right, top, 79, 0);
    pixel(left, bottom, 0, 47);
    pixel(right, bottom, 79, 47);
}

void CampaignMapScene::drawUnitListFrame(int32_t x, int32_t y) {
    if (SpriteSheet* s = theApp->dialogSheet.get()) {
        // Each row is a 16-pixel left cell, 20 middle cells and a right cell, 352 pixels wide in
        // all. With 14 middle rows the frame is 256 tall.
        auto row = [&](int32_t rowY, int left, int middle, int right) {
            s->drawSprite(x, rowY, left, 0, 16, 16);
            for (int i = 0; i < 20; ++i) s->drawSprite(x + 16 + 16 * i, rowY, middle, 0, 16, 16);
            s->drawSprite(x + 336, rowY, right, 0, 16, 16);
        };
        row(y, 0, 16, 32);
        for (int r = 1; r <= 14; ++r) row(y + 16 * r, 48, 64, 80);
        row(y + 240, 96, 112, 128);
    }
    // The list's buttons and rows are drawn even when the dialog sheet is missing.
    for (Button& b : unitList.unitListButtons) b.draw(true);
    for (Button& b : unitList.unitListRows) b.draw(true);
}

void CampaignMapScene::drawHelpStrip(int32_t caption) {
    SpriteSheet* flt = sheets.helpStripSheets[0].get();
    SpriteSheet* air = sheets.helpStripSheets[1].get();
    // The base strip always comes first. Captions 183 to 189 overlay rows 1 to 7 of the first
    // sheet: caption 185 reads y 84. Captions 190 to 196 overlay rows 0 to 6 of the second sheet.
    if (flt) flt->drawSprite(192, 2, 0, 0, 512, 28);
    if (caption >= 183 && caption <= 189 && flt) flt->drawSprite(192, 2, 0, 28 * (caption - 182), 512, 28);
    if (caption >= 190 && caption <= 196 && air) air->drawSprite(192, 2, 0, 28 * (caption - 190), 512, 28);
}

void CampaignMapScene::drawModeOverlay() {
    switch (mapModeInfo(mapMode).overlay) {
    case MapOverlay::SystemMenu: drawSystemMenu(); break;
    case MapOverlay::SystemMenuAndMessageBox:
        drawSystemMenu();
        drawMessageBox();
        break;
    case MapOverlay::Tooltip:
        // A frame that ended early keeps mode 7 without a hovered unit: no tooltip then.
        if (hoverUnitIndex < 0 || hoverUnitSide < 0) break;
        if (hoverUnitKind == kKindFleet) fleetTooltip->draw();
        else if (hoverUnitKind == kKindAirGroup) airGroupTooltip->draw();
        else if (hoverUnitKind == kKindBase) baseTooltip->draw();
        break;
    case MapOverlay::UnitList: drawUnitList(); break;
    case MapOverlay::Menu: drawCommandMenu(); break;
    case MapOverlay::SearchOrder: drawSearchOrder(); break;
    case MapOverlay::RouteHint: drawRouteHint(); break;
    case MapOverlay::MessageWindow:
        if (messageWindow) messageWindow->draw();
        break;
    default: break;
    }
}
