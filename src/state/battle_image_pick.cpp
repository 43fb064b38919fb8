/*
 * Collects the index of every battle-image message that names the view kind, a positive record
 * number and the timing. The number of matches then decides the result: -1, the only match, or one
 * picked at random.
 */
#include "state/battle_image_pick.h"

#include <vector>

#include "platform/random.h"
#include "state/game_state.h"

int pickBattleImageMessage(int viewKind, int viewRecord, int timing) {
    std::vector<int> matches;
    for (size_t i = 0; i < battleImageMessages.size(); ++i) {
        const BattleImageMessage& m = battleImageMessages[i];
        if (m.viewKind == viewKind && m.viewRecord == viewRecord && m.viewRecord > 0 && m.timing == timing)
            matches.push_back(static_cast<int>(i));
    }
    if (matches.empty()) return -1;
    if (matches.size() == 1) return matches.front();
    // Three matches and a draw of 10 give matches[10 % 3], the second match.
    return matches[static_cast<size_t>(plat::gameRandom()) % matches.size()];
}
