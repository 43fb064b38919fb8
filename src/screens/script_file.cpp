/*
 * Builds the briefing script's file name from its number, and copies a file's bytes over a zeroed
 * table capped at 100 commands.
 */
#include "screens/script_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

std::string scriptFileName(int number) {
    char name[40];
    std::snprintf(name, sizeof name, "DAT\\SCEN\\Script%03d.dat", number);
    return name;
}

void readScriptCommands(std::span<const uint8_t> bytes, ScriptCommand (&commands)[kScriptCommandCount]) {
    std::memset(commands, 0, sizeof commands);
    const size_t n = std::min(bytes.size(), kScriptFileMaxBytes);
    if (n > 0) std::memcpy(commands, bytes.data(), n);
}
