#pragma once
// Briefing script files built in memory.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sjis.h"
#include "screens/script_file.h"

namespace testing_support {

// The argument is copied as given (CP932), cut at 32 bytes without a terminator.
inline ScriptCommand scriptCommand(uint32_t kind, std::string_view argument = {}) {
    ScriptCommand c{};
    c.command = kind;
    std::memcpy(c.argument, argument.data(), std::min(argument.size(), sizeof c.argument));
    return c;
}
inline ScriptCommand scriptLine(const char* utf8) { return scriptCommand(1, plat::sj(utf8)); }

inline std::string scriptBytes(const std::vector<ScriptCommand>& commands) {
    return {reinterpret_cast<const char*>(commands.data()), commands.size() * sizeof(ScriptCommand)};
}

}  // namespace testing_support
