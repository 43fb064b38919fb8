#pragma once
#include <optional>
#include <span>

#include "app/system_settings.h"

// The first 80 bytes of a settings file, or nothing when it is shorter.
std::optional<SystemSettings> parseSystemSettings(std::span<const uint8_t> bytes);
// Copies the record into `destination` only when the file holds at least 80 bytes.
bool readSystemSettings(SystemSettings& destination);
// Writes the 80 bytes at the file's start, keeping a longer file's tail.
bool writeSystemSettings(const SystemSettings& settings);
