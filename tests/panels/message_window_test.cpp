/*
 * Drives MessageWindow through its frame update, setting the mouse globals to make clicks. Each
 * test opens the window at a message speed, shows a message built by body(), then steps frames and
 * reads shownLines, typingPosition, finished and the TextDraw list from texts(). Typing moves one
 * character per step (a two-byte character counts once), and each line change costs another step.
 * A click first completes the text and a second sets finished. Other tests check the shared
 * messageLog's limit of thirty, the name and face rules, where the window is placed, and pixels
 * after draw() and present().
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/application.h"
#include "app/graphics_device.h"
#include "app/mouse_input.h"
#include "app/sprite_sheet.h"
#include "panels/message_window.h"
#include "platform/sjis.h"
#include "sampledata/picture.h"
#include "sampledata/picture_shapes.h"
#include "state/game_state.h"
#include "support/game_harness.h"
#include "support/text_probe.h"

using testing_support::GameHarness;

namespace {

// Sets leftWasDown with leftDown cleared, which the window's update takes as a click in these
// tests; false clears both so no click carries into later frames.
void setClick(bool click) {
    leftWasDown = click ? 1 : 0;
    leftDown = 0;
}

// b is value-initialised, so any of the three lines not given stays zeroed, which means empty; the
// lines given are converted to CP932 and copied into fixed fields of kMessageLineSize.
MessageBody body(int16_t speaker, int16_t position, const std::vector<std::string>& utf8Lines, int16_t extra = 0) {
    MessageBody b{};
    b.speaker = speaker;
    b.position = position;
    b.extra = extra;
    for (size_t i = 0; i < utf8Lines.size(); ++i) plat::copyToField(b.text[i], kMessageLineSize, plat::utf8ToCp932(utf8Lines[i]));
    return b;
}

class MessageWindowTest : public ::testing::Test {
protected:
    // Clearing the log and fixing the clock means each test's entries start from an empty log and
    // carry month 6, day 5, 4:30.
    void SetUp() override {
        ASSERT_TRUE(game.start());
        window = std::make_unique<MessageWindow>(&game.app());
        messageLog.clear();
        gameTime = GameTime{1942, 6, 5, 4, 30, 0};
        setClick(false);
    }
    // The log and the mouse globals outlive the fixture, so they are reset on the way out too.
    void TearDown() override {
        setClick(false);
        messageLog.clear();
    }
    // open() takes framesPerCharacter from the speed, so the speed must be set before open() is
    // called.
    void openAtSpeed(int16_t speed) {
        game.app().settings.messageSpeed = speed;
        window->open();
    }
    void showEvent(const MessageBody& b) {
        EventMessage e{};
        e.body = b;
        window->showEventMessage(e);
    }
    // Frames without a click until the shown text changes, or -1 after 200.
    int framesToNextStep() {
        // Both values are recorded so that a step in either the line count or the byte position
        // counts. The 200-frame cap ends the loop with -1 once typing has stopped.
        const int lines = window->shownLines, position = window->typingPosition;
        for (int n = 1; n <= 200; ++n) {
            window->update();
            if (window->shownLines != lines || window->typingPosition != position) return n;
        }
        return -1;
    }

    GameHarness game;
    std::unique_ptr<MessageWindow> window;
};

}  // namespace

// Speeds 1, 2 and 3 take 5, 2 and 1 frames per step. "ab" needs two character steps, then the two
// empty lines take one step each, after which nothing changes. typingCountdown is 0 by then, and
// only a click sets finished.
TEST_F(MessageWindowTest, TypesAtTheChosenSpeed) {
    const struct {
        int16_t speed;
        int frames;
    } cases[] = {{1, 5}, {2, 2}, {3, 1}};
    for (const auto& c : cases) {
        openAtSpeed(c.speed);
        showEvent(body(0, 0, {"ab"}));
        EXPECT_EQ(window->shownLines, 1);
        EXPECT_EQ(window->typingPosition, 0);
        EXPECT_EQ(framesToNextStep(), c.frames) << c.speed;
        EXPECT_EQ(window->typingPosition, 1);
        EXPECT_EQ(framesToNextStep(), c.frames) << c.speed;
        EXPECT_EQ(window->typingPosition, 2);
        // Two empty lines still cost a step each, then typing ends.
        EXPECT_EQ(framesToNextStep(), c.frames);
        EXPECT_EQ(window->shownLines, 2);
        EXPECT_EQ(framesToNextStep(), c.frames);
        EXPECT_EQ(window->shownLines, 3);
        EXPECT_EQ(framesToNextStep(), -1);
        EXPECT_EQ(window->typingCountdown, 0);
        EXPECT_FALSE(window->finished);
        setClick(true);
        window->update();
        EXPECT_TRUE(window->finished) << c.speed;
        setClick(false);
    }
    // The fastest speed shows everything at once; the first click dismisses.
    for (int16_t speed : {4, 0}) {
        openAtSpeed(speed);
        showEvent(body(0, 0, {"一行目", "二行目", "三行目"}));
        EXPECT_EQ(window->shownLines, 3);
        EXPECT_EQ(window->typingPosition, 41);
        setClick(true);
        window->update();
        EXPECT_TRUE(window->finished) << speed;
        setClick(false);
    }
}

TEST_F(MessageWindowTest, TwoByteCharactersTypeInOneStep) {
    // The second line starts with a one-byte character where the first starts with a two-byte one.
    openAtSpeed(3);
    showEvent(body(0, 0, {"敵A艦", "B発C"}));
    std::vector<std::pair<int, int>> steps;
    for (int i = 0; i < 7; ++i) {
        framesToNextStep();
        steps.emplace_back(window->shownLines, window->typingPosition);
    }
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {1, 5}, {2, 0}, {2, 1}, {2, 3}, {2, 4}}));
}

// One step in at speed 1, the click shows all three lines, with typingPosition at the third line's
// length: 24 bytes for twelve two-byte characters. The next update, with the click still set,
// finishes.
TEST_F(MessageWindowTest, AClickCompletesTheTextAndTheNextDismisses) {
    openAtSpeed(1);
    showEvent(body(0, 0, {"短い", "", "三行目はずっと長い行です"}));
    framesToNextStep();
    setClick(true);
    window->update();
    EXPECT_FALSE(window->finished);
    EXPECT_EQ(window->shownLines, 3);
    EXPECT_EQ(window->typingPosition, 24);
    window->update();
    EXPECT_TRUE(window->finished);
    // Finished stays until the next message, even over the map's next opening.
    window->update();
    EXPECT_TRUE(window->finished);
    window->open();
    EXPECT_TRUE(window->finished);
    setClick(false);
    showEvent(body(0, 0, {"次"}));
    EXPECT_FALSE(window->finished);
    EXPECT_EQ(window->shownLines, 1);
}

TEST_F(MessageWindowTest, AClickOnAFullyTypedLineBeforeTheThirdCompletesTheText) {
    // Steps: "ab" typed in two, the empty second line shown in a third.
    for (int steps : {2, 3}) {
        SCOPED_TRACE(steps);
        openAtSpeed(3);
        showEvent(body(0, 0, {"ab", "", "cdef"}));
        for (int i = 0; i < steps; ++i) framesToNextStep();
        EXPECT_EQ(window->shownLines, steps - 1);
        setClick(true);
        window->update();
        EXPECT_FALSE(window->finished);
        EXPECT_EQ(window->shownLines, 3);
        EXPECT_EQ(window->typingPosition, 4);
        window->update();
        EXPECT_TRUE(window->finished);
        setClick(false);
    }
}

// The minute is set before each event, so each entry records it, and extra holds i. After 31
// events the entry with extra 0 has been dropped. The newest entry has minute 30 and takes its
// face and position from speaker 1.
TEST_F(MessageWindowTest, EventsAreLoggedAtTheClockNowAndTheLogKeepsTheNewestThirty) {
    openAtSpeed(1);
    for (int i = 0; i < 31; ++i) {
        gameTime.minute = static_cast<int16_t>(i);
        showEvent(body(1, 1, {"報告"}, static_cast<int16_t>(i)));
    }
    ASSERT_EQ(messageLog.size(), 30u);
    EXPECT_EQ(messageLog.front().extra, 1);
    EXPECT_EQ(messageLog.back().extra, 30);
    const MessageLogEntry& e = messageLog.back();
    EXPECT_EQ(std::string(e.speakerName), plat::sj("神崎中将"));
    EXPECT_EQ(e.face, 1);
    EXPECT_EQ(e.position, 1);
    EXPECT_EQ(e.month, 6);
    EXPECT_EQ(e.day, 5);
    EXPECT_EQ(e.hour, 4);
    EXPECT_EQ(e.minute, 30);
    EXPECT_EQ(std::string(e.text[0]), plat::sj("報告"));

    // A battle message fills entry but adds nothing to the log, so the log's size and last extra
    // stay the same.
    BattleImageMessage battle{};
    battle.body = body(3, 0, {"砲撃戦"});
    window->showBattleMessage(battle);
    EXPECT_EQ(messageLog.size(), 30u);
    EXPECT_EQ(messageLog.back().extra, 30);
    EXPECT_EQ(std::string(window->entry.text[0]), plat::sj("砲撃戦"));
}

// Speaker -1, and a speaker equal to the character count, both leave face -1 and an empty name.
TEST_F(MessageWindowTest, SpeakersWithoutFaceOrOutOfRangeShowNoFaceOrName) {
    openAtSpeed(1);
    showEvent(body(-1, 0, {"無名"}));
    EXPECT_EQ(window->entry.face, -1);
    EXPECT_EQ(window->entry.speakerName[0], '\0');
    showEvent(body(static_cast<int16_t>(game.app().characters.size()), 0, {"範囲外"}));
    EXPECT_EQ(window->entry.face, -1);
    EXPECT_EQ(window->entry.speakerName[0], '\0');
}

namespace {
// The window's texts at x offset `column` from the frame, UTF-8.
std::vector<std::string> textsAt(const MessageWindow& w, int column) {
    std::vector<std::string> out;
    // Filters on exact x, so the line column gives one string per shown line, in texts() order.
    for (const TextDraw& t : w.texts())
        if (t.x == w.x + column) out.push_back(plat::cp932ToUtf8(t.text));
    return out;
}
// Offsets from the window's x: the name at 176 and the lines at 226, the same offsets
// layoutEntryTexts uses from its x.
constexpr int kNameColumn = 176, kLineColumn = 226;
}  // namespace

TEST_F(MessageWindowTest, TheLastShownLineIsCutWhereTypingHasGot) {
    openAtSpeed(3);
    showEvent(body(2, 1, {"敵艦隊", "発見"}));
    const std::vector<std::vector<std::string>> steps = {
        {""}, {"敵"}, {"敵艦"}, {"敵艦隊"}, {"敵艦隊", ""}, {"敵艦隊", "発"}, {"敵艦隊", "発見"}, {"敵艦隊", "発見", ""},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(textsAt(*window, kLineColumn), steps[i]) << "step " << i;
        window->update();
    }
    // Lines one below the other, in the text colour; the name in white.
    for (const TextDraw& t : window->texts()) {
        if (t.x == window->x + kLineColumn) {
            // Line k sits at window y + 45 + 28k in (220, 240, 250); the name sits at window y +
            // 12 in white.
            EXPECT_EQ(t.y - window->y, 45 + 28 * (plat::cp932ToUtf8(t.text) == "敵艦隊" ? 0 : plat::cp932ToUtf8(t.text) == "発見" ? 1 : 2));
            EXPECT_EQ(std::vector<int>({t.r, t.g, t.b}), std::vector<int>({220, 240, 250}));
        } else if (t.x == window->x + kNameColumn) {
            EXPECT_EQ(t.y - window->y, 12);
            EXPECT_EQ(std::vector<int>({t.r, t.g, t.b}), std::vector<int>({255, 255, 255}));
        }
    }
}

// A line of the full 40 bytes types to its last character, each step showing one more, and so
// does a third line typed after two full ones.
TEST_F(MessageWindowTest, FullFortyByteLinesTypeToTheirLastCharacter) {
    // Twenty two-byte characters fill a 40-byte line exactly, and the third line is 40 one-byte
    // characters. Slicing every 3 bytes below depends on each of these kanji taking 3 bytes in
    // UTF-8.
    const std::string twenty = "一二三四五六七八九十壱弐参四五六七八九零";
    const std::string third = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";
    ASSERT_EQ(plat::utf8ToCp932(twenty).size(), 40u);
    ASSERT_EQ(third.size(), 40u);
    openAtSpeed(3);
    showEvent(body(0, 0, {twenty, twenty, third}));
    std::vector<std::string> chars;
    for (size_t i = 0; i < twenty.size(); i += 3) chars.push_back(twenty.substr(i, 3));
    std::string typed;
    for (const std::string& c : chars) {
        EXPECT_EQ(framesToNextStep(), 1);
        typed += c;
        EXPECT_EQ(textsAt(*window, kLineColumn), std::vector<std::string>{typed}) << typed;
    }
    EXPECT_EQ(window->typingPosition, 40);
    EXPECT_EQ(framesToNextStep(), 1);
    EXPECT_EQ(window->shownLines, 2);
    for (int i = 0; i < 20; ++i) framesToNextStep();
    EXPECT_EQ(window->typingPosition, 40);
    EXPECT_EQ(framesToNextStep(), 1);
    // Each of the 40 one-byte characters takes a step, and the last one shows the whole third
    // line; after that nothing changes.
    for (size_t n = 1; n <= third.size(); ++n) {
        EXPECT_EQ(framesToNextStep(), 1);
        EXPECT_EQ(textsAt(*window, kLineColumn), (std::vector<std::string>{twenty, twenty, third.substr(0, n)})) << n;
    }
    EXPECT_EQ(framesToNextStep(), -1);
    // At the fastest speed, and after a click, the whole lines at once.
    for (int16_t speed : {3, 4}) {
        openAtSpeed(speed);
        showEvent(body(0, 0, {twenty, "", third}));
        // At speed 3 the click completes the text; at 4 the text is already whole, and an update
        // with no click leaves it as it is.
        setClick(speed == 3);
        window->update();
        setClick(false);
        EXPECT_EQ(textsAt(*window, kLineColumn), (std::vector<std::string>{twenty, "", third})) << speed;
    }
}

TEST_F(MessageWindowTest, TheNameShowsOnlyWithAFace) {
    openAtSpeed(4);
    // Character 1 keeps its name but has no face. Like speaker -1, it shows no name, and repeating
    // speaker 2 last shows that the name comes back.
    game.app().characters[1].largeFace = -1;  // a speaker on file without a face
    const struct {
        int16_t speaker;
        std::vector<std::string> name;
    } cases[] = {{2, {"速水少将"}}, {1, {}}, {-1, {}}, {2, {"速水少将"}}};
    for (const auto& c : cases) {
        showEvent(body(c.speaker, 1, {"発見"}));
        EXPECT_EQ(textsAt(*window, kNameColumn), c.name) << c.speaker;
        EXPECT_EQ(textsAt(*window, kLineColumn), (std::vector<std::string>{"発見", "", ""})) << c.speaker;
    }
    // The faceless speaker after one with a face: the old face is not drawn either.
    showEvent(body(1, 1, {"発見"}));
    EXPECT_EQ(window->entry.face, -1);
    window->draw();
    game.app().graphics->present();
    // The pixel where speaker 2's face appears in DrawsTheSpeakersFaceAboveTheFrame must not keep
    // that face's uniform colour once the faceless speaker is shown.
    EXPECT_NE(game.platform().pixel(48 + 8 + 80, 432 - 28 + 150), sample::officerUniform(sample::kindColour(2)) & 0xFFFFFFu);
}

TEST_F(MessageWindowTest, ASpeedOutsideTheTableShowsTheWholeText) {
    for (int16_t speed : {5, -1, 300}) {
        openAtSpeed(speed);
        // Speeds 5, -1 and 300 leave framesPerCharacter at 0, which shows the whole text at once,
        // as speed 4 does.
        EXPECT_EQ(window->framesPerCharacter, 0) << speed;
        showEvent(body(0, 0, {"一行目", "二行目", "三行目"}));
        EXPECT_EQ(window->shownLines, 3) << speed;
        EXPECT_EQ(textsAt(*window, kLineColumn), (std::vector<std::string>{"一行目", "二行目", "三行目"})) << speed;
    }
}

TEST_F(MessageWindowTest, ASpeakerNamePastTwentyBytesIsCutAtACharacter) {
    openAtSpeed(4);
    // One byte and eleven two-byte characters: 23 bytes, of which 19 fit without a split.
    plat::copyToField(game.app().characters[0].name, sizeof game.app().characters[0].name,
                      plat::utf8ToCp932("A一二三四五六七八九十百"));
    showEvent(body(0, 0, {"報告"}));
    // The name is cut to "A" plus nine two-byte characters, and the log entry gets the same cut
    // name.
    EXPECT_EQ(plat::cp932ToUtf8(window->entry.speakerName), "A一二三四五六七八九");
    EXPECT_EQ(messageLog.back().speakerName, std::string(window->entry.speakerName));
}

TEST_F(MessageWindowTest, ALogAlreadyPastThirtyKeepsTheNewestThirtyWithTheNewEntry) {
    // A damaged save may bring a longer log.
    for (int i = 0; i < 35; ++i) {
        MessageLogEntry e{};
        e.extra = i;
        messageLog.push_back(e);
    }
    openAtSpeed(4);
    showEvent(body(0, 0, {"新"}, 99));
    ASSERT_EQ(messageLog.size(), 30u);
    EXPECT_EQ(messageLog.front().extra, 6);
    EXPECT_EQ(messageLog[28].extra, 34);
    EXPECT_EQ(messageLog.back().extra, 99);
}

TEST_F(MessageWindowTest, PlacesTopAndBottomInBothWindowSizes) {
    const struct {
        int32_t large;
        int16_t position;
        int x, y;
    } cases[] = {{0, 0, 48, 64}, {0, 1, 48, 432}, {1, 0, 176, 64}, {1, 1, 176, 688}, {0, 7, 48, 432}};
    for (const auto& c : cases) {
        game.app().largeWindow = c.large;
        openAtSpeed(1);
        showEvent(body(0, c.position, {"位置"}));
        EXPECT_EQ(window->x, c.x) << c.large << " " << c.position;
        EXPECT_EQ(window->y, c.y) << c.large << " " << c.position;
    }
    game.app().largeWindow = 0;
}

TEST_F(MessageWindowTest, DrawsTheSpeakersFaceAboveTheFrame) {
    openAtSpeed(4);
    showEvent(body(2, 1, {"発見"}));
    window->draw();
    game.app().graphics->present();
    auto& p = game.platform();
    // A face pixel at window x + 136, y + 122 must match the sample uniform colour for speaker 2's
    // kind. A frame pixel at (700, 100) must match the frame sheet texel at (188, 242).
    EXPECT_EQ(p.pixel(48 + 8 + 80, 432 - 28 + 150), sample::officerUniform(sample::kindColour(2)) & 0xFFFFFFu);
    EXPECT_EQ(p.pixel(48 + 700, 432 + 100), window->frameSheet->texture()->texel(188, 142 + 100) & 0xFFFFFFu);
}

TEST_F(MessageWindowTest, DrawsTheTypedPartOfTheLineInTheTextColour) {
    openAtSpeed(3);
    showEvent(body(2, 1, {"敵艦隊発見", "以上"}));
    // After two steps at speed 3 exactly "敵艦" is typed.
    for (int i = 0; i < 2; ++i) framesToNextStep();
    GraphicsDevice& device = *game.app().graphics;
    const int lx = 48 + 226, ly = 432 + 45;
    const uint32_t colour = 220u << 16 | 240u << 8 | 250u;
    window->draw();
    EXPECT_TRUE(testing_support::showsText(device, lx, ly, plat::sj("敵艦"), 24, colour));
    // Drawn again with no update, the third character must still be missing.
    window->draw();
    EXPECT_FALSE(testing_support::showsText(device, lx, ly, plat::sj("敵艦隊"), 24, colour));
    for (int i = 0; i < 3; ++i) framesToNextStep();
    window->draw();
    EXPECT_TRUE(testing_support::showsText(device, lx, ly, plat::sj("敵艦隊発見"), 24, colour));
    for (int i = 0; i < 2; ++i) framesToNextStep();  // the line change, one more character
    window->draw();
    EXPECT_TRUE(testing_support::showsText(device, lx, ly + 28, plat::sj("以"), 24, colour));
}
