#pragma once
// Save files: the whole game state of a stage in play, resumable later. A file is the header,
// the four unit tables (fleets, squadrons, groups, bases), the track log's data block, the
// counts, then the event messages, variables and flags, the fleet and air-group trails and the
// message log. Not in the file: the computer plans and the battle-image messages (read again
// from the stage files), the track log's map size (from the loaded stage record), and
// clockRunning and the drag flags (cleared after loading).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "state/save_records.h"

class DebugLog;

constexpr int kSaveSlotsPerScenario = 90;
// A save without event data or trails: header, tables, track log and counts.
constexpr size_t kSaveFixedSize = 8378051;

// "sav%d%03d": scenario number and slot 1..90 (page * 9 + slot + 1).
std::string saveBaseName(int scenario, int slot);
// "SAV\%s.sav"
std::string saveFileName(std::string_view baseName);

// What the header takes from the application: its stage end state and the local time of saving.
struct SaveStamp {
    int32_t clearLevel = 0;
    plat::LocalTime savedAt;
};

// The bytes of a save of the current game state. The debug lines name `fileName`.
std::vector<uint8_t> buildSaveFile(const SaveStamp& stamp, std::string_view fileName, DebugLog* debugLog);
// Why a save was not written, as the player is told.
enum class SaveFailure { None, NoRoom, NoPermission, NotAFile, Other };
// The failure an errno value stands for.
SaveFailure saveFailureOf(int errorNumber);

// Writes "SAV\<baseName>.sav" whole through a temporary file, creating "SAV" when missing. True
// when the whole file was written; otherwise false, with the reason in `failure` when given, and
// an earlier save in the slot is kept as it was.
bool saveGame(std::string_view baseName, const SaveStamp& stamp, DebugLog* debugLog, SaveFailure* failure = nullptr);

// Removes from "SAV" the temporaries of saves that were killed mid-write. Only for start-up,
// while no other copy of the game can be writing one.
void removeStaleSaveTemporaries();

// Checks the whole of `bytes` as a save file; only a file that passes replaces the saved game
// state, at once, sets the track log's map size from the loaded stage record, clears
// clockRunning and the drag flags and gives the stored stage end state in `clearLevel`.
// Otherwise false, with the game state and `clearLevel` untouched. Bytes past the message log
// are ignored.
bool readSaveFile(std::span<const uint8_t> bytes, std::string_view fileName, int32_t& clearLevel, DebugLog* debugLog);
// Why a save was not loaded, as the player is told: its file could not be read whole, or what
// was read failed the checks.
enum class LoadFailure { None, Unreadable, Damaged };
// The same check on the file at a game path, read into buffers kept from one load to the next;
// on failure the reason in `failure` when given.
bool readSaveFileAt(std::string_view fileName, int32_t& clearLevel, DebugLog* debugLog, LoadFailure* failure = nullptr);
// Reads "SAV\<baseName>.sav" of the given scenario through readSaveFileAt, then reads the stage's
// computer plans (none when the plans file cannot be read) and battle-image messages again.
bool loadGame(std::string_view baseName, int scenario, int32_t& clearLevel, DebugLog* debugLog,
              LoadFailure* failure = nullptr);

// The header of a save, for the save and load screens: true when the bytes hold a whole header
// whose version begins "1.5"; otherwise the header is all zero and the answer false.
bool readSaveHeader(std::span<const uint8_t> bytes, SaveHeader& header);
// The same from "SAV\<baseName>.sav", only when the loader would take the file as far as its
// length, battle count and counts tell (a file cut short is refused); a missing file, or one
// refused, gives a zero header.
bool readSaveHeaderFile(std::string_view baseName, SaveHeader& header);
