#pragma once
// Shapes for the sample pictures that stand for things in the game (islands, ships, aircraft,
// bursts, raised buttons): filled polygons and discs, gradients, bevels and blending. Points are
// in picture pixels; a pixel is filled when its centre lies inside.
#include <cstdint>
#include <string_view>
#include <vector>

#include "sampledata/picture.h"

namespace sample {

struct Point {
    double x, y;
};

// The colour a fraction t (0 to 1) of the way from a to b, alpha included.
uint32_t mix(uint32_t a, uint32_t b, double t);
// Each channel times f (clamped), alpha kept.
uint32_t shade(uint32_t argb, double f);

void fillPolygon(Picture& p, const std::vector<Point>& points, uint32_t argb);
void fillDisc(Picture& p, double cx, double cy, double radius, uint32_t argb);
void ring(Picture& p, double cx, double cy, double radius, double thickness, uint32_t argb);
// A line of the given width between two points.
void line(Picture& p, Point a, Point b, double width, uint32_t argb);
// Top to bottom from `top` to `bottom`.
void verticalGradient(Picture& p, int x, int y, int w, int h, uint32_t top, uint32_t bottom);

// The points turned by `radians` (counter-clockwise on the screen, y pointing down) about
// the origin and moved to (cx, cy).
std::vector<Point> placed(const std::vector<Point>& shape, double cx, double cy, double radians);

// A button face: raised (lit top-left, dark bottom-right), sunk (the reverse, the label one
// pixel down and right) or flat; the label centred in `text` colour.
enum class Bevel { Raised, Sunk, Flat };
void bevelButton(Picture& p, int x, int y, int w, int h, uint32_t face, Bevel bevel, std::string_view utf8,
                 uint32_t text = 0xFFFFFFFFu);
// A button's cells side by side (or stacked) in the game's order: normal, hover (lighter),
// pressed (lit: warm and gold-edged, as the chosen state shows the same cell) and, when `cells`
// is 4, disabled (grey, dim label).
void buttonStates(Picture& p, int x, int y, int w, int h, uint32_t face, std::string_view utf8, int cells,
                  bool vertical = false);
// An officer in his cap, head and shoulders, in a square of `size` pixels at (x, y), his uniform
// a shade of `colour`; only the figure is drawn, the rest of the square keeps what is there.
// The uniform fills the square's bottom middle: at (80, 150) of a 160-pixel portrait.
void officerPortrait(Picture& p, int x, int y, int size, uint32_t colour);
uint32_t officerUniform(uint32_t colour);

// A window frame: a dark face with a two-tone border.
void panelFrame(Picture& p, int x, int y, int w, int h, uint32_t face, uint32_t border);

}  // namespace sample
