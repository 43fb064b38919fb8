#pragma once
// The read-only full-screen view of one fleet: its ships on a ring of 52 places with their
// damage marks, its order, figures, aircraft and ships by kind, flag, name and commander, and
// the pop-up of the ship under the pointer.
#include <cstdint>
#include <memory>

#include "app/button.h"
#include "app/quick_view_cache.h"
#include "app/screen_base.h"
#include "panels/unit_panel_parts.h"
#include "panels/unit_popups.h"

constexpr int kShipPictureWidth = 48, kShipPictureHeight = 24;
extern const int kShipPlaces[kShipSlots][2];

class FleetInfoPanel : public ScreenBase {
public:
    // The close button hands the map mode 0 to `setMapMode`.
    FleetInfoPanel(Application* application, MapModeSetter setMapMode);
    ~FleetInfoPanel() override;

    void open();
    // A side or index outside the tables shows no fleet; a commander outside the speaker
    // table shows no face and no name.
    void setFleet(int side, int index);
    void update();
    void draw();
    void close();
    // The ship slot whose picture holds the point, later places first; -1 none.
    int shipSlotAtPoint(int x, int y) const;

    int32_t originX = 0, originY = 0;
    std::unique_ptr<QuickViewCache> quickViews;
    std::unique_ptr<ShipPopup> shipPopup;
    int32_t side = -1, fleetIndex = -1;
    int32_t hoveredShipSlot = -1;
    Button closeButton;
    std::unique_ptr<SpriteSheet> backSheet, detailsSheet, formationSheet, selectionSheet, faceSheet, damageSheet, orderSheet,
        flagSheet;

private:
    const CharacterRecord* commander() const;
    void drawDetails(const Fleet& fleet);

    MapModeSetter setMapMode_;
};
