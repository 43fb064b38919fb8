#pragma once
// The message shown before or after a battle clip: one of the stage's battle-image messages
// that name the clip and the timing.
#include <cstdint>

// Index into battleImageMessages, or -1 when none names the clip (record numbers of 0 and
// below name none). A random draw picks among two or more; a single match is taken without one.
int pickBattleImageMessage(int viewKind, int viewRecord, int timing);
