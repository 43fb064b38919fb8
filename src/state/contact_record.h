#pragma once
// One pending battle: formed by the game step's contact collection, played by the battle
// sequence in the next map update.
#include <cstdint>
#include <vector>

#include "state/basic_records.h"

struct ContactRecord {
    UnitRef side0Unit{};  // the participant of side 0, whichever acted
    UnitRef side1Unit{};
    uint8_t resolved = 0;  // set once the battle sequence has played it
};

using ContactList = std::vector<ContactRecord>;
