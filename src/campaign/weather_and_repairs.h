#pragma once
// The hourly weather roll and the half-hourly damage control of ships and bases. Each draws
// from the game's generator in a fixed order: the weather one number; the repairs one number
// per damaged ship or base and a second only after a repair of a unit whose deck is out of use.
#include <cstdint>

#include "campaign/game_step_context.h"

constexpr int kWeatherKinds = 5;
// Where a row's chances leave the roll uncovered, and what an index outside the kinds (from a
// save) is taken for.
constexpr int32_t kFallbackWeather = 1;

constexpr bool isKnownWeather(int32_t index) { return index >= 0 && index < kWeatherKinds; }
constexpr int32_t checkedWeather(int32_t index) { return isKnownWeather(index) ? index : kFallbackWeather; }

void changeWeather(const GameStepContext& context);
void repairShipDamage(const GameStepContext& context);
void repairBaseDamage(const GameStepContext& context);
