/*
 * Reads and writes the settings record as its raw in-memory bytes at the start of the settings
 * file.
 */
#include "app/settings_file.h"

#include <cstring>

#include "platform/files.h"

std::optional<SystemSettings> parseSystemSettings(std::span<const uint8_t> bytes) {
    // Shorter input yields nothing, and bytes past the record are ignored.
    if (bytes.size() < sizeof(SystemSettings)) return std::nullopt;
    SystemSettings s;
    std::memcpy(&s, bytes.data(), sizeof s);
    return s;
}

bool readSystemSettings(SystemSettings& destination) {
    auto bytes = plat::readFilePrefix(kSettingsFileName, sizeof(SystemSettings));
    // When no bytes come back, destination is left untouched.
    if (!bytes) return false;
    auto s = parseSystemSettings(*bytes);
    if (!s) return false;
    destination = *s;
    return true;
}

bool writeSystemSettings(const SystemSettings& settings) {
    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(&settings), sizeof settings);
    return plat::writeFileAtomic(std::string_view(kSettingsFileName), bytes, true);
}
