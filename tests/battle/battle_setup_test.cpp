/*
 * Checks the battle set-up helpers in two steps. First comes the naming: the stage number and the
 * kinds of a contact's two units pick the background file, each unit's formation file and the
 * music index. Then, inside a started game harness, loading a contact must put those files into
 * the shared background sheet and the two formation sheets and start that music. The second test
 * runs its contacts in order on the same sheets, so each later case relies on the sheet objects
 * the first case left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "app/application.h"
#include "app/sound_manager.h"
#include "app/sprite_sheet.h"
#include "battle/battle_setup.h"
#include "support/game_harness.h"
#include "support/image_files.h"

// The letters A, F and B stand for air group, fleet and base in both the background names and the
// formation names. In these eight pairings the music is 5 exactly where neither unit is a fleet,
// and 4 otherwise.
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
        {kKindFleet, kKindAirGroup, "GRP\\battleBG_FA01.mvg", "GRP\\form_f.mvg", "GRP\\form_a.mvg", 4},
        {kKindFleet, kKindFleet, "GRP\\battleBG_FF01.mvg", "GRP\\form_f.mvg", "GRP\\form_f.mvg", 4},
        {kKindAirGroup, kKindBase, "GRP\\battleBG_AB01.mvg", "GRP\\form_a.mvg", "GRP\\form_b.mvg", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.background);
        // Stage 1 is written with two digits, so every name here ends in 01.
        EXPECT_EQ(formatBattleBackgroundName(1, c.a, c.b), c.background);
        EXPECT_EQ(formationPictureName(c.a), c.formationA);
        EXPECT_EQ(formationPictureName(c.b), c.formationB);
        const ContactRecord contact{{0, static_cast<int16_t>(c.a), 0}, {1, static_cast<int16_t>(c.b), 0}, 0};
        EXPECT_EQ(battleMusicIndex(contact), c.music);
    }
    // A stage number wider than two digits is written whole. Kind 7, which is none of the three
    // kinds in the table, still gives the letter B here.
    EXPECT_EQ(formatBattleBackgroundName(123, kKindFleet, 7), "GRP\\battleBG_FB123.mvg");
}

// Each picture is checked by the file it came from: every file named here is one texel of its own
// colour. The first contact creates the sheets, the later ones reload them.
TEST(BattleSetupTest, LoadsIntoTheSheetsAndStartsTheMusic) {
    testing_support::GameHarness game;
    ASSERT_TRUE(game.start());
    game.app().settings.scenarioNumber = 2;
    // Stage 2 makes the names end in 02. Each file is a one-texel picture of colour 0xFF102030
    // plus its index, so a sheet's texel tells which file it was loaded from.
    const char* const files[] = {"battleBG_AF02", "battleBG_FB02", "battleBG_AA02", "form_a", "form_f", "form_b"};
    for (uint32_t i = 0; i < std::size(files); ++i)
        game.folder().writeFile(std::string("GRP/") + files[i] + ".mvg",
                                testing_support::asString(testing_support::pngFile({0xFF102030u + i}, 1, 1)));
    auto heldBy = [&](const SpriteSheet* sheet) -> std::string {
        if (!sheet || !sheet->texture()) return "(nothing)";
        // The subtraction is unsigned: texel 0x102032 gives index 2, battleBG_AA02, while any
        // colour below 0x102030 wraps to a huge index and reads as another file.
        const uint32_t i = (sheet->texture()->texel(0, 0) & 0xFFFFFFu) - 0x102030u;
        return i < std::size(files) ? files[i] : "(another file)";
    };
    const struct {
        ContactRecord contact;
        const char *background, *formationA, *formationB;
        int music;
    } cases[] = {
        {{{0, kKindAirGroup, 0}, {1, kKindFleet, 0}, 0}, "battleBG_AF02", "form_a", "form_f", 4},
        {{{0, kKindFleet, 0}, {1, kKindBase, 0}, 0}, "battleBG_FB02", "form_f", "form_b", 4},
        {{{0, kKindAirGroup, 0}, {1, kKindAirGroup, 0}, 0}, "battleBG_AA02", "form_a", "form_a", 5},
    };
    // The first battle makes the shared sheet when no screen has made it yet.
    delete sharedBackground;
    sharedBackground = nullptr;
    std::unique_ptr<SpriteSheet> sheets[2];
    // Holds the sheets seen on the first contact. Every later contact must reuse the same objects,
    // reloading them in place rather than replacing them.
    const SpriteSheet* first[3] = {};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.background);
        loadBattleBackground(c.contact);
        loadFormationPictures(c.contact, sheets);
        const SpriteSheet* now[3] = {sharedBackground, sheets[0].get(), sheets[1].get()};
        for (int i = 0; i < 3; ++i) {
            if (!first[i]) first[i] = now[i];
            EXPECT_EQ(now[i], first[i]) << "sheet " << i << " reloaded in place";
        }
        EXPECT_EQ(heldBy(sharedBackground), c.background);
        EXPECT_EQ(heldBy(sheets[0].get()), c.formationA);
        EXPECT_EQ(heldBy(sheets[1].get()), c.formationB);
        playBattleMusic(c.contact);
        EXPECT_EQ(game.app().sound->musicIndex(), c.music);
    }

    // Missing files empty their sheets, which stay in place, and the set-up goes on.
    game.app().settings.scenarioNumber = 77;
    // Stage 77 has no background file, and the fleet's formation file is removed. Both sheets are
    // left empty but in place, while the air group's form_a, whose name has no stage number, still
    // loads and the music is still set.
    std::filesystem::remove(game.folder().path() / "GRP" / "form_f.mvg");
    const ContactRecord contact{{0, kKindFleet, 0}, {1, kKindAirGroup, 0}, 0};
    loadBattleBackground(contact);
    loadFormationPictures(contact, sheets);
    EXPECT_EQ(sharedBackground, first[0]);
    EXPECT_EQ(sheets[0].get(), first[1]);
    EXPECT_EQ(heldBy(sharedBackground), "(nothing)");
    EXPECT_EQ(heldBy(sheets[0].get()), "(nothing)");
    EXPECT_EQ(heldBy(sheets[1].get()), "form_a");
    playBattleMusic(contact);
    EXPECT_EQ(game.app().sound->musicIndex(), 4);
}
