#pragma once
// Scenario 1, stage 3: the records that share a file with the other stages' (the stage record
// and the computer's plans), for the scenario writer to put in place 3.
#include "state/scenario_records.h"

namespace sample {

ScenarioRecord stage3Record();
AssistInfo stage3Plans();

}  // namespace sample
