#pragma once
// The read-only full-screen view of one air group: its formation, status, figures, range or
// fuel gauge, flag and name, and the pop-up of the squadron under the pointer.
#include <cstdint>
#include <memory>

#include "app/button.h"
#include "app/quick_view_cache.h"
#include "app/screen_base.h"
#include "panels/air_group_boxes.h"
#include "panels/unit_panel_parts.h"
#include "panels/unit_popups.h"

class AirGroupInfoPanel : public ScreenBase {
public:
    // The close button hands the map mode 0 to `setMapMode`.
    AirGroupInfoPanel(Application* application, MapModeSetter setMapMode);
    ~AirGroupInfoPanel() override;

    void open();
    // A side or index outside the tables shows no group.
    void setGroup(int side, int index);
    void update();
    void draw();
    void close();
    int slotAtPoint(int x, int y) const;

    int32_t originX = 0, originY = 0;
    std::unique_ptr<QuickViewCache> quickViews;
    std::unique_ptr<SquadronPopup> squadronPopup;
    int32_t side = -1, groupIndex = -1;
    int32_t hoveredSlot = -1;
    int32_t homeDamage[kSquadronSlots] = {}, homeFlags[kSquadronSlots] = {};
    Button closeButton;
    std::unique_ptr<SpriteSheet> backSheet;
    AirGroupSheets sheets;

private:
    MapModeSetter setMapMode_;
};
