#pragma once
// The damage points of the stage in play: what the judgement tables give for the damage that the
// listed ships and bases of both sides have taken. The clear level and the save header use it.
#include <cstdint>

class DebugLog;

// The total over both sides' judgement entries, each step written to `log` when it is given.
int32_t tallyDamagePoints(DebugLog* log = nullptr);
