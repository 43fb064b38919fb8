#pragma once
// A scripted player of whole stages through real frames: the title menu, the stage's opening
// screens, the map with the clock at top speed, messages read and battles skipped, the results
// and the save and load screens. Failures are reported with gtest; callers check
// HasFatalFailure() after each step.
#include <functional>

#include "app/button.h"
#include "support/game_harness.h"

namespace testing_support {

// Moves the pointer there, lets a frame see it, then clicks.
void pointAndClick(GameHarness& game, int x, int y);
// The same at the middle of a button, and one frame more for the scene change it asks for.
void clickButton(GameHarness& game, const Button& button);

// From the title menu: new game, stage `stage` (1..12), the briefing read to its end, the
// victory conditions, the map with its opening messages read.
void openStageFromTitle(GameHarness& game, int stage);
// The map's top speed, then the clock started.
void runClockAtTopSpeed(GameHarness& game);

struct StagePlay {
    int frames = 0;
    int battleFrames = 0;  // frames with a battle on screen
};
// Frames on the map until it leaves (or `frameLimit`), reading every message and skipping every
// battle; `everyFrame` runs before each frame with the frame's number.
StagePlay playOnToResults(GameHarness& game, int frameLimit, const std::function<void(int)>& everyFrame = {});
// Frames on the map, reading every message, until a battle shows (or the map leaves, or
// `frameLimit`); the frames run.
int playOnToFirstBattle(GameHarness& game, int frameLimit);

// On the results: clicked through the replay, text and picture to the save offer, which is
// taken; on the save screen cell `slot` (0..8) of its first page is confirmed, then the screen
// left for the title.
void saveWarReportInto(GameHarness& game, int slot);
// From the title menu: the load screen, where cell `slot` of the first page is confirmed.
void openLoadScreen(GameHarness& game);
void loadFromSlot(GameHarness& game, int slot);

}  // namespace testing_support
