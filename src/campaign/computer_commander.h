#pragma once
// The computer side's orders in each game step, given after the contacts are collected: fleets
// sail from waypoint to waypoint of their plan and keep off the coast, and by day carriers and
// bases send searches over their sectors, strikes at a known enemy and air patrols over
// themselves. Everything decided goes into the unit records; movement carries it out. Steering
// draws two random numbers per fleet that sets off; nothing else draws.
#include "campaign/game_step_context.h"

// The side the computer plays and the side it fights.
constexpr int kComputerSide = 1;
constexpr int kComputerEnemySide = 0;

// Gives each idle fleet of the side a leg towards a point near its next waypoint, or along the
// coast when land is in the way. Runs at any hour.
void steerComputerFleets(const GameStepContext& context, int side);
// Reconnaissance from each fleet over the sector of the waypoint it is at, and from each base
// over its own sector. A fleet or base with a search group airborne or not yet ready ends the
// launches of its kind for this step.
void launchFleetSearches(const GameStepContext& context, int side);
void launchBaseSearches(const GameStepContext& context, int side);
// Every ready attack group within its attack range of the strike point takes off towards it.
void launchFleetStrikes(const GameStepContext& context, int side, int enemySide);
void launchBaseStrikes(const GameStepContext& context, int side, int enemySide);
// One fighter patrol over each fleet and base that has none.
void launchFleetPatrols(const GameStepContext& context, int side, int enemySide);
void launchBasePatrols(const GameStepContext& context, int side, int enemySide);

// The seven above in their order, for the computer's side against the player's.
void runComputerCommander(const GameStepContext& context);
