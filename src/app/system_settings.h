/*
 * Describes the settings file byte for byte. Packing removes padding, and the assertions stop the
 * build if an edit changes the size or moves a field, which would make reads and writes disagree
 * with the file's layout.
 */
#pragma once
// MVSystem.dat: the 80-byte settings record, read at start-up and written at shut-down.
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct SystemSettings {
    uint8_t reserved0[16];
    int16_t scenarioNumber;
    int16_t windowMode;     // 0: 896 x 640; non-zero: 1152 x 896
    int16_t messageSpeed;   // 1-4
    int16_t bgmVolume;      // 0-9
    int16_t effectVolume;   // 0-9
    uint8_t showRoutes;
    uint8_t showSearchRanges;
    int16_t mapZoom;        // 1 full, 0 half
    int16_t gameSpeed;      // 0, 1, 2
    // The assertions place the four 12-byte arrays back to back from offset 32, each 12 bytes
    // after the last.
    uint8_t stagePresent[12];
    uint8_t stageState[12];  // 0 locked, 1 open, 2 played
    uint8_t stageBestLevel[12];
    uint8_t reserved68[12];
};
#pragma pack(pop)
static_assert(sizeof(SystemSettings) == 80);
static_assert(offsetof(SystemSettings, scenarioNumber) == 16);
static_assert(offsetof(SystemSettings, windowMode) == 18);
static_assert(offsetof(SystemSettings, messageSpeed) == 20);
static_assert(offsetof(SystemSettings, bgmVolume) == 22);
static_assert(offsetof(SystemSettings, effectVolume) == 24);
static_assert(offsetof(SystemSettings, showRoutes) == 26);
static_assert(offsetof(SystemSettings, showSearchRanges) == 27);
static_assert(offsetof(SystemSettings, mapZoom) == 28);
static_assert(offsetof(SystemSettings, gameSpeed) == 30);
static_assert(offsetof(SystemSettings, stagePresent) == 32);
static_assert(offsetof(SystemSettings, stageState) == 44);
static_assert(offsetof(SystemSettings, stageBestLevel) == 56);
static_assert(offsetof(SystemSettings, reserved68) == 68);

// Also used by the stale-temporary cleanup to find this file's leftovers.
constexpr const char* kSettingsFileName = "MVSystem.dat";
constexpr const char* kVersionText = "1.51";
