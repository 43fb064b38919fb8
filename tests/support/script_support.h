#pragma once
// Briefing script files built in memory, and a look into the text texture.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "app/sprite_sheet.h"
#include "platform/sjis.h"
#include "screens/script_file.h"

namespace testing_support {

// The argument is copied as given (CP932), cut at 32 bytes without a terminator.
inline ScriptCommand scriptCommand(uint32_t kind, std::string_view argument = {}) {
    ScriptCommand c{};
    c.command = kind;
    if (!argument.empty()) std::memcpy(c.argument, argument.data(), std::min(argument.size(), sizeof c.argument));
    return c;
}
inline ScriptCommand scriptLine(const char* utf8) { return scriptCommand(1, plat::sj(utf8)); }

inline std::string scriptBytes(const std::vector<ScriptCommand>& commands) {
    return {reinterpret_cast<const char*>(commands.data()), commands.size() * sizeof(ScriptCommand)};
}

// Whether anything is drawn in the text texture's cell of the character at `column` on line
// `row` (28 by 37 pixels).
inline bool textCellInked(const SpriteSheet& text, int column, int row) {
    const TexturePtr& t = text.texture();
    for (int y = row * 37; y < row * 37 + 37; ++y)
        for (int x = column * 28; x < column * 28 + 28; ++x)
            if (t->texel(x, y) >> 24) return true;
    return false;
}

}  // namespace testing_support
