// Every stage the sample settings offer can be started from the sample data: its record in the
// scenario file, its unit and event files, its briefing, victory conditions and map pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/settings_file.h"
#include "campaign/map_images.h"
#include "platform/files.h"
#include "screens/script_file.h"
#include "screens/victory_conditions_screen.h"
#include "state/scenario_files.h"
#include "state/scenario_records.h"
#include "state/unit_files.h"
#include "support/temp_folder.h"
#include "support/game_files.h"

TEST(SampleStages, EveryOfferedStageHasItsFiles) {
    testing_support::TempFolder folder;
    SystemSettings settings{};
    ASSERT_TRUE(readSystemSettings(settings));
    // The scenario comes from the saved settings, so every file name below is built for that
    // scenario.
    const int scenario = settings.scenarioNumber;
    const auto scenarioFile = testing_support::readGameFile(scenarioFileName(scenario));
    ASSERT_TRUE(scenarioFile);

    int offered = 0;
    // There are twelve stage slots; slot i is stage i + 1, and only the slots the settings mark
    // present are checked.
    for (int i = 0; i < 12; ++i) {
        if (!settings.stagePresent[i]) continue;
        ++offered;
        const int stage = i + 1;
        SCOPED_TRACE("stage " + std::to_string(stage));
        ScenarioRecord record{};
        // The record is looked up by stage number in the scenario file and must give the same
        // stage back.
        ASSERT_TRUE(readScenarioRecord(*scenarioFile, stage, record)) << "no record in " << scenarioFileName(scenario);
        EXPECT_EQ(record.stageNumber, stage);

        // The script's number joins scenario and stage: scenario 1, stage 2 gives 102.
        std::vector<std::string> files = {
            fleetFileName(scenario, stage),        airSquadronFileName(scenario, stage),
            airGroupFileName(scenario, stage),     baseFileName(scenario, stage),
            eventMessageFileName(scenario, stage), eventVariableFileName(scenario, stage),
            eventFlagFileName(scenario, stage),    battleImageMessageFileName(scenario, stage),
            scriptFileName(scenario * 100 + stage), victoryPictureName(scenario, stage),
            formatAllMapName(scenario, stage)};
        // Each full-scale map tile needs both an image and a mask, marked B; half-scale tiles,
        // marked S, need only an image.
        for (int b = 0; b < record.fullScaleTileCount; ++b) {
            files.push_back(formatMapImageName(scenario, stage, b, "B"));
            files.push_back(formatMapMaskName(scenario, stage, b, "B"));
        }
        for (int b = 0; b < record.halfScaleTileCount; ++b) files.push_back(formatMapImageName(scenario, stage, b, "S"));
        EXPECT_GT(record.fullScaleTileCount, 0);
        for (const std::string& f : files) EXPECT_TRUE(plat::fileExists(f)) << f;
    }
    // Settings that offer no stage would otherwise pass with no checks at all; the first stage
    // must also be open, not just present.
    EXPECT_GT(offered, 0);
    EXPECT_TRUE(settings.stagePresent[0] && settings.stageState[0]) << "the first stage is offered and open";
}
