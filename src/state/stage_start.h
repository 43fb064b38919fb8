#pragma once
// Turning a stage of the current scenario into a fresh game state. The stage selection calls
// it with the chosen stage just before the briefing opens.
class Application;

// Clears the stage's state and the campaign progress; for a stage of 1 or more then reads the
// stage record and plans, the events and the unit files (of the record's own stage number),
// links squadrons and groups to their carriers, lays out every formation, gives side 1's
// fleets their plan and route, and resets the clock, the log and the track log. The wait
// cursor shows meanwhile. Missing files leave their part of the state empty. Random numbers
// are drawn in this order: a start point per fleet record, a pick per active fleet with
// alternatives, a route per active side-1 fleet. A scenario file without the stage's whole
// record (missing, empty, cut short) starts nothing: the "Error" box names the file, the record
// stays cleared, and the result is false.
bool startScenarioStage(Application& app, int stage);

// One side's squadrons without aircraft, or on a carrier that is not in their active home
// fleet, become inactive; a carrier group loses the slots of inactive squadrons and becomes
// inactive itself without an active one or an active home fleet. Squadrons and groups at bases
// are left as they are.
void linkAirUnits(int side);
