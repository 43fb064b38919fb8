#pragma once
// An engagement sequence in a headless game with the sample pictures, over the battle fixture's
// tables: ships and fighters without attack or defence, so that a battle between them changes
// nothing.
#include <gtest/gtest.h>

#include <memory>

#include "app/application.h"
#include "app/mouse_input.h"
#include "battle/engagement_sequence.h"
#include "state/game_state.h"
#include "support/game_harness.h"
#include "battle/battle_fixture.h"
#include "support/unit_tables.h"

namespace testing_support {

class EngagementTest : public BattleFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.start());
        BattleFixture::SetUp();
        ship = units.addShipType(2);
        fighter = target;
        unarmed = units.addAircraftType(1);
        units.aircraft[bomber].variants[0] = static_cast<int16_t>(unarmed);
        units.aircraft[bomber].quickViewNo = 2;
        units.aircraft[fighter].quickViewNo = 1;
        units.warships[ship].pictureNo = 3;
        useTables();
        sequence = std::make_unique<EngagementSequence>(&game.app());
        sequence->open();
        release();
    }
    void TearDown() override {
        release();
        sequence.reset();
    }
    void useTables() {
        game.app().warshipSpecs = units.warships;
        game.app().aircraftSpecs = units.aircraft;
    }

    // Units of each kind, index 0 of their side.
    UnitRef fleet(int side, int ships = 2) {
        Fleet& f = units.placeFleet(side, 0, {});
        for (int i = 0; i < ships; ++i) {
            f.shipIds[i] = static_cast<int16_t>(ship);
            f.formation[i] = static_cast<int16_t>(i + 1);
        }
        return {static_cast<int16_t>(side), kKindFleet, 0};
    }
    UnitRef group(int side, int16_t type = 0, int16_t count = 5) {
        units.placeSquadron(side, 1, type ? type : static_cast<int16_t>(fighter), count);
        units.placeSquadron(side, 2, type ? type : static_cast<int16_t>(fighter), count);
        AirGroup& g = units.placeGroup(side, 0, kKindBase, 1, {1, 2});
        g.formation[0] = 1;
        g.formation[1] = 2;
        units.placeBase(side, 0, 100, 100);
        return {static_cast<int16_t>(side), kKindAirGroup, 0};
    }
    UnitRef base(int side) {
        units.placeBase(side, 0, 100, 100);
        return {static_cast<int16_t>(side), kKindBase, 0};
    }
    void play(UnitRef a, UnitRef b) {
        sequence->contacts = {ContactRecord{a, b, 0}};
        sequence->contactIndex = 0;
    }
    // Updates until the contact is done; -1 past the limit.
    int updatesUntilDone(int limit = 2000) {
        for (int n = 1; n <= limit; ++n) {
            sequence->update();
            if (sequence->done) return n;
        }
        return -1;
    }
    // The skip button pressed and released over it in this frame's snapshot.
    void clickSkip() {
        const int origin = game.app().largeWindow == 1 ? 128 : 0;
        mouseX = origin + 760;
        mouseY = origin + 10;
        mouseMoved = 1;
        leftWasDown = 1;
        leftDown = 0;
    }
    void release() {
        leftWasDown = leftDown = 0;
        mouseMoved = 0;
        mouseX = mouseY = -1;
    }

    GameHarness game;
    std::unique_ptr<EngagementSequence> sequence;
    int ship = 0, fighter = 0, unarmed = 0;
};

}  // namespace testing_support
