#pragma once
// The campaign map's view rectangle and the clamp that keeps the scroll position inside the
// stage's map. Scroll values are full-scale map pixels whatever the zoom.
#include <cstdint>

#include "app/button_layout.h"

class Application;

// x 0, y 40, 896 by 560; the last values are not read.
inline constexpr ButtonLayout mapViewLayout{0, 40, 896, 560, 0, 0, 100, 0};
// The large window's view is this much wider and taller.
constexpr int32_t kLargeWindowViewExtra = 256;

// Keeps mapScrollX and mapScrollY inside the map of scenarioRecord at the zoom (1 full scale,
// anything else half scale) and window size; a map smaller than the view scrolls to 0.
void clampMapScroll(int mapZoom, int32_t largeWindow);
// With the application's zoom setting and window size.
void clampMapScroll(const Application& app);
