#include "battle/battle_view.h"

// Until clips play, every clip is over as soon as it starts.
BattleView::BattleView(Application* application) : ScreenBase(application), application_(application) {}
BattleView::~BattleView() = default;

int BattleView::startBattleView(int kind_, int number) {
    kind = kind_;
    record = number;
    frameCount = 0;
    mainDone = allDone = 1;
    return 0;
}

void BattleView::tickBattleView() { ++frameCount; }
void BattleView::drawBattleView() {}
