// MVSystem.dat: scenario 1, window mode 0, message speed 2, volumes 7, the sample stages open. Only the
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
    // All open: a result opens only stages 6 and 7, so nothing in play would open 2 or 3.
    for (int i = 0; i < kSampleStages; ++i) s.stagePresent[i] = s.stageState[i] = 1;
    out.write(kSettingsFileName, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(&s), sizeof s));
}
