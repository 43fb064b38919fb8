/*
 * Builds the event, judgement and map-size records that the sample stages share, and the
 * battle-clip messages. onceEvent makes a zeroed once-only message with its trigger, and setBody
 * fills in its speaker, position and up to three lines of text; appendEndingEvents and the stage
 * files use the two together. setMapSize and setShipJudgement each fill their own fields of a
 * stage's ScenarioRecord. battleImageMessages writes one message list for every stage.
 */
#include "sampledata/stage_events.h"

#include "sampledata/master_ids.h"
#include "sampledata/registry.h"
#include "sampledata/sample_text.h"
#include "sampledata/stage_maps.h"
#include "state/scenario_files.h"

namespace sample {

void setBody(MessageBody& body, int16_t speaker, int16_t position, const char* line0, const char* line1,
             const char* line2) {
    body.speaker = speaker;
    body.position = position;
    setText(body.text[0], line0);
    setText(body.text[1], line1);
    setText(body.text[2], line2);
}

EventMessage onceEvent(int16_t trigger, int16_t a, int16_t b) {
    // Value-initialised, so every field not set below stays zero.
    EventMessage m{};
    m.trigger = trigger;
    m.triggerA = a;
    m.triggerB = b;
    m.onceOnly = 1;
    return m;
}

void appendEndingEvents(std::vector<EventMessage>& events) {
    // Levels 1, 3 and 4 end without the objective, 2, 5 and 6 with it; 1 and 2 lost more than
    // they sank, 4 and 6 sank much more.
    const struct {
        int16_t level;
        const char* lines[2];
    } endings[] = {
        {1, {"作戦は失敗に終わった……。", "我が方の大敗である。"}},
        {2, {"目的は果たしたが、", "払った犠牲が大きすぎた……。"}},
        {3, {"作戦目的は果たせなかった。", "勝敗は決しなかった。"}},
        {4, {"作戦目的は果たせなかったが、", "敵に大きな損害を与えた。"}},
        {5, {"作戦目的を達成した。", "よくやってくれた。"}},
        {6, {"作戦目的を達成し、敵に大損害を", "与えた。見事な大勝利である！"}},
    };
    for (const auto& e : endings) {
        // The clear level travels in triggerA, so each message fires only at its own level.
        EventMessage m = onceEvent(kTriggerEnd, e.level, 0);
        // Only two lines are passed; the third takes setBody's default empty text.
        setBody(m.body, character::kJpAdmiral, 1, e.lines[0], e.lines[1]);
        events.push_back(m);
    }
}

void setMapSize(ScenarioRecord& r, int stage) {
    const StageMap& map = stageMap(stage);
    r.fullScaleTilesPerRow = static_cast<int16_t>(map.tilesPerRow);
    r.fullScaleTileCount = static_cast<int16_t>(map.tileCount);
    r.fullScaleWidth = static_cast<int16_t>(map.width);
    r.fullScaleHeight = static_cast<int16_t>(map.height);
    r.halfScaleTilesPerRow = static_cast<int16_t>(map.halfTilesPerRow);
    r.halfScaleTileCount = static_cast<int16_t>(map.halfTileCount);
    // Half-scale sizes are the full ones halved by integer division, e.g. 3072 by 2048 gives 1536
    // by 1024; the tile figures come straight from the map table.
    r.halfScaleWidth = static_cast<int16_t>(map.width / 2);
    r.halfScaleHeight = static_cast<int16_t>(map.height / 2);
}

void setShipJudgement(ScenarioRecord& r) {
    using namespace ship;
    struct Entry {
        int16_t jp, us;
        int16_t points[4];
    };
    constexpr Entry kEntries[] = {
        {kJpCarrier1, kUsCarrier1, {1, 2, 3, 6}},         {kJpCarrier2, kUsCarrier2, {1, 2, 3, 6}},
        {kJpBattleship, kUsBattleship, {1, 1, 2, 5}},     {kJpHeavyCruiser, kUsHeavyCruiser, {0, 1, 2, 3}},
        {kJpLightCruiser, kUsLightCruiser, {0, 1, 1, 2}}, {kJpDestroyer1, kUsDestroyer1, {0, 0, 1, 2}},
        {kJpDestroyer2, kUsDestroyer2, {0, 0, 1, 2}},
    };
    // One index serves both sides' tables, so slot i pairs side 0's ship with the matching side 1
    // ship; the seven entries fill slots 0 to 6.
    int i = 0;
    for (const Entry& e : kEntries) {
        JudgementEntry& own = r.shipJudgement[0][i];
        JudgementEntry& enemy = r.shipJudgement[1][i];
        own.number = e.jp;
        enemy.number = e.us;
        for (int d = 0; d < 4; ++d) {
            // Side 0's points are the negatives of side 1's: a carrier at damage level 4 scores -6
            // when it is side 0's and +6 when it is side 1's.
            own.points[d] = static_cast<int16_t>(-e.points[d]);
            enemy.points[d] = e.points[d];
        }
        ++i;
    }
    // Each side's single base takes slot 0, with side 0's numbered 1 and costing points as its
    // damage grows.
    r.baseJudgement[0][0] = JudgementEntry{1, {-1, -2, -3, -4}};
    r.baseJudgement[1][0] = JudgementEntry{101, {1, 2, 3, 4}};  // side 1's base 1
}

}  // namespace sample

namespace {

// Shown before (timing 0) and after (1) the clips of gun fire (view kind 0), dive bombing (4) and
// a dogfight (6), by what each clip shows; either side's units play them, so no line names a side.
// Two lines for one clip and timing: the battle picks one of them.
struct BattleLine {
    int16_t viewKind, timing, speaker;
    const char* line;
};
constexpr BattleLine kBattleLines[] = {
    {0, 0, sample::character::kStaffOfficer, "砲撃戦、開始！"},
    {0, 1, sample::character::kStaffOfficer, "斉射、完了。"},
    {4, 0, sample::character::kStaffOfficer, "急降下爆撃です！"},
    {4, 0, sample::character::kStaffOfficer, "爆撃機、急降下に入りました！"},
    {4, 1, sample::character::kStaffOfficer, "爆撃機、離脱していきます。"},
    {6, 0, sample::character::kStaffOfficer, "空中戦が始まりました！"},
};

}  // namespace

SAMPLE_DATA(battleImageMessages) {
    std::vector<BattleImageMessage> messages;
    for (const BattleLine& l : kBattleLines) {
        BattleImageMessage m{};
        m.viewKind = l.viewKind;
        m.viewRecord = sample::kBattleClipRecord;
        m.timing = l.timing;
        // Position 0 and a single line, so the other two lines stay empty.
        sample::setBody(m.body, l.speaker, 0, l.line);
        messages.push_back(m);
    }
    // Every clip message is shared, and the same list is written for stages 1 to 3 of scenario 1.
    for (int stage = 1; stage <= 3; ++stage) out.writeRecords(battleImageMessageFileName(1, stage), messages);
}
