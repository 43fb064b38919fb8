#pragma once
// What a battle's set-up loads by the kinds of its two units: the background picture, each
// side's formation picture and the battle music.
#include <memory>
#include <string>

#include "state/contact_record.h"

class SpriteSheet;

// "GRP\battleBG_%s%s%02d.mvg" with the kind letters F (fleet), A (air group), B (any other)
// of side 0 and side 1 and the scenario number.
std::string formatBattleBackgroundName(int number, int kindA, int kindB);
// "GRP\form_f.mvg", "GRP\form_a.mvg" or "GRP\form_b.mvg" by the unit's kind.
std::string formationPictureName(int kind);
// 4 when either unit is a fleet, else 5.
int battleMusicIndex(const ContactRecord& contact);

// Into the shared background sheet, with the application's scenario number.
void loadBattleBackground(const ContactRecord& contact);
// Side 0's picture into sheets[0], side 1's into sheets[1].
void loadFormationPictures(const ContactRecord& contact, std::unique_ptr<SpriteSheet> (&sheets)[2]);
void playBattleMusic(const ContactRecord& contact);
