// MVSystem.dat: scenario 1, window mode 0, message speed 2, volumes 7, stage 1 open. Only the
// stages scenario_data.cpp writes are present: the stage selection offers no stage without data.
#include <cstring>

#include "app/system_settings.h"
#include "sampledata/registry.h"

SAMPLE_DATA(settings) {
    SystemSettings s;
    std::memset(&s, 0, sizeof s);
    s.scenarioNumber = 1;
    s.windowMode = 0;
    s.messageSpeed = 2;
    s.bgmVolume = 7;
    s.effectVolume = 7;
    s.showRoutes = 1;
    s.mapZoom = 1;
    s.gameSpeed = 1;
    constexpr int kSampleStages = 3;
    for (int i = 0; i < kSampleStages; ++i) s.stagePresent[i] = 1;
    s.stageState[0] = 1;
    out.write(kSettingsFileName, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(&s), sizeof s));
}
