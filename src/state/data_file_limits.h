#pragma once
// The longest file of each kind that the game reads whole, and the longest tables a stage holds.
// Each bound lies far past any real file of its kind: a longer file is broken (padded, or a
// stray file under the name) and is refused unread, so that its length alone can neither exhaust
// memory nor pass for a want of it.
#include <cstddef>
#include <cstdint>

#include "platform/render/image.h"
#include "state/basic_records.h"
#include "state/scenario_records.h"

constexpr uint64_t kMiB = uint64_t{1} << 20;

// Entries of a table whose entries the data files name by 16-bit numbers (event variables and
// flags, event messages, battle-view records, speakers, warships, aircraft): none past these can
// be named.
constexpr size_t kNumberedTableLimit = 32768;
// Nodes of one movement trail. A trail gains at most one node a game step besides its first, so
// this is 227 game days, 32 times the seven days the track log holds of a stage.
constexpr size_t kTrailNodeLimit = 65536;

// A picture no larger than the decoders take, in the widest texel any of its formats stores
// (16-bit RGBA PNG, uncompressed, 128 MiB), twice over.
constexpr uint64_t kPictureFileLimit = uint64_t{plat::kMaxImageSide} * plat::kMaxImageSide * 8 * 2;
// Over twelve minutes of 44.1 kHz 16-bit stereo; the longest piece of music is a few minutes.
constexpr uint64_t kSoundFileLimit = 128 * kMiB;
// A cursor file: sixty images of 256 by 256 at 32 bits, where one is used.
constexpr uint64_t kCursorFileLimit = 16 * kMiB;
// Files of a few fixed records: stage records (448 bytes for each of up to twelve stages), plans,
// the rates, the unit files (49,152 bytes for the largest, the air groups of both sides), a
// briefing script (100 commands of 36 bytes). The largest of them is 21 times smaller.
constexpr uint64_t kRecordFileLimit = 1 * kMiB;
// The stage's event tables, each the entries its numbers can name.
constexpr uint64_t kEventMessageFileLimit = kNumberedTableLimit * sizeof(EventMessage);
constexpr uint64_t kBattleImageMessageFileLimit = kNumberedTableLimit * sizeof(BattleImageMessage);
constexpr uint64_t kEventVariableFileLimit = kNumberedTableLimit * sizeof(int16_t);
constexpr uint64_t kEventFlagFileLimit = kNumberedTableLimit;
// Master tables (characters, warships, aircraft) and battle clips: that many records of the
// file's own size.
constexpr uint64_t numberedTableFileLimit(size_t recordSize) { return kNumberedTableLimit * recordSize; }
// A result text of that many 52-byte lines; one shows a page or two.
constexpr uint64_t kResultTextFileLimit = kNumberedTableLimit * 52;
