#pragma once
// The hourly weather roll and the half-hourly damage control of ships and bases. Each draws
// from the game's generator in a fixed order: the weather one number; the repairs one number
// per damaged ship or base and a second only after a repair of a unit whose deck is out of use.
#include "campaign/game_step_context.h"

void changeWeather(const GameStepContext& context);
void repairShipDamage(const GameStepContext& context);
void repairBaseDamage(const GameStepContext& context);
