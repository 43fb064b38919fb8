#pragma once
// What each side knows of the other, and which units meet in battle, once per game step: the
// search after the units have moved, then the contacts that the battle sequence plays next.
#include "campaign/game_step_context.h"
#include "state/contact_record.h"

// Every airborne air group, fleet and standing base of each side looks for the other side's
// fleets and airborne air groups, raising, keeping or dropping their information levels, with
// the sighting and lost reports and events.
void runSearch(const GameStepContext& context);

// Empties `contacts` and refills it with the battles that form in this step: air patrols that
// meet known enemy aircraft, then strikes and fleet attacks within reach of their targets, each
// announced. True when it holds any record.
bool collectContacts(const GameStepContext& context, ContactList& contacts);
