// The map's draw step and its first scene pass: map blocks, the player's routes, trails and
// waypoints, unit icons, night shading, the search-range overlay and the hover or selection
// mark. The bars and overlays are in map_draw_frame.cpp.
#include <algorithm>

#include "app/application.h"
#include "app/drawing_helpers.h"
#include "app/graphics_device.h"
#include "app/sprite_sheet.h"
#include "campaign/campaign_map_scene.h"
#include "state/game_clock.h"
#include "state/game_state.h"
#include "state/map_state.h"
#include "state/unit_queries.h"

namespace {

constexpr int kBlock = 1024;
constexpr int kIconSide = 64;

// Folds any heading, negative ones included, into 16 sectors: -1 gives 15 and 17 gives 1.
int headingSector(int heading) { return ((heading % 16) + 16) % 16; }

// Night shading uses the music helper's result for the hour, dawn and dusk, not isNight, so it is
// worked out each frame.
bool isNightHour() { return timeOfDayMusic(gameTime.hour, scenarioRecord.dawnHour, scenarioRecord.duskHour) == 3; }

// Route colours index the four-entry table in drawRouteLine. Fleets use only entries 0 and 2, and
// air groups use entries 0 to 2 by mission.
int fleetRouteColour(const Fleet& f) { return f.order == 1 || f.order == 2 ? 2 : 0; }
int airGroupRouteColour(const AirGroup& g) { return g.mission == 0 ? 0 : g.mission == 1 ? 2 : 1; }

// Limits the route nodes drawn to the capacity and never more than 10. A length of 14 with a
// capacity of 12 draws 10 nodes, and a negative length draws none.
int routePoints(int length, int capacity) { return std::clamp(length, 0, std::min(capacity, 10)); }

// A nation outside 0 to 2 gives no sheet, and the caller then skips that unit.
SpriteSheet* nationSheet(const std::unique_ptr<SpriteSheet> (&sheets)[3], int nation) {
    return nation >= 0 && nation < 3 ? sheets[nation].get() : nullptr;
}

}  // namespace

// A full-screen mode replaces the whole map draw. Otherwise the map pass, the optional
// route-setting layer, the frame pass and the mode overlay all go into the same frame, followed by
// a single present.
void CampaignMapScene::draw() {
    if (!theGraphics) return;
    emptyHook();
    const MapModeInfo& mode = mapModeInfo(mapMode);
    if (mode.fullScreen != MapFullScreen::None) {
        if (!drawFullScreenMode(mode.fullScreen)) {
            // A window that is not there: the frame is presented as it stands.
            theGraphics->beginScene();
            theGraphics->endScene();
            theGraphics->present();
        }
        return;
    }
    // The view is read once and handed to both passes, so they agree on scroll and scale.
    const MapViewGeometry view = currentMapView();
    drawMapPass(view);
    if (mode.routeLayer) drawRouteSetting();
    drawFramePass(view);
    drawModeOverlay();
    theGraphics->present();
}

void CampaignMapScene::drawMapPass(const MapViewGeometry& view) {
    // Sprite batching is split around the route drawing, because the route lines are drawn between
    // endSprite and beginSprite.
    theGraphics->beginScene();
    theGraphics->setFrameRenderStates();
    theGraphics->beginSprite();
    drawMapBlocks(view);
    theGraphics->endSprite();

    drawOwnRoutes();
    if (mapModeInfo(mapMode).searchPreview) drawPlannedSearchRoutes();

    theGraphics->beginSprite();
    drawWaypoints(view);
    drawUnitIcons(view);
    // The night shade goes over the waypoints and icons, while the unit mark drawn after it stays
    // unshaded.
    drawNightShade(view);
    // The search ranges set up their own sprite batches and stencil states, so the current batch
    // is closed before them and reopened after.
    if (theApp->settings.showSearchRanges) {
        theGraphics->endSprite();
        drawSearchRanges();
        theGraphics->beginSprite();
    }
    drawUnitMark(view);
    theGraphics->endSprite();
    theGraphics->endScene();
}

void CampaignMapScene::drawMapBlocks(const MapViewGeometry& view) {
    // The block images, the layout and the block count are all taken from the same scale, and the
    // count is clamped to the image table's capacity.
    const int tilesPerRow = view.fullScale ? scenarioRecord.fullScaleTilesPerRow : scenarioRecord.halfScaleTilesPerRow;
    const int capacity = view.fullScale ? MapImages::kFullScaleBlocks : MapImages::kHalfScaleBlocks;
    const int count = std::clamp<int>(view.fullScale ? scenarioRecord.fullScaleTileCount : scenarioRecord.halfScaleTileCount, 0, capacity);
    const auto* blocks = view.fullScale ? mapImages.fullScaleBlocks.data() : mapImages.halfScaleBlocks.data();

    // Where the view reaches past the map (a map smaller than the view), the view is blacked
    // out so that nothing of an earlier frame stays there; only the blocks that exist are drawn.
    const int32_t mapRight = std::max(view.mapWidth - view.scrollX, 0);
    const int32_t mapBottom = std::max(view.mapHeight - view.scrollY, 0);
    // Alpha blending is turned off so the shade picture covers opaquely. The batch is ended and
    // restarted around that change, and the saved states come back before the blocks are drawn.
    // Screen y is offset by 40, the height of the top bar drawn in the frame pass.
    if ((mapRight < view.width || mapBottom < view.height) && sheets.shadeSheet) {
        plat::RenderStates& states = theGraphics->renderStates();
        const plat::RenderStates saved = states;
        theGraphics->endSprite();
        states.alphaBlend = false;
        theGraphics->beginSprite();
        for (int32_t y = 0; y < view.height; y += 512)
            for (int32_t x = 0; x < view.width; x += 512)
                if (x + 512 > mapRight || y + 512 > mapBottom) sheets.shadeSheet->drawSprite(x, 40 + y, 0, 0, 512, 512);
        theGraphics->endSprite();
        states = saved;
        theGraphics->beginSprite();
    }
    // Without a layout no block is drawn, and only the shading above remains.
    if (tilesPerRow <= 0) return;

    const int32_t sx = std::max(view.scrollX, 0), sy = std::max(view.scrollY, 0);
    const int firstColumn = sx / kBlock, firstRow = sy / kBlock;
    int32_t drawnHeight = 0;
    // Walks the view in strips. The first row and column start inside their block at the scroll
    // offset, and later ones start at 0. With scrollX 1500 and a view 896 wide, column 1 gives a
    // strip of 548 from x 476, then column 2 gives 348.
    for (int row = firstRow; drawnHeight < view.height; ++row) {
        const int32_t sourceY = row == firstRow ? sy % kBlock : 0;
        const int32_t stripHeight = std::min(view.height - drawnHeight, kBlock - sourceY);
        int32_t drawnWidth = 0;
        for (int column = firstColumn; drawnWidth < view.width; ++column) {
            const int32_t sourceX = column == firstColumn ? sx % kBlock : 0;
            const int32_t stripWidth = std::min(view.width - drawnWidth, kBlock - sourceX);
            const int index = row * tilesPerRow + column;
            // A column past the row's width, an index past the count or an unloaded block draws
            // nothing, but its strip still advances the position.
            if (column < tilesPerRow && index < count && blocks[index])
                blocks[index]->drawSprite(drawnWidth, 40 + drawnHeight, sourceX, sourceY, stripWidth, stripHeight);
            drawnWidth += stripWidth;
        }
        drawnHeight += stripHeight;
    }
}

void CampaignMapScene::drawRouteLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int alphaRow, int colour) {
    static constexpr uint32_t kColours[4] = {0xFF00FFFFu, 0xFF00FF00u, 0xFFFF0000u, 0xFFFFFF00u};
    // The colour is clamped into the table. Alpha row 1 keeps the colour bits and sets the alpha
    // byte to 0x40, and the trails use it. Row 0 keeps the table's alpha.
    uint32_t argb = kColours[std::clamp(colour, 0, 3)];
    if (alphaRow == 1) argb = (argb & 0x00FFFFFFu) | 0x40000000u;
    // The end points are map coordinates. They are scaled and shifted by the view, which is read
    // again on every call.
    const MapViewGeometry view = currentMapView();
    theGraphics->drawLine(static_cast<float>(view.screenX(view.scaled(x0))), static_cast<float>(view.screenY(view.scaled(y0))),
                          static_cast<float>(view.screenX(view.scaled(x1))), static_cast<float>(view.screenY(view.scaled(y1))), 0,
                          argb);
}

void CampaignMapScene::drawOwnRoutes() {
    // Only side 0's units are drawn here. Planned legs are drawn always, and trails only when the
    // route display is on.
    const bool trails = theApp->settings.showRoutes != 0;
    // Fleets show the last eight hours of their trails, air groups the last two.
    const MinutesWindow fleetWindow(gameTime, 480), airGroupWindow(gameTime, 120);
    // A trail segment is drawn when its first node arrived inside the window. Its second node's
    // time is not checked.
    auto drawTrail = [&](const std::vector<RouteNode>& trail, const MinutesWindow& window, int colour) {
        for (size_t k = 0; k + 1 < trail.size(); ++k)
            if (window.contains(trail[k].arrival))
                drawRouteLine(trail[k].point.x, trail[k].point.y, trail[k + 1].point.x, trail[k + 1].point.y, 1, colour);
    };
    for (int i = 0; i < kFleetsPerSide; ++i) {
        const Fleet& f = fleets[0][i];
        if (!f.active || f.order == -1) continue;
        const int colour = fleetRouteColour(f);
        const int n = routePoints(f.routeLength, kFleetRouteNodes);
        for (int k = 1; k < n; ++k)
            drawRouteLine(f.route[k - 1].point.x, f.route[k - 1].point.y, f.route[k].point.x, f.route[k].point.y, 0, colour);
        if (const std::vector<RouteNode>* trail = fleetTrailAt(0, i); trail && trails) drawTrail(*trail, fleetWindow, colour);
    }
    for (int i = 0; i < kAirGroupsPerSide; ++i) {
        const AirGroup& g = airGroups[0][i];
        if (!g.active || g.status < 6) continue;
        const int colour = airGroupRouteColour(g);
        const int n = routePoints(g.routeLength, kAirGroupRouteNodes);
        for (int k = 1; k < n; ++k)
            drawRouteLine(g.route[k - 1].point.x, g.route[k - 1].point.y, g.route[k].point.x, g.route[k].point.y, 0, colour);
        if (const std::vector<RouteNode>* trail = airGroupTrailAt(0, i); trail && trails) drawTrail(*trail, airGroupWindow, colour);
    }
}

// Node 0 is the unit's own position and gets nothing. Every later node gets a label with its
// arrival hour and minute.
void CampaignMapScene::drawWaypoints(const MapViewGeometry& view) {
    SpriteSheet* labels = theApp->buttonSheet.get();
    auto drawRoute = [&](const RouteNode* route, int n, int colour) {
        for (int k = 1; k < n; ++k) {
            const int32_t x = view.screenX(view.scaled(route[k].point.x));
            const int32_t y = view.screenY(view.scaled(route[k].point.y));
            // Each node but the last also gets a marker. Its source column moves 16 pixels per
            // route colour, so colour 2 reads from x 40.
            if (k < n - 1 && sheets.waypointSheet) sheets.waypointSheet->drawSprite(x - 4, y - 4, 8 + 16 * colour, 80, 8, 8);
            const int32_t lx = x - 20, ly = y - 18;
            if (labels) labels->drawSprite(lx, ly, 0, 164, 48, 16);
            drawNumber(2, lx + 4, ly, route[k].arrival.hour, 2, true);
            drawTimeColon(lx + 20, ly);
            drawNumber(2, lx + 28, ly, route[k].arrival.minute, 2, true);
        }
    };
    for (int i = 0; i < kFleetsPerSide; ++i) {
        const Fleet& f = fleets[0][i];
        if (f.active && f.order != -1) drawRoute(f.route, routePoints(f.routeLength, kFleetRouteNodes), fleetRouteColour(f));
    }
    for (int i = 0; i < kAirGroupsPerSide; ++i) {
        const AirGroup& g = airGroups[0][i];
        if (g.active && g.status >= 6) drawRoute(g.route, routePoints(g.routeLength, kAirGroupRouteNodes), airGroupRouteColour(g));
    }
}

// Bases of both sides are always drawn. Side 1's fleets and air groups are drawn only while known,
// or in debug mode. Each icon is centred on its unit.
void CampaignMapScene::drawUnitIcons(const MapViewGeometry& view) {
    const bool debug = theApp->debugMode != 0;
    auto place = [&](int32_t x, int32_t y, int32_t& sx, int32_t& sy) {
        const int32_t px = view.scaled(x), py = view.scaled(y);
        if (!view.inView(px, py)) return false;
        sx = view.screenX(px) - kIconSide / 2;
        sy = view.screenY(py) - kIconSide / 2;
        return true;
    };
    int32_t x = 0, y = 0;
    if (SpriteSheet* sheet = sheets.baseIconSheet.get())
        for (int side = 0; side < kSideCount; ++side)
            for (int i = 0; i < kBasesPerSide; ++i) {
                const Base& b = bases[side][i];
                if (!b.active || !place(b.x, b.y, x, y)) continue;
                const int nation = b.nation;
                // Nation 1 reads the cell at x 64 and nation 2 the cell at y 64. Any other nation
                // uses the corner cell. A damage of 4 or more adds the cell at 64,64 on top.
                sheet->drawSprite(x, y, nation == 1 ? 64 : 0, nation == 2 ? 64 : 0, kIconSide, kIconSide);
                if (b.damage >= 4) sheet->drawSprite(x, y, 64, 64, kIconSide, kIconSide);
            }
    for (int side = 0; side < kSideCount; ++side)
        for (int i = 0; i < kFleetsPerSide; ++i) {
            const Fleet& f = fleets[side][i];
            if (!f.active || (side == 1 && f.informationLevel == 0 && !debug)) continue;
            SpriteSheet* sheet = nationSheet(sheets.shipIconSheets, f.nation);
            if (!sheet || !place(f.position.x, f.position.y, x, y)) continue;
            const int h = headingSector(f.position.heading);
            // The sector's low three bits pick the column, and its high bit picks one of two rows
            // inside the icon type's 128-pixel band. Sector 11 reads x 192 and y 128 × type + 64.
            sheet->drawSprite(x, y, 64 * (h % 8), 128 * f.iconType + 64 * (h / 8), kIconSide, kIconSide);
        }
    for (int side = 0; side < kSideCount; ++side)
        for (int i = 0; i < kAirGroupsPerSide; ++i) {
            const AirGroup& g = airGroups[side][i];
            if (!g.active || g.status < 6 || (side == 1 && g.informationLevel == 0 && !debug)) continue;
            SpriteSheet* sheet = nationSheet(sheets.airIconSheets, g.nation);
            if (!sheet || !place(g.position.x, g.position.y, x, y)) continue;
            const int h = headingSector(g.position.heading);
            // Air groups lay out their icons in the same way, with bands chosen by role.
            sheet->drawSprite(x, y, 64 * (h % 8), 128 * g.role + 64 * (h / 8), kIconSide, kIconSide);
        }
}

void CampaignMapScene::drawNightShade(const MapViewGeometry& view) {
    if (!isNightHour() || !sheets.nightSheet) return;
    // Tiles the night picture in 8-pixel cells over the client area. That makes 112 by 80 cells,
    // or 144 by 112 when large is 1.
    const int columns = (896 + 256 * view.large) / 8, rows = (640 + 256 * view.large) / 8;
    sheets.nightSheet->drawSpriteTiled(0, 0, columns, rows, 0, 0, 8, 8);
}

// Works in two passes. The first marks the stencil under every side-0 range circle, and the second
// draws the shade picture only where no circle marked it. Both restore the saved render states
// when they end.
void CampaignMapScene::drawSearchRanges() {
    if (!sheets.circleSheet || !sheets.shadeSheet) return;
    const MapViewGeometry view = currentMapView();
    const MasterTables master = theApp->masterTables();
    plat::RenderStates& states = theGraphics->renderStates();
    const plat::RenderStates saved = states;

    // Stencil pass: 1 wherever an own unit's circle is opaque, nothing drawn.
    theGraphics->beginSprite();
    theGraphics->clearStencil(0);
    states.stencilTest = true;
    states.stencilMask = 0xFF;
    states.stencilRef = 1;
    states.stencilFunc = plat::CompareFunc::Always;
    states.stencilPass = plat::StencilOp::Replace;
    states.colorWrite = false;
    states.alphaBlend = false;
    states.alphaTest = true;
    states.alphaRef = 1;
    states.alphaFunc = plat::CompareFunc::Greater;
    // Full scale doubles a circle's radius on screen. The 200-pixel circle picture is scaled by
    // radius × k / 100 and shifted back by that radius to centre it. A range of 150 at full scale
    // scales by 3, giving a circle 600 across.
    const int32_t k = view.fullScale ? 2 : 1;
    auto circle = [&](int32_t x, int32_t y, int32_t r) {
        const int32_t px = view.scaled(x), py = view.scaled(y);
        // Circles whose centre lies more than the radius outside the view are skipped.
        if (px < view.scrollX - r || px >= view.scrollX + view.width + r || py < view.scrollY - r ||
            py >= view.scrollY + view.height + r)
            return;
        const float big = static_cast<float>(r * k);
        theGraphics->setSpriteTransform({big * 0.01f, big * 0.01f, static_cast<float>(px - view.scrollX) - big,
                                         static_cast<float>(40 + py - view.scrollY) - big});
        sheets.circleSheet->drawSprite(0, 0, 0, 0, 200, 200);
    };
    for (int i = 0; i < kBasesPerSide; ++i)
        if (bases[0][i].active) circle(bases[0][i].x, bases[0][i].y, baseSearchRange(0, i));
    for (int i = 0; i < kFleetsPerSide; ++i)
        if (fleets[0][i].active) circle(fleets[0][i].position.x, fleets[0][i].position.y, fleetSearchRange(master, 0, i));
    for (int i = 0; i < kAirGroupsPerSide; ++i)
        if (airGroups[0][i].active && airGroups[0][i].status >= 6)
            circle(airGroups[0][i].position.x, airGroups[0][i].position.y, airGroupSearchRange(master, 0, i));
    // The transform is reset so the sprites drawn after this are not scaled.
    theGraphics->setSpriteTransform({});
    theGraphics->endSprite();
    states = saved;

    // Shade pass: the shade picture wherever the stencil stayed 0.
    theGraphics->beginSprite();
    states.stencilTest = true;
    states.stencilMask = 0xFF;
    states.stencilFunc = plat::CompareFunc::Equal;
    states.stencilRef = 0;
    states.stencilPass = plat::StencilOp::Keep;
    states.alphaBlend = true;
    // The shade covers a fixed 1536 by 1024 area from the screen origin, whatever the view's size.
    for (int y = 0; y < 1024; y += 512)
        for (int x = 0; x < 1536; x += 512) sheets.shadeSheet->drawSprite(x, y, 0, 0, 512, 512);
    theGraphics->endSprite();
    states = saved;
    // The stencil is cleared again, so later passes start from 0.
    theGraphics->clearStencil(0);
}

void CampaignMapScene::drawUnitMark(const MapViewGeometry& view) {
    SpriteSheet* sheet = sheets.selectionSheet.get();
    if (!sheet) return;
    // A reference counts as valid when its kind, side and index fit the tables. Whether the unit
    // is active is not checked.
    auto position = [](int32_t kind, int32_t side, int32_t index, int32_t& x, int32_t& y) {
        if (!isValidSide(side) || index < 0) return false;
        if (kind == kKindFleet && index < kFleetsPerSide) {
            x = fleets[side][index].position.x, y = fleets[side][index].position.y;
        } else if (kind == kKindAirGroup && index < kAirGroupsPerSide) {
            x = airGroups[side][index].position.x, y = airGroups[side][index].position.y;
        } else if (kind == kKindBase && index < kBasesPerSide) {
            x = bases[side][index].x, y = bases[side][index].y;
        } else {
            return false;
        }
        return true;
    };
    int32_t x = 0, y = 0;
    int sourceX = 0;
    // A hovered unit takes precedence and uses the mark at source x 0. If the hovered reference is
    // invalid, no mark is drawn even when a unit is selected. The selection uses the mark at x 64.
    if (hoverUnitIndex >= 0 && hoverUnitKind >= 0 && hoverUnitSide >= 0) {
        if (!position(hoverUnitKind, hoverUnitSide, hoverUnitIndex, x, y)) return;
    } else if (position(selectedUnitKind, selectedUnitSide, selectedUnitIndex, x, y)) {
        sourceX = 64;
    } else {
        return;
    }
    sheet->drawSprite(view.screenX(view.scaled(x)) - 32, view.screenY(view.scaled(y)) - 32, sourceX, 0, kIconSide, kIconSide);
}
