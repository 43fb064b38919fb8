#pragma once
// Puts the process-wide game state back to its program-start values, for tests that use it.
namespace testing_support {

void resetGameState();

}  // namespace testing_support
