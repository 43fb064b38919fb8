/*
 * Plays one battle clip at a time. The constructor loads the records of all ten kinds.
 * startBattleView copies the chosen record into its kind's play buffer and loads its pictures.
 * tickBattleView advances the frame count and sets mainDone and allDone from the record's timing,
 * and drawBattleView draws what composeFrame gives. Sound cues go out at most once per frame from
 * either tick or draw, and once-only cues are held back by flags that each start clears.
 */
#include "battle/battle_view.h"

#include <cstdio>
#include <type_traits>

#include "app/sound_manager.h"
#include "app/sprite_sheet.h"

namespace battle_pictures {

std::string cutbackPath(BattleViewKind kind) {
    // Kinds share cut-back pictures: kinds 1..3 all use cutback02, and each crash kind uses its
    // attack kind's picture, as AirDiveCrash uses cutback03 like AirDiveBomb.
    static constexpr const char* kNames[kBattleViewKindCount] = {"cutback00", "cutback02", "cutback02", "cutback02",
                                                                 "cutback03", "cutback04", "cutback05", "cutback03",
                                                                 "cutback04", "cutback05"};
    const auto k = static_cast<int>(kind);
    return k >= 0 && k < kBattleViewKindCount ? std::string("GRP\\BtlImage\\") + kNames[k] + ".mvg" : std::string();
}

const char* unitPrefix(BattleViewKind kind) {
    switch (kind) {
        case BattleViewKind::ShipGunFire: return "warShipFireBase_";
        case BattleViewKind::ShipAAirShoot:
        case BattleViewKind::ShipHitTorpedo:
        case BattleViewKind::ShipHitBomb: return "warShipBase_";
        case BattleViewKind::AirDogFight:
        case BattleViewKind::AirFightCrash: return "airCraftFighter_";
        default: return "airCraftBomber_";
    }
}

std::string picturePath(std::string_view prefix, int number) {
    char digits[16];
    // Example: prefix "warShipBase_" with number 7 gives "GRP\BtlImage\warShipBase_007.mvg".
    std::snprintf(digits, sizeof digits, "%03d", number);
    return "GRP\\BtlImage\\" + std::string(prefix) + digits + ".mvg";
}

}  // namespace battle_pictures

namespace {

// A slot with a picture number above 0 gets that picture; any other number empties it.
void loadSlot(std::unique_ptr<SpriteSheet>& slot, const char* prefix, int image) {
    if (image > 0)
        loadSheet(slot, battle_pictures::picturePath(prefix, image));
    else
        slot.reset();
}

template <class Block, size_t N>
void loadSlots(std::unique_ptr<SpriteSheet> (&slots)[N], const char* prefix, const Block (&blocks)[N]) {
    for (size_t i = 0; i < N; ++i) {
        // Blocks that wrap an EffectStrip (the repeating and layered strips) keep the picture
        // number in `strip`; the other blocks hold it directly.
        if constexpr (requires { blocks[i].strip; })
            loadSlot(slots[i], prefix, blocks[i].strip.image);
        else
            loadSlot(slots[i], prefix, blocks[i].image);
    }
}

// Each record type is one kind; the kinds with a crash explosion load it into the first slot.
template <class Record>
void loadPicturesOf(BattleView& v, const Record& r) {
    using namespace battle_pictures;
    // Only the slots this kind uses are loaded or emptied here; all other slots are left as they
    // are.
    if constexpr (std::is_same_v<Record, ShipGunFireRecord>) {
        loadSlot(v.fireSheet, kGunFire, r.gunFire.image);
    } else if constexpr (std::is_same_v<Record, ShipAAirShootRecord>) {
        loadSlots(v.antiAircraftSheets, kAntiAircraft, r.antiAircraftFire);
    } else if constexpr (std::is_same_v<Record, ShipHitTorpedoRecord>) {
        loadSlots(v.waterSheets, kWaterBurst, r.waterBursts);
    } else if constexpr (std::is_same_v<Record, ShipHitBombRecord>) {
        loadSlots(v.explosionSheets, kExplosion, r.explosions);
        loadSlots(v.lightSheets, kReflectedLight, r.reflectedLights);
        loadSlots(v.rearWaterSheets, kWaterBurst, r.rearWaterBursts);
        // The front water bursts share waterSheets with the torpedo kind, while the rear bursts
        // have slots of their own.
        loadSlots(v.waterSheets, kWaterBurst, r.frontWaterBursts);
    } else {
        if constexpr (requires { r.escorts; }) loadSlots(v.aircraftSheets, kEscort, r.escorts);
        if constexpr (requires { r.bombs; }) loadSlots(v.bombSheets, kDropBomb, r.bombs);
        if constexpr (requires { r.shootBursts; }) loadSlots(v.burstSheets, kShootBurst, r.shootBursts);
        if constexpr (requires { r.machineGun; }) loadSlot(v.fireSheet, kMachineGun, r.machineGun.strip.image);
        if constexpr (requires { r.crashExplosion; }) loadSlot(v.explosionSheets[0], kExplosion, r.crashExplosion.image);
    }
}

template <size_t... K>
std::array<BattleViewRecord, sizeof...(K)> zeroedBuffers(std::index_sequence<K...>) {
    // Each buffer starts as the value-initialised alternative of its own index, so playBuffers[k]
    // already holds kind k's type before any clip is copied in.
    return {BattleViewRecord(std::in_place_index<K>)...};
}

}  // namespace

BattleView::BattleView(Application* application)
    : ScreenBase(application),
      playBuffers(zeroedBuffers(std::make_index_sequence<kBattleViewKindCount>())),
      application_(application) {
    // A file that cannot be read leaves its kind with no records, so every start of that kind
    // finds nothing to play.
    for (int k = 0; k < kBattleViewKindCount; ++k) loadBattleViewRecords(static_cast<BattleViewKind>(k), records[k]);
    loadSheet(flashSheet, battle_pictures::kFlashBoard);
}

BattleView::~BattleView() { releaseBattleView(); }

void BattleView::releaseBattleView() {
    for (auto& r : records) r.clear();
    for (auto* group : {&cutbackSheet, &unitSheet, &fireSheet, &flashSheet}) group->reset();
    auto clear = [](auto& slots) {
        for (auto& s : slots) s.reset();
    };
    clear(aircraftSheets);
    clear(antiAircraftSheets);
    clear(waterSheets);
    clear(rearWaterSheets);
    clear(explosionSheets);
    clear(lightSheets);
    clear(bombSheets);
    clear(burstSheets);
}

void BattleView::loadPictures(const BattleViewRecord& clip) {
    std::visit([this](const auto& r) { loadPicturesOf(*this, r); }, clip);
}

int BattleView::startBattleView(int kind_, int number) {
    kind = kind_;
    record = number;
    frameCount = 0;
    // No frame number is -1, so the first issueCues after a start always issues the cues of the
    // frame it finds.
    cuedFrame = -1;
    for (int f = 0; f < kSoundFlagCount; ++f) soundFlag(f) = 0;
    const auto k = battleViewKindFrom(kind_);
    // The kind is checked before `records` is indexed, so an out-of-range kind never reaches the
    // index.
    if (!k || number < 0 || static_cast<size_t>(number) >= records[static_cast<size_t>(kind_)].size()) {
        // Nothing to play: the owner moves on at once.
        playing_ = false;
        mainDone = allDone = 1;
        return 0;
    }
    BattleViewRecord& clip = playBuffers[static_cast<size_t>(kind_)];
    // The copy in the play buffer is what tickBattleView reads the timing from while the clip
    // plays.
    clip = records[static_cast<size_t>(kind_)][static_cast<size_t>(number)];
    loadPictures(clip);
    loadSheet(cutbackSheet, battle_pictures::cutbackPath(*k));
    loadSheet(unitSheet, battle_pictures::picturePath(battle_pictures::unitPrefix(*k), unitImageNumber(clip)));
    playing_ = true;
    mainDone = allDone = 0;
    return 0;
}

void BattleView::tickBattleView() {
    ++frameCount;
    if (playing_) {
        const BattleViewTiming& timing = battleViewTiming(playBuffers[static_cast<size_t>(kind)]);
        // Example: mainFrames 40 and tailFrames 20 set mainDone at frame 40 and allDone at frame
        // 60.
        if (frameCount >= timing.mainFrames) mainDone = 1;
        if (frameCount >= timing.mainFrames + timing.tailFrames) allDone = 1;
    }
    // Once mainDone is set, the two loops are stopped on every tick, also after a start that found
    // nothing to play.
    if (mainDone && theSound) {
        theSound->stopEffect(kAntiAircraftLoop);
        theSound->stopEffect(kMachineGunLoop);
    }
    issueCues();
}

// The start frame is drawn without a tick before it, so its cues come with its draw.
void BattleView::issueCues() {
    // Tick and draw both call this, and the guard keeps each frame's cues to a single pass.
    if (!playing_ || cuedFrame == frameCount) return;
    cuedFrame = frameCount;
    for (const BattleViewCue& cue : composeFrame().cues) {
        if (cue.once != BattleViewCue::kEveryFrame) {
            uint8_t& done = soundFlag(cue.once);
            if (done) continue;
            // The flag is set before the sound check, so a once-only cue met while there is no
            // sound manager is not played later either.
            done = 1;
        }
        if (!theSound) continue;
        switch (cue.op) {
            case BattleViewCue::Play: theSound->playEffect(cue.effect); break;
            case BattleViewCue::Loop: theSound->loopEffect(cue.effect); break;
            case BattleViewCue::Stop: theSound->stopEffect(cue.effect); break;
        }
    }
}

void BattleView::drawBattleView() {
    issueCues();
    for (const BattleViewSprite& s : composeFrame().sprites) {
        if (s.alpha == BattleViewSprite::kOpaque)
            s.sheet->drawSprite(s.x, s.y, s.sourceX, s.sourceY, s.width, s.height);
        else
            s.sheet->drawSpriteAlpha(s.x, s.y, s.sourceX, s.sourceY, s.width, s.height, s.alpha);
    }
}

uint8_t& BattleView::soundFlag(int flag) {
    // Flag numbers map onto the bomb, aircraft, unit and machine-gun fields; any other number
    // gives antiAircraftLoopStarted.
    if (flag >= kBombFlag0 && flag < kBombFlag0 + 5) return bombSoundPlayed[flag - kBombFlag0];
    if (flag >= kAircraftFlag0 && flag < kAircraftFlag0 + 3) return aircraftSoundPlayed[flag - kAircraftFlag0];
    if (flag == kUnitFlag) return unitSoundPlayed;
    if (flag == kMachineGunFlag) return machineGunLoopStarted;
    return antiAircraftLoopStarted;
}
