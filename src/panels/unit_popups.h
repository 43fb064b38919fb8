#pragma once
// The 864 x 224 boxes that the unit panels show for the squadron or ship under the pointer:
// the large picture, name, type, speed, attack and defence and the state of the home or ship.
// The owning panel feeds them every frame and has them draw after its own scene.
#include <cstdint>
#include <memory>
#include <string_view>

#include "app/screen_base.h"
#include "app/sprite_sheet.h"
#include "state/master_records.h"
#include "state/unit_records.h"

class UnitPopup : public ScreenBase {
public:
    using ScreenBase::ScreenBase;
    ~UnitPopup() override;

    int32_t x = 0, y = 0;
    // The picture number the picture sheet holds, -1 before the first.
    int32_t pictureNumber() const { return pictureNumber_; }

    std::unique_ptr<SpriteSheet> frameSheet, pictureSheet;

protected:
    // Loads the picture unless the sheet already shows that picture number, so a panel may
    // feed the same unit every frame.
    void showPicture(const char* pattern, int number);
    void drawFrame() const;

    int32_t pictureNumber_ = -1;
};

// One operation places both kinds.
void setPopupPosition(UnitPopup& popup, int32_t x, int32_t y);

class SquadronPopup : public UnitPopup {
public:
    explicit SquadronPopup(Application* application) : UnitPopup(application) {}
    ~SquadronPopup() override;

    void open();
    // Negative values change nothing; a slot without a squadron with aircraft, or a squadron
    // whose type lies outside the table, shows nothing.
    void setSquadron(int side, int group, int slot);
    void hide();
    // In a scene of its own; the owner presents.
    void draw();

    const AirSquadron* squadron = nullptr;
    const AircraftSpec* aircraft = nullptr;
    std::string_view homeName;  // empty when there is none
    int32_t homeDamage = 0, homeFlags = 0;

    std::unique_ptr<SpriteSheet> categorySheet, armamentSheet, variantSheet, landingSheet, conditionSheet;
};

class ShipPopup : public UnitPopup {
public:
    explicit ShipPopup(Application* application) : UnitPopup(application) {}
    ~ShipPopup() override;

    void open();
    // A fleet, ship number or slot outside its table shows nothing.
    void setShip(int side, int fleet, int shipNumber, int slot);
    void hide();
    void draw();

    int32_t side = -1, fleetIndex = -1, shipNumber = -1, slot = -1;

    std::unique_ptr<SpriteSheet> classSheet, damageSheet, flagSheet;
};
