#pragma once
// The full-screen panel in which the player picks one of three armament modes for an air
// group: every squadron switches to its type for that mode and starts re-arming. Cancel puts
// the group and its squadrons back exactly as they were when the panel took them.
#include <cstdint>
#include <memory>

#include "app/button.h"
#include "app/quick_view_cache.h"
#include "app/screen_base.h"
#include "panels/air_group_boxes.h"
#include "panels/unit_panel_parts.h"
#include "panels/unit_popups.h"

// The type an aircraft entry names for armament mode m (1..3): its variant for m, else its
// variant for mode 1, else its unarmed variant; a variant outside the table counts as none.
// 0 when none of them names a type: the squadron then keeps its type.
int armamentVariant(const MasterTables& master, const AircraftSpec& entry, int mode);

class AirGroupArmamentPanel : public ScreenBase {
public:
    // OK and cancel hand the map mode 0 to `setMapMode`.
    AirGroupArmamentPanel(Application* application, MapModeSetter setMapMode);
    ~AirGroupArmamentPanel() override;

    void open();
    // A side or index outside the tables takes no group: the panel then only closes.
    void setGroup(int side, int index);
    void update();
    void draw();
    void close();

    void applyArmamentMode(int mode);
    void computeRearmTimes();
    void refreshModeButtons();
    bool canUseArmamentMode(int mode) const;
    int slotAtPoint(int x, int y) const;

    int32_t originX = 0, originY = 0;
    std::unique_ptr<QuickViewCache> quickViews;
    std::unique_ptr<SquadronPopup> squadronPopup;
    int32_t side = -1, groupIndex = -1;
    AirGroup savedGroup{};
    AirSquadron savedSquadrons[kSquadronSlots] = {};
    GroupFigures openingFigures;
    int32_t rearmMinutes[3] = {};  // modes 1, 2, 3
    int32_t hoveredSlot = -1;
    int32_t homeDamage[kSquadronSlots] = {}, homeFlags[kSquadronSlots] = {};
    Button okButton, cancelButton, modeButtons[3];
    std::unique_ptr<SpriteSheet> backSheet, modeSheet;
    AirGroupSheets sheets;

private:
    AirGroup* group() const;
    void restoreSaved();
    void retakeQuickViews();

    MapModeSetter setMapMode_;
};
