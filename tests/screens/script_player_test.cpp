#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/sprite_sheet.h"
#include "screens/script_player.h"
#include "support/device_fixture.h"
#include "support/image_files.h"
#include "support/temp_folder.h"
#include "support/script_support.h"
#include "platform/sjis.h"

using testing_support::scriptBytes;
using testing_support::scriptCommand;
using testing_support::scriptLine;

namespace {

const ScriptCommand kWait = scriptCommand(3), kClear = scriptCommand(4), kEnd = scriptCommand(5);

class ScriptPlayerTest : public testing_support::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        writeSolid("GRP/TEX_clear_512.mvg", 512, 512, 0x00000000u);
        writeSolid("GRP/red.png", 16, 16, 0xFFFF0000u);
        writeSolid("GRP/blue.png", 16, 16, 0xFF0000FFu);
        player.graphics = &device;
        player.open();
    }
    void load(const std::vector<ScriptCommand>& commands) {
        folder.writeFile("DAT/SCEN/Script101.dat", scriptBytes(commands));
        ASSERT_TRUE(player.loadScript(101));
    }
    bool inked(int column, int row) const { return testing_support::textCellInked(*player.textTexture, column, row); }
    // Frames without a click until the script ends; -1 if it does not within `limit`.
    int framesToEnd(int limit) {
        for (int frame = 1; frame <= limit; ++frame)
            if (player.update(false)) return frame;
        return -1;
    }

    ScriptPlayer player;
};

}  // namespace

TEST_F(ScriptPlayerTest, ALineTypesACharacterPerFrameAndTheEndComesWithTheLast) {
    load({scriptLine("海と空"), kEnd});
    EXPECT_FALSE(player.update(false));  // the command starts; nothing typed yet
    EXPECT_EQ(player.state, ScriptPlayer::Typing);
    EXPECT_FALSE(inked(0, 0));
    EXPECT_FALSE(player.update(false));
    EXPECT_TRUE(inked(0, 0));
    EXPECT_FALSE(inked(1, 0));
    EXPECT_FALSE(player.update(false));
    EXPECT_TRUE(inked(1, 0));
    EXPECT_TRUE(player.update(false));  // the third character and the end in one frame
    EXPECT_TRUE(inked(2, 0));
    EXPECT_FALSE(inked(3, 0));
    EXPECT_EQ(player.state, ScriptPlayer::Idle);
    EXPECT_FALSE(player.update(true));  // an ended script reports its end once
}

// Every character lands in its own cell, 28 pixels on from the last and 37 lower per line: the
// texture matches one in which the expected characters were drawn one by one at those places.
TEST_F(ScriptPlayerTest, EachCellShowsItsOwnCharacter) {
    const std::vector<std::vector<const char*>> lines = {
        {"海", "と", "空"}, {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "百", "千", "万", "億", "兆", "京"}};
    std::vector<ScriptCommand> script;
    for (const auto& line : lines) {
        std::string text;
        for (const char* c : line) text += c;
        script.push_back(scriptLine(text.c_str()));
    }
    script.push_back(kEnd);
    load(script);
    EXPECT_EQ(framesToEnd(100), 1 + 3 + 16);

    SpriteSheet expected(&device, "GRP\\TEX_clear_512.mvg", kUsageRenderTarget, kPoolDefault);
    device.beginScene();
    device.setFrameRenderStates();
    device.setRenderTarget(expected.texture());
    for (size_t row = 0; row < lines.size(); ++row)
        for (size_t column = 0; column < lines[row].size(); ++column)
            device.drawText(static_cast<int>(column) * 28, static_cast<int>(row) * 37, plat::sj(lines[row][column]), 0, 24, 255, 255, 255);
    device.endScene();
    device.setRenderTarget(nullptr);

    const TexturePtr &typed = player.textTexture->texture(), &drawn = expected.texture();
    for (size_t row = 0; row < lines.size(); ++row)
        for (int column = 0; column < 18; ++column) {
            bool same = true;
            for (int y = static_cast<int>(row) * 37; y < static_cast<int>(row) * 37 + 37 && same; ++y)
                for (int x = column * 28; x < column * 28 + 28 && same; ++x) same = typed->texel(x, y) == drawn->texel(x, y);
            EXPECT_TRUE(same) << "line " << row << " cell " << column;
        }
}

TEST_F(ScriptPlayerTest, AClickFinishesTheLineAndTheNextCommandStartsInThatFrame) {
    // Fifteen characters end at byte 30; the second line goes 37 pixels lower.
    load({scriptLine("一二三四五六七八九十一二三四五"), scriptLine("次"), kWait, kEnd});
    player.update(false);
    player.update(false);
    EXPECT_FALSE(player.update(true));
    for (int c = 0; c < 15; ++c) EXPECT_TRUE(inked(c, 0)) << c;
    EXPECT_EQ(player.lineCount, 1);
    EXPECT_EQ(player.state, ScriptPlayer::Typing);  // the second line began at once
    EXPECT_EQ(player.characterPosition, 0);
    player.update(false);
    EXPECT_TRUE(inked(0, 1));
    EXPECT_EQ(player.state, ScriptPlayer::WaitingForClick);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(player.update(false));
    EXPECT_TRUE(player.update(true));  // the click answers the wait, the end follows
}

TEST_F(ScriptPlayerTest, ALineThatFillsItsFieldIsTypedToTheFieldsEnd) {
    load({scriptLine("一二三四五六七八九十一二三四五六"), kEnd});  // 32 bytes, no terminator
    player.update(false);
    EXPECT_TRUE(player.update(true));
    EXPECT_EQ(player.characterPosition, 32);
    EXPECT_TRUE(inked(15, 0));
    EXPECT_FALSE(inked(16, 0));
}

TEST_F(ScriptPlayerTest, PicturesFadeInOverTwentyFramesOverThePreviousOne) {
    // A missing picture takes its twenty frames too.
    for (const char* path : {"GRP\\red.png", "GRP\\missing.png"}) {
        player.open();
        load({scriptCommand(2, path), kEnd});
        EXPECT_EQ(framesToEnd(100), 21) << path;
        EXPECT_EQ(player.fade, 100);
    }

    player.open();
    load({scriptCommand(2, "GRP\\red.png"), scriptCommand(2, "GRP\\blue.png"), kEnd});
    player.update(false);
    player.update(false);
    EXPECT_EQ(player.fade, 5);
    player.update(true);  // completes the fade; the second picture starts
    ASSERT_TRUE(player.previousPicture && player.previousPicture->texture());
    EXPECT_EQ(player.previousPicture->texture()->texel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(player.currentPicture->texture()->texel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(player.fade, 0);
    EXPECT_TRUE(player.update(true));
}

TEST_F(ScriptPlayerTest, AClearStartsTheNextLineAtTheTopOfABlankTexture) {
    load({scriptLine("海海"), scriptLine("空空"), kClear, scriptLine("風"), kWait});
    player.update(true);
    player.update(true);  // the first line done, the second begun
    player.update(false);
    EXPECT_TRUE(inked(0, 1));
    player.update(false);  // the second line done and the clear run at once
    EXPECT_EQ(player.lineCount, 0);
    EXPECT_FALSE(inked(0, 0));
    EXPECT_FALSE(inked(0, 1));
    player.update(false);  // the state stayed ready: the next line starts a frame later
    player.update(false);
    EXPECT_TRUE(inked(0, 0));
    EXPECT_FALSE(inked(1, 0));
    EXPECT_FALSE(inked(0, 1));
    EXPECT_EQ(player.lineCount, 1);
}

TEST_F(ScriptPlayerTest, AShortFileRunsItsZeroRecordsAsSkipsToTheHundredth) {
    // Ten commands a frame each (unknown numbers skip), ninety zero records, then the end.
    load(std::vector<ScriptCommand>(10, scriptCommand(9)));
    EXPECT_EQ(framesToEnd(500), 101);
    load({});
    EXPECT_EQ(framesToEnd(500), 101);
    // Past the hundredth record nothing is read: a line there is never typed.
    std::vector<ScriptCommand> tooLong(100, scriptCommand(9));
    tooLong.push_back(scriptLine("海"));
    load(tooLong);
    EXPECT_EQ(framesToEnd(500), 101);
    EXPECT_FALSE(inked(0, 0));
}

// A script left half-way (as the briefing's back button leaves it) is forgotten by the next
// opening: no pictures, and the new text starts on the first line.
TEST_F(ScriptPlayerTest, OpeningAgainDiscardsPicturesAndLines) {
    load({scriptCommand(2, "GRP\\red.png"), scriptLine("海"), scriptLine("空"), kWait});
    for (int i = 0; i < 4; ++i) player.update(true);
    ASSERT_EQ(player.state, ScriptPlayer::WaitingForClick);
    ASSERT_TRUE(inked(0, 1));

    player.open();
    EXPECT_EQ(player.currentPicture, nullptr);
    EXPECT_EQ(player.previousPicture, nullptr);
    load({scriptLine("風"), kWait});
    player.update(true);
    player.update(true);
    EXPECT_TRUE(inked(0, 0));
    EXPECT_FALSE(inked(0, 1));
    EXPECT_FALSE(inked(0, 2));
}

TEST_F(ScriptPlayerTest, AMissingFileLeavesThePlayerIdleForGood) {
    EXPECT_FALSE(player.loadScript(102));
    EXPECT_EQ(player.state, ScriptPlayer::Idle);
    EXPECT_EQ(framesToEnd(300), -1);
}

TEST_F(ScriptPlayerTest, AFileCutInsideACommandPlaysWhatIsThere) {
    // Cut four bytes into the end command: its number is there, its argument is not.
    folder.writeFile("DAT/SCEN/Script103.dat", scriptBytes({scriptLine("海"), kEnd}).substr(0, 40));
    ASSERT_TRUE(player.loadScript(103));
    EXPECT_EQ(player.state, ScriptPlayer::Ready);
    EXPECT_EQ(player.commands[1].command, 5u);
    EXPECT_EQ(framesToEnd(300), 2);
    EXPECT_TRUE(inked(0, 0));
}

TEST_F(ScriptPlayerTest, ADeviceResetLosesTheTypedTextButTheScriptGoesOn) {
    load({scriptLine("一二三四"), kEnd});
    player.update(false);
    player.update(false);
    player.update(false);
    ASSERT_TRUE(inked(1, 0));
    SpriteSheet* sheet = player.textTexture.get();

    player.onDeviceLost();
    EXPECT_EQ(player.textTexture.get(), sheet);
    EXPECT_EQ(sheet->texture(), nullptr);
    EXPECT_EQ(device.liveDefaultPoolTextures(), 0);
    device.onLostDevice();
    ASSERT_TRUE(device.resetDevice());
    player.onDeviceReset();
    ASSERT_NE(sheet->texture(), nullptr);
    EXPECT_TRUE(sheet->texture()->isRenderTarget());
    EXPECT_FALSE(inked(0, 0));

    player.update(false);
    EXPECT_FALSE(inked(1, 0));
    EXPECT_TRUE(inked(2, 0));
    EXPECT_TRUE(player.update(false));
}

TEST(ScriptPlayerPaths, PicturesOutsideTheGameFolderShowNothing) {
    // The game runs in dir/inner; dir itself holds pictures a script must not reach.
    testing_support::TempFolder dir;
    const auto inner = dir.path() / "inner";
    std::filesystem::create_directories(inner / "GRP");
    std::filesystem::copy_file(dir.path() / "GRP/Number00.mvg", inner / "GRP/Number00.mvg");
    std::filesystem::current_path(inner);
    plat::HeadlessPlatform platform;
    GraphicsDevice graphics(platform, 896, 640, true);
    ASSERT_GE(graphics.initialize(), 0);
    ScriptPlayer player;
    player.graphics = &graphics;
    player.setPicture("GRP\\Number00.mvg");
    ASSERT_NE(player.currentPicture, nullptr);
    EXPECT_NE(player.currentPicture->texture(), nullptr);
    player.setPicture("..\\GRP\\Number00.mvg");
    EXPECT_EQ(player.currentPicture->texture(), nullptr);
}

// Where the player draws at its owner's origin: the previous picture opaque and the current one
// at the fade's alpha, both 416 by 512 from (32, 64); the text texture from (480, 76).
TEST(ScriptPlayerDraw, PicturesAndTextLandAtTheirPlaces) {
    testing_support::TempFolder folder;
    folder.writeFile("GRP/red.png", testing_support::patternPng(512, 512, [](int, int) { return 0xFF0000u; }));
    folder.writeFile("GRP/blue.png", testing_support::patternPng(512, 512, [](int, int) { return 0x0000FFu; }));
    folder.writeFile("DAT/SCEN/Script101.dat", scriptBytes({scriptCommand(2, "GRP\\red.png"), scriptCommand(2, "GRP\\blue.png"),
                                                            scriptLine("海"), scriptLine("空"), kWait, kEnd}));
    auto icon = [](int x, int y) { return 0x00C000u | static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(y); };
    folder.writeFile("GRP/ClickBottan.mvg", testing_support::patternPng(32, 32, icon));
    plat::HeadlessPlatform platform;
    GraphicsDevice device(platform, 896, 640, true);
    ASSERT_GE(device.initialize(), 0);
    ScriptPlayer player;
    player.graphics = &device;
    player.open();
    ASSERT_TRUE(player.loadScript(101));
    player.originX = 100;
    player.originY = 20;
    auto frame = [&] {
        device.beginScene();
        device.setFrameRenderStates();
        device.beginSprite();
        player.draw();
        device.endSprite();
        device.endScene();
    };
    auto at = [&](int x, int y) { return device.renderer()->backBufferPixel(100 + x, 20 + y) & 0xFFFFFFu; };
    player.update(false);
    player.update(true);  // red in full; blue begins
    for (int i = 0; i < 10; ++i) player.update(false);
    ASSERT_EQ(player.fade, 50);
    frame();
    const uint32_t half = at(32 + 200, 64 + 300);
    EXPECT_NEAR(static_cast<int>(half >> 16), 127, 2);
    EXPECT_NEAR(static_cast<int>(half & 0xFF), 128, 2);
    EXPECT_EQ(half >> 8 & 0xFF, 0u);
    // Both pictures reach every corner of the 416 by 512 place.
    for (const auto& [x, y] : {std::pair{32, 64}, std::pair{32 + 415, 64}, std::pair{32, 64 + 511}, std::pair{32 + 415, 64 + 511}})
        EXPECT_EQ(at(x, y), half) << x << "," << y;
    for (const auto& [x, y] : {std::pair{32 - 2, 64 + 100}, std::pair{32 + 418, 64 + 100}, std::pair{32 + 100, 64 - 2}})
        EXPECT_EQ(at(x, y), 0u) << x << "," << y;
    // The click mark shows only while waiting: not while fading, nor while typing.
    const auto markAt = [&](int x, int y) { return at(480 + x + 12, 76 + y + 12) == icon(12, 12); };
    EXPECT_FALSE(markAt(14, -37));

    player.update(true);  // blue in full; the first line begins
    player.update(true);  // typed; the second line begins
    frame();
    EXPECT_FALSE(markAt(14, 0));
    player.update(true);  // typed; the wait begins
    ASSERT_EQ(player.state, ScriptPlayer::WaitingForClick);
    frame();
    EXPECT_EQ(at(32 + 200, 64 + 300), 0x0000FFu);
    // The click mark just after the last character typed, on the last line: 480 + 2 x 14 + 14
    // across, 76 + 37 down.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{24, 0}, std::pair{0, 24}, std::pair{12, 12}})
        EXPECT_EQ(at(480 + 42 + x, 76 + 37 + y), icon(x, y)) << x << "," << y;
    EXPECT_NE(at(480 + 42 + 12, 76 + 12), icon(12, 12));
    // The typed character shows where the texture puts it, 480 and 76 on.
    const TexturePtr& text = player.textTexture->texture();
    int inkX = -1, inkY = -1;
    for (int y = 0; y < 37 && inkX < 0; ++y)
        for (int x = 0; x < 28 && inkX < 0; ++x)
            if (text->texel(x, y) >> 24 == 0xFF) inkX = x, inkY = y;
    ASSERT_GE(inkX, 0);
    EXPECT_EQ(at(480 + inkX, 76 + inkY), text->texel(inkX, inkY) & 0xFFFFFFu);
}
