#include <gtest/gtest.h>

#include "app/application.h"
#include "app/sound_manager.h"
#include "app/sprite_sheet.h"
#include "battle/battle_setup.h"
#include "support/game_harness.h"

TEST(BattleSetupTest, PicturesAndMusicByTheUnitsKinds) {
    const struct {
        int a, b;
        const char* background;
        const char* formationA;
        const char* formationB;
        int music;
    } cases[] = {
        {kKindAirGroup, kKindAirGroup, "GRP\\battleBG_AA01.mvg", "GRP\\form_a.mvg", "GRP\\form_a.mvg", 5},
        {kKindAirGroup, kKindFleet, "GRP\\battleBG_AF01.mvg", "GRP\\form_a.mvg", "GRP\\form_f.mvg", 4},
        {kKindFleet, kKindBase, "GRP\\battleBG_FB01.mvg", "GRP\\form_f.mvg", "GRP\\form_b.mvg", 4},
        {kKindBase, kKindAirGroup, "GRP\\battleBG_BA01.mvg", "GRP\\form_b.mvg", "GRP\\form_a.mvg", 5},
        {kKindBase, kKindFleet, "GRP\\battleBG_BF01.mvg", "GRP\\form_b.mvg", "GRP\\form_f.mvg", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.background);
        EXPECT_EQ(formatBattleBackgroundName(1, c.a, c.b), c.background);
        EXPECT_EQ(formationPictureName(c.a), c.formationA);
        EXPECT_EQ(formationPictureName(c.b), c.formationB);
        const ContactRecord contact{{0, static_cast<int16_t>(c.a), 0}, {1, static_cast<int16_t>(c.b), 0}, 0};
        EXPECT_EQ(battleMusicIndex(contact), c.music);
    }
    EXPECT_EQ(formatBattleBackgroundName(123, kKindFleet, 7), "GRP\\battleBG_FB123.mvg");
}

TEST(BattleSetupTest, LoadsIntoTheSheetsAndStartsTheMusic) {
    testing_support::GameHarness game;
    ASSERT_TRUE(game.start());
    game.app().settings.scenarioNumber = 1;
    const ContactRecord contact{{0, kKindAirGroup, 0}, {1, kKindFleet, 0}, 0};
    std::unique_ptr<SpriteSheet> sheets[2];
    loadBattleBackground(contact);
    loadFormationPictures(contact, sheets);
    ASSERT_NE(sharedBackground, nullptr);
    EXPECT_NE(sharedBackground->texture(), nullptr);
    ASSERT_TRUE(sheets[0] && sheets[1]);
    EXPECT_NE(sheets[0]->texture(), nullptr);
    EXPECT_NE(sheets[1]->texture(), nullptr);
    playBattleMusic(contact);
    EXPECT_EQ(game.app().sound->musicIndex(), 4);
}
