#pragma once
// Plays one battle clip at a time in the strip across the middle of the screen: holds the
// records of all ten clip files, takes one as the current scene on a start, loads the pictures
// it names and counts frames through its main part and its tail.
//
// The sounds of a frame are started by its tick, the picture by its draw: both read the same
// frame composition, so a frame sounds as the Part draws it, and updates alone keep the sound
// timeline.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/screen_base.h"
#include "battle/battle_clips.h"

class Application;
class SpriteSheet;

// One picture of a frame: a rectangle of a sheet at a screen position, opaque or at an alpha
// percent.
struct BattleViewSprite {
    SpriteSheet* sheet;
    int x, y;
    int sourceX, sourceY, width, height;
    int alpha;  // kOpaque, or 0..100
    static constexpr int kOpaque = -1;
};

// A sound effect that the frame starts or stops; `once` names the clip's flag that lets it
// start only once per clip (kEveryFrame: on every frame that asks).
struct BattleViewCue {
    enum Op : uint8_t { Play, Loop, Stop };
    Op op;
    int effect;
    int once;
    static constexpr int kEveryFrame = -1;
};

struct BattleViewFrame {
    std::vector<BattleViewSprite> sprites;  // in drawing order
    std::vector<BattleViewCue> cues;        // in the order the elements ask
};

class BattleView : public ScreenBase {
public:
    // The strip, in the 896 x 640 play area (128 more each way in the large window).
    static constexpr int kStripX = 16, kStripY = 192, kStripWidth = 864, kStripHeight = 256;
    // Sound effects of the strip.
    static constexpr int kGunFireSound = 1, kAntiAircraftLoop = 2, kBombWaterSound = 3, kExplosionSound = 4,
                         kWaterSound = 5, kBombSound = 6, kMachineGunLoop = 7, kAircraftSound = 8;
    // The once-per-clip sound flags, as BattleViewCue::once.
    enum SoundFlag : int {
        kAntiAircraftFlag = 0,
        kAircraftFlag0 = 1,  // escorts 0..2
        kUnitFlag = 4,
        kBombFlag0 = 5,  // bombs 0..4
        kMachineGunFlag = 10,
        kSoundFlagCount = 11,
    };

    explicit BattleView(Application* application);
    ~BattleView() override;

    // Starts record `number` of `kind` (0..9) from frame 0 with all its sounds armed. A kind
    // or record that does not exist (a missing clip file, a bad test key) starts nothing: the
    // view is done at once and draws nothing. Returns 0.
    int startBattleView(int kind, int number);
    // One frame of the running clip, before it is drawn.
    void tickBattleView();
    // Inside an open sprite batch, after the frame's tick.
    void drawBattleView();
    // Empties the record tables and deletes every sheet.
    void releaseBattleView();

    // What the current frame draws and sounds; nothing before a start or after a skipped one.
    BattleViewFrame composeFrame() const;

    int32_t frameCount = 0;
    uint8_t mainDone = 0;
    uint8_t allDone = 0;  // the owner moves on once it is set
    int32_t kind = -1;
    int32_t record = 0;
    uint8_t antiAircraftLoopStarted = 0;
    uint8_t aircraftSoundPlayed[3] = {};
    uint8_t unitSoundPlayed = 0;  // the main unit of the dive-bombing kinds
    uint8_t bombSoundPlayed[5] = {};
    uint8_t machineGunLoopStarted = 0;
    std::array<std::vector<BattleViewRecord>, kBattleViewKindCount> records;
    // The record being played, one per kind; only the current kind's matters.
    std::array<BattleViewRecord, kBattleViewKindCount> playBuffers;

    std::unique_ptr<SpriteSheet> cutbackSheet;
    std::unique_ptr<SpriteSheet> unitSheet;  // the ship, or the main aircraft
    std::unique_ptr<SpriteSheet> aircraftSheets[3];
    std::unique_ptr<SpriteSheet> fireSheet;  // gun fire, or machine-gun fire
    std::unique_ptr<SpriteSheet> antiAircraftSheets[5];
    std::unique_ptr<SpriteSheet> waterSheets[3];  // torpedo water bursts, front water bursts of bomb hits
    std::unique_ptr<SpriteSheet> rearWaterSheets[3];
    std::unique_ptr<SpriteSheet> explosionSheets[3];  // the first also the crash explosion
    std::unique_ptr<SpriteSheet> lightSheets[3];
    std::unique_ptr<SpriteSheet> bombSheets[5];
    std::unique_ptr<SpriteSheet> burstSheets[3];
    std::unique_ptr<SpriteSheet> flashSheet;

protected:
    Application* application_;

private:
    uint8_t& soundFlag(int flag);
    // Starts and stops the current frame's sounds, once per frame.
    void issueCues();
    void loadPictures(const BattleViewRecord& clip);
    // Set by a start that found its record; a skipped start clears it.
    bool playing_ = false;
    int32_t cuedFrame = -1;  // the frame whose sounds have been issued
};

// Picture files of the strip, all in "GRP\BtlImage".
namespace battle_pictures {
// The background of a kind: four bands of 864 x 256, day, day in bad weather, night, night in
// bad weather.
std::string cutbackPath(BattleViewKind kind);
// The ship or main aircraft of a kind.
const char* unitPrefix(BattleViewKind kind);
constexpr const char* kGunFire = "warShipFire_";
constexpr const char* kAntiAircraft = "warShipAAirShoot_";
constexpr const char* kWaterBurst = "waterBurst_";
constexpr const char* kExplosion = "explosion_";
constexpr const char* kReflectedLight = "reflectedLight_";
constexpr const char* kDropBomb = "dropBomb_";
constexpr const char* kMachineGun = "machineGun_";
constexpr const char* kShootBurst = "shootBurst_";
constexpr const char* kEscort = "airCraftBomber_";
// "<prefix><number as three digits>.mvg"
std::string picturePath(std::string_view prefix, int number);
constexpr const char* kFlashBoard = "GRP\\BtlImage\\FlashBoard.mvg";
}  // namespace battle_pictures
