#pragma once
// The windows that show beside a fleet, air group or base while the pointer rests on it on the
// campaign map: name, speed, order, aircraft, ships or condition, attack and defence. Enemy
// fleets and groups that are not known well enough show hidden-figure marks in place of their
// figures. The map creates one of each, opens them on every entry, shows the one of the
// hovered unit's kind (placed by placeTooltip) and draws it over its own picture.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/screen_base.h"

// Below this information level an enemy unit's figures stay hidden; own units always have it.
constexpr int32_t kFullInformationLevel = 6;

// Window sizes by unit kind (fleet, air group, base).
struct TooltipSize {
    int32_t width, height;
};
extern const TooltipSize tooltipSizes[3];

struct TooltipPosition {
    int32_t x, y;
};
// Where the tooltip of a unit of `kind` goes when the unit's screen point is (unitX, unitY):
// beside the icon's right edge, or its left edge when the right side would leave the map view;
// level with the icon's top, raised to stay inside the view; never left of 0 or above the view.
TooltipPosition placeTooltip(int kind, int32_t unitX, int32_t unitY, int32_t largeWindow);

// What the three tooltips share: the unit shown and the window's pictures.
class MapTooltip : public ScreenBase {
public:
    explicit MapTooltip(Application* application);
    ~MapTooltip() override;

    // Nothing shows until the next show.
    void hideTooltip() {
        side = -1;
        index = -1;
    }

    int32_t side = -1;   // -1 while hidden
    int32_t index = -1;  // table index of the unit, -1 while hidden
    int32_t x = 0, y = 0;
    std::unique_ptr<SpriteSheet> frameSheets[2];  // by the unit's side
    SpriteSheet* digitSheet = nullptr;            // the application's Number00, borrowed
    std::unique_ptr<SpriteSheet> labelSheet;      // order, mission or condition labels

protected:
    // Loads frames PopWin<firstFrame> and PopWin<firstFrame + 1> and the label picture.
    void loadPictures(int firstFrame, const char* labelPicture);
    void place(int32_t atX, int32_t atY, int32_t unitSide, int32_t unitIndex);
    // Opens the window's scene and batch and draws the frame of its side.
    void beginWindow();
    // Ends the batch, writes the title and ends the scene.
    void endWindow(const std::string& title);
    // A figure in digit font 2 without leading zeros, or the hidden-figure mark when masked.
    void drawFigure(int32_t atX, int32_t atY, int64_t value, int digits, bool masked);
    void drawHiddenMark(int32_t atX, int32_t atY);
    // The speed, and for own units the order or mission label: row labelValue + 1 from source
    // x labelX (none when negative); enemies show the hidden mark in the label's place.
    void drawHeadRow(bool masked, int speed, int labelX, int labelValue);
    struct AttackDefence {
        int attack, defence;
    };
    // Against aircraft, ships, bases.
    using CombatFigures = std::array<AttackDefence, 3>;
    void drawCombatRows(int top, const CombatFigures& figures, bool masked);
};

class FleetTooltip : public MapTooltip {
public:
    explicit FleetTooltip(Application* application);
    void open();
    // The information level is the fleet's at this moment (own fleets: full).
    void show(int32_t atX, int32_t atY, int32_t unitSide, int32_t unitIndex);
    // Over the owner's picture, in a scene of its own; neither clears nor presents.
    void draw();

    int32_t informationLevel = 0;
};

class AirGroupTooltip : public MapTooltip {
public:
    explicit AirGroupTooltip(Application* application);
    void open();
    void show(int32_t atX, int32_t atY, int32_t unitSide, int32_t unitIndex);
    void draw();

    int32_t informationLevel = 0;
};

class BaseTooltip : public MapTooltip {
public:
    explicit BaseTooltip(Application* application);
    void open();
    void show(int32_t atX, int32_t atY, int32_t unitSide, int32_t unitIndex);
    // Bases show their figures whichever side they belong to.
    void draw();
};
