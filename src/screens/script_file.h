#pragma once
// The briefing script file: a headerless run of up to 100 commands of 36 bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "state/packed_int.h"

struct ScriptCommand {
    PackedInt<uint32_t> command;  // 1 text line, 2 picture, 3 wait for a click, 4 clear, 5 end; others skip
    char argument[32];            // zero-terminated: the line (two-byte characters) or the picture's path
};
static_assert(sizeof(ScriptCommand) == 36 && alignof(ScriptCommand) == 1);

constexpr int kScriptCommandCount = 100;
constexpr size_t kScriptFileMaxBytes = kScriptCommandCount * sizeof(ScriptCommand);

std::string scriptFileName(int number);  // "DAT\SCEN\Script%03d.dat"

// Clears all commands, then copies in the first 3600 bytes; whatever the bytes do not reach stays
// zero, so a short file runs skips to its 100th command and a file cut inside a command keeps the
// part of it that is there.
void readScriptCommands(std::span<const uint8_t> bytes, ScriptCommand (&commands)[kScriptCommandCount]);
