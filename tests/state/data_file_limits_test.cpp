/*
 * Checks, for every kind of data file, that its loader rejects a file one byte past the kind's
 * size bound. Each loader first takes the untouched sample file. The file is then rewritten and
 * grown to the bound plus one, and the loader must fail, read under 1 MiB, and print the path and
 * byte count to stderr. A message box is shown only for the sound file. The headless platform,
 * both devices, switch.ini and the master tables are set up first because the texture, wave and
 * fleet loaders depend on them.
 */
#include "state/data_file_limits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/graphics_device.h"
#include "app/sound_device.h"
#include "battle/battle_clips.h"
#include "platform/headless_platform.h"
#include "platform/ini.h"
#include "platform/sjis.h"
#include "screens/result_text.h"
#include "screens/script_player.h"
#include "state/master_data.h"
#include "state/scenario_files.h"
#include "state/unit_files.h"
#include "support/bytes_read.h"
#include "support/game_files.h"
#include "support/game_state_reset.h"
#include "support/temp_folder.h"

using testing_support::TempFolder;

namespace {

// Each kind of data file, the sample's own file padded with holes to one byte past its bound: the
// loader refuses it as broken, as it refuses a corrupt one, naming it, and reads none of it. The
// same loader takes the file as it was, so the bound is what refuses it.
TEST(DataFileLimits, EachKindPastItsBoundIsRefusedUnread) {
    TempFolder folder;
    testing_support::resetGameState();
    plat::HeadlessPlatform platform;
    GraphicsDevice graphics(platform, 64, 48, true);
    ASSERT_EQ(graphics.initialize(), GraphicsDevice::kOk);
    SoundDevice sound(platform);
    ASSERT_TRUE(sound.init());
    // The last case reads battleVImageKind back as 3 to show the file was taken.
    folder.writeFile("switch.ini", "[System]\nbattleVImageKind=3\n");
    RateTable rates{};
    ASSERT_TRUE(readRateTable(rates));
    std::vector<WarshipSpec> warships;
    std::vector<AircraftSpec> aircraft;
    ASSERT_TRUE(loadWarshipSpecs(warships) && loadAircraftSpecs(aircraft));
    // loadFleets needs the rate table and the warship and aircraft specs.
    const MasterTables master{rates, warships, aircraft};

    // Each case pairs the path as the game writes it, with backslashes, with its byte bound and a
    // call that reports whether the load succeeded.
    const struct {
        const char* gamePath;
        uint64_t limit;
        std::function<bool()> load;  // whether the loader took the file
    } cases[] = {
        {"GRP\\Botan00.mvg", kPictureFileLimit,
         [&] {
             TexturePtr texture;
             // A texture load counts as taken only when it succeeds and yields a texture.
             return graphics.loadTexture("GRP\\Botan00.mvg", texture, kUsageNone, kPoolManaged) && texture;
         }},
        {"SOUND\\BG01.mvs", kSoundFileLimit,
         [&] {
             plat::SoundBufferId buffer = 0;
             return sound.loadWave("SOUND\\BG01.mvs", buffer);
         }},
        {"DAT\\SCEN\\Scenario_01.dat", kRecordFileLimit, [] { return loadScenarioRecord(1, 1); }},
        {"DAT\\SCEN\\AssistInfo_01.dat", kRecordFileLimit, [] { return loadAssistInfo(1, 1); }},
        {"DAT\\UNIT\\Fleet0101.dat", kRecordFileLimit, [&] { return loadFleets(master, 1, 1); }},
        {"DAT\\UNIT\\AirGroup0101.dat", kRecordFileLimit, [] { return loadAirGroups(1, 1); }},
        {"DAT\\SCEN\\EventMess0101.dat", kEventMessageFileLimit, [] { return loadEventMessages(1, 1); }},
        {"DAT\\SCEN\\EventVariable0101.dat", kEventVariableFileLimit, [] { return loadEventVariables(1, 1, nullptr); }},
        {"DAT\\SCEN\\EventFlag0101.dat", kEventFlagFileLimit, [] { return loadEventVariables(1, 1, nullptr); }},
        {"DAT\\SCEN\\EvMessBtlVImg0101.dat", kBattleImageMessageFileLimit, [] { return loadBattleImageMessages(1, 1); }},
        {"DAT\\Character.dat", numberedTableFileLimit(sizeof(CharacterRecord)),
         [] {
             std::vector<CharacterRecord> characters;
             return loadCharacters(characters);
         }},
        {"DAT\\MVSysEachRate.dat", kRecordFileLimit,
         [] {
             RateTable table{};
             return readRateTable(table);
         }},
        {"DAT\\SCEN\\Script101.dat", kRecordFileLimit, [] { return ScriptPlayer().loadScript(101); }},
        {"GRP\\BtlImage\\BtlVIAirDiveBomb.dat", numberedTableFileLimit(battleViewRecordSize(BattleViewKind::AirDiveBomb)),
         [] {
             std::vector<BattleViewRecord> records;
             return loadBattleViewRecords(BattleViewKind::AirDiveBomb, records) && !records.empty();
         }},
        {"DAT\\SCEN\\ResultMsg1011.dat", kResultTextFileLimit,
         [] { return readResultMessageFile("DAT\\SCEN\\ResultMsg1011.dat").count > 0; }},
        {"switch.ini", uint64_t{1} << 20, [] { return plat::profileIntFromFile("switch.ini", "System", "battleVImageKind", 0) == 3; }},
    };
    for (const auto& c : cases) {
        // Success here shows that later refusal comes from the size alone, not from the content.
        EXPECT_TRUE(c.load()) << c.gamePath << ": the file as it is";
        // A copy of its own, so that no file shared with other tests grows.
        const auto bytes = testing_support::readGameFile(c.gamePath);
        ASSERT_TRUE(bytes) << c.gamePath;
        const std::filesystem::path path = *plat::resolveExisting(c.gamePath);
        auto writeCopy = [&] {
            std::filesystem::remove(path);
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        };
        writeCopy();
        // resize_file pads the copy with zero bytes up to one byte past the bound.
        std::filesystem::resize_file(path, c.limit + 1);

        // The box count and bytes read are taken before the failing load, so only that load is
        // measured.
        const size_t boxes = platform.boxes().size();
        const uint64_t readBefore = testing_support::bytesReadSoFar();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(c.load()) << c.gamePath;
        const std::string said = testing::internal::GetCapturedStderr();
        // Reading less than 1 MiB shows the loader refused the padded file before reading it
        // through.
        EXPECT_LT(testing_support::bytesReadSoFar() - readBefore, uint64_t{1} << 20) << c.gamePath;
        // The message must name the path in UTF-8 and the exact padded size.
        EXPECT_NE(said.find(plat::cp932ToUtf8(c.gamePath) + ": " + std::to_string(c.limit + 1) + " bytes"), std::string::npos)
            << c.gamePath << ": " << said;
        // A sound says so in the game's box, as for a corrupt one; the other kinds show nothing.
        if (std::string_view(c.gamePath).starts_with("SOUND")) {
            EXPECT_EQ(platform.boxes().size(), boxes + 1);
            // Guards back() for the case where the expected box never appeared.
            if (platform.boxes().size() > boxes)
                EXPECT_EQ(platform.boxes().back().text, "Waveファイル(SOUND\\BG01.mvs)のオープンに失敗しました。");
        } else {
            EXPECT_EQ(platform.boxes().size(), boxes) << c.gamePath;
        }
        // Puts back the original bytes.
        writeCopy();  // for the kinds after it that read it too
    }
    // Clears the game state loaded by these cases so it does not carry into later tests.
    testing_support::resetGameState();
}

}  // namespace
