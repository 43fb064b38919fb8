#pragma once
// The full-screen panel in which the player moves squadrons between two air groups of a side:
// group A and group B, which is made on the spot from A's identity when it has no aircraft.
// OK keeps the result (a group without aircraft ceases to exist); cancel restores both.
#include <cstdint>
#include <memory>

#include "app/button.h"
#include "app/quick_view_cache.h"
#include "app/screen_base.h"
#include "panels/air_group_boxes.h"
#include "panels/unit_panel_parts.h"
#include "panels/unit_popups.h"

// The first air-group record of the side not in use, which the unit list's new-group row
// offers; -1 when every record is active, and the row is then disabled.
int firstFreeAirGroupRecord(int side);

class AirGroupReorganizePanel : public ScreenBase {
public:
    // OK and cancel hand the map mode 0 to `setMapMode`.
    AirGroupReorganizePanel(Application* application, MapModeSetter setMapMode);
    ~AirGroupReorganizePanel() override;

    void open();
    // Both indices must name groups of the side (the unit list passes -1 for a new group when
    // no record is free): otherwise nothing is taken and the panel only closes.
    void setGroups(int side, int a, int b);
    void update();
    void draw();
    void close();

    // 15 x group + slot.
    void transferSquadron(int key);
    // The lowest division number 1..255 that no active group of the side with the key uses;
    // -1 when all are used.
    int findFreeDivisionNumber(int key) const;
    int firstFreeSlot(int group) const;
    void clearSelection();
    void disableSelectionButtons();
    // 15 x group + slot of the squadron under the point, -1 none.
    int squadronAtPoint(int x, int y) const;

    int32_t originX = 0, originY = 0;
    std::unique_ptr<QuickViewCache> quickViews;
    std::unique_ptr<SquadronPopup> squadronPopup;
    int32_t side = -1;
    int32_t groupIndices[2] = {-1, -1};
    AirGroup savedGroups[2] = {};
    GroupFigures openingFigures[2];
    int32_t selectionGroup = -1;
    int32_t selectedCount = 0;
    bool selected[2][kSquadronSlots] = {};
    int32_t hoveredSquadron = -1;
    Button okButton, cancelButton, transferButton, clearSelectionButtons[2];
    std::unique_ptr<SpriteSheet> backSheet, arrowSheet;
    AirGroupSheets sheets;

private:
    AirGroup* group(int g) const;
    void rebuildAsNewGroup(AirGroup& b, const AirGroup& a);
    int squadronsWithAircraft(int g) const;
    void select(int g, int slot);

    MapModeSetter setMapMode_;
};
