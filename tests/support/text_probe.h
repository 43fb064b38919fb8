#pragma once
// Tells which text a frame shows at a place: the pixels of the text's exact colour in a box around
// it are compared with those of the same text drawn alone on black. So a different text, a cut
// one, another size or a shifted place all fail, while what lies under the glyphs does not matter
// as long as it is not of that colour.
#include <cstdint>
#include <string_view>

class GraphicsDevice;

namespace testing_support {

// Whether the back buffer shows the text, left aligned at (x, y) in the font of that size and in
// that RGB colour. Draws over the back buffer.
bool showsText(GraphicsDevice& device, int x, int y, std::string_view text, int size, uint32_t rgb);

}  // namespace testing_support
