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

// Clears all commands, then fills them from the first 3600 bytes; commands the bytes do not
// reach stay zero, so a short file runs skips to its 100th command. Bytes that end inside a
// command mean a cut file: false, and every command stays zero.
bool readScriptCommands(std::span<const uint8_t> bytes, ScriptCommand (&commands)[kScriptCommandCount]);
