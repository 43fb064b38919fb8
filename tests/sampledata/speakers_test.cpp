// Every speaker the game names must be a character of the sample set, with a name and a face,
// or its messages show neither.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "panels/message_text.h"
#include "platform/files.h"
#include "state/master_data.h"
#include "state/scenario_files.h"
#include "support/temp_folder.h"
#include "support/game_files.h"

TEST(SampleSpeakers, EverySpeakerHasANameAndAFace) {
    testing_support::TempFolder folder;
    std::vector<CharacterRecord> characters;
    ASSERT_TRUE(loadCharacters(characters));

    // The reports' own speakers: sightings and contacts 42, air-group news 43.
    std::set<int> speakers = {42, 43};
    // Both message files of each of the three sample stages are read, and a missing one stops the
    // test; the event messages at least must not be empty.
    for (int stage = 1; stage <= 3; ++stage) {
        std::vector<EventMessage> events;
        const auto eventBytes = testing_support::readGameFile(eventMessageFileName(1, stage));
        ASSERT_TRUE(eventBytes) << stage;
        readEventMessages(*eventBytes, events);
        std::vector<BattleImageMessage> battleMessages;
        const auto battleBytes = testing_support::readGameFile(battleImageMessageFileName(1, stage));
        ASSERT_TRUE(battleBytes) << stage;
        readBattleImageMessages(*battleBytes, battleMessages);
        ASSERT_FALSE(events.empty());
        // A negative speaker marks a message with no speaker and is left out, so only real
        // character numbers reach the checks below.
        for (const EventMessage& m : events)
            if (m.body.speaker >= 0) speakers.insert(m.body.speaker);
        for (const BattleImageMessage& m : battleMessages)
            if (m.body.speaker >= 0) speakers.insert(m.body.speaker);
    }

    for (const int speaker : speakers) {
        // The bound check comes first so that an out-of-range speaker ends the test before it
        // indexes the character table.
        ASSERT_LT(static_cast<size_t>(speaker), characters.size()) << "speaker " << speaker;
        const CharacterRecord& c = characters[static_cast<size_t>(speaker)];
        // An empty name is one whose first byte is the terminator; the face is checked through the
        // file that its large-face number names.
        EXPECT_NE(c.name[0], '\0') << "speaker " << speaker;
        EXPECT_TRUE(plat::fileExists(largeFacePictureName(c.largeFace))) << "speaker " << speaker;
    }
}
