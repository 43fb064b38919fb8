#pragma once
// What the full-screen unit panels and their pop-ups share: the way back to the map mode, the
// panel frame, the home of a squadron and the squadron of a group slot.
#include <cstdint>
#include <functional>
#include <string_view>

#include "state/master_tables.h"
#include "state/unit_records.h"

class Button;
class SpriteSheet;

// The panels end by setting the campaign map's mode (0, the free map); the map gives them this.
using MapModeSetter = std::function<void(int32_t mode)>;

// The panel's origin: 128 in the large window, else 0.
int32_t panelOrigin();
// The master tables of the application; empty tables without one.
MasterTables panelMasterTables();

// A click is the left button's release in this frame.
bool panelClick();
// A panel button: its sheet and layout row, the panel origin, its cell order, in `state`.
void setUpPanelButton(Button& button, SpriteSheet* sheet, int layout, int originX, int originY, bool verticalCells, int32_t state);

// Starts the frame (scene, render states, sprite batch) and draws the border of the large
// window, the nine-slice frame of the play area and the title cell of the back sheet.
void drawPanelFrame(SpriteSheet* backSheet, int originX, int originY, int titleSourceY);
// White text at once, outside the sprite batch.
void drawPanelText(int x, int y, std::string_view text, int size);

// Damage and flags of a squadron's carrier (homeKind 0) or base at this moment; zero when the
// home is not found. The side is the table side the squadron is in.
struct HomeCondition {
    int32_t damage = 0;
    int32_t flags = 0;
    bool found = false;
};
HomeCondition squadronHomeCondition(int side, const AirSquadron& squadron);
// The carrier's or base's name; empty when there is none.
std::string_view squadronHomeName(const MasterTables& master, int side, const AirSquadron& squadron);

// The squadron of the group's slot when it has aircraft; null for an empty slot, a number
// outside the table or a squadron without aircraft.
AirSquadron* squadronOfSlot(int side, const AirGroup& group, int slot);
// That squadron's aircraft type record; null when the type lies outside the table.
const AircraftSpec* aircraftEntryOfSlot(const MasterTables& master, int side, const AirGroup& group, int slot);
// The type record, null for 0, negative or beyond the table.
const AircraftSpec* aircraftTypeEntry(const MasterTables& master, int type);
const WarshipSpec* warshipEntry(const MasterTables& master, int shipId);
