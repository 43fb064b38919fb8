/*
 * Picks and loads a battle's background, formation pictures and music from the kinds of the two
 * units in contact.
 */
#include "battle/battle_setup.h"

#include <cstdio>

#include "app/application.h"
#include "app/screen_base.h"
#include "app/sound_manager.h"
#include "app/sprite_sheet.h"

namespace {

const char* kindLetter(int kind) {
    if (kind == kKindFleet) return "F";
    if (kind == kKindAirGroup) return "A";
    return "B";
}

}  // namespace

std::string formatBattleBackgroundName(int number, int kindA, int kindB) {
    char digits[16];
    // Example: scenario 3 with a fleet against an air group gives "GRP\battleBG_FA03.mvg"; a
    // number of 100 or more prints all of its digits.
    std::snprintf(digits, sizeof digits, "%02d", number);
    return std::string("GRP\\battleBG_") + kindLetter(kindA) + kindLetter(kindB) + digits + ".mvg";
}

std::string formationPictureName(int kind) {
    if (kind == kKindFleet) return "GRP\\form_f.mvg";
    if (kind == kKindAirGroup) return "GRP\\form_a.mvg";
    return "GRP\\form_b.mvg";
}

int battleMusicIndex(const ContactRecord& contact) {
    // A fleet on side 0 gives 4 at once; otherwise the result is 4 only when side 1 is a fleet.
    if (contact.side0Unit.kind == kKindFleet) return 4;
    if (contact.side1Unit.kind != kKindFleet) return 5;
    return 4;
}

void loadBattleBackground(const ContactRecord& contact) {
    // Without an application, the scenario number is taken as 0.
    const int scenario = theApp ? theApp->settings.scenarioNumber : 0;
    loadSheet(sharedBackground, formatBattleBackgroundName(scenario, contact.side0Unit.kind, contact.side1Unit.kind));
}

void loadFormationPictures(const ContactRecord& contact, std::unique_ptr<SpriteSheet> (&sheets)[2]) {
    loadSheet(sheets[0], formationPictureName(contact.side0Unit.kind));
    loadSheet(sheets[1], formationPictureName(contact.side1Unit.kind));
}

void playBattleMusic(const ContactRecord& contact) {
    if (theSound) theSound->playBgm(battleMusicIndex(contact));
}
