#pragma once
// Playing the campaign map's message sequences the player's way: each click completes the
// typed-out text of the message window or dismisses it.
#include "support/game_harness.h"

namespace testing_support {

// Where the clicks land: inside the map view, away from the bars' buttons.
constexpr int kMessageClickX = 448, kMessageClickY = 320;

// Whether a scenario event, report or battle announcement is on screen or about to show.
bool mapMessageShowing();
// Runs frames and clicks until no message is showing or waiting to show; the modes that only
// hand a message to the window take a plain frame. Stops after `limit` clicks; returns the
// clicks made.
int clickThroughMessages(GameHarness& game, int limit = 100);

}  // namespace testing_support
