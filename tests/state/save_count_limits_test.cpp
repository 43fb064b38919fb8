// A save's counts are held to the longest tables a stage holds, by the byte-span reader and the
// file reader alike: a corrupt count is refused before any room is made for it, however long the
// file, and the slot's cell shows no save.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "state/data_file_limits.h"
#include "state/game_state.h"
#include "state/save_files.h"
#include "support/bytes_read.h"
#include "support/child_process.h"
#include "support/game_files.h"
#include "support/game_state_reset.h"
#include "support/memory_limit.h"
#include "support/temp_folder.h"

namespace {

constexpr int kScenario = 1;
constexpr size_t kCountsAt = kSaveFixedSize - sizeof(SaveCounts);

struct CountCase {
    const char* what;
    size_t offset;  // in SaveCounts
    size_t limit;
    size_t recordSize;
    std::function<void(size_t)> resize;  // the table in the game state
    std::function<size_t()> size;
};

const CountCase kCases[] = {
    {"event messages", offsetof(SaveCounts, eventMessageCount), kNumberedTableLimit, sizeof(EventMessage),
     [](size_t n) { eventMessages.assign(n, EventMessage{}); }, [] { return eventMessages.size(); }},
    {"event variables", offsetof(SaveCounts, eventVariableCount), kNumberedTableLimit, sizeof(int16_t),
     [](size_t n) { eventVariables.assign(n, 0); }, [] { return eventVariables.size(); }},
    {"event flags", offsetof(SaveCounts, eventFlagCount), kNumberedTableLimit, 1,
     [](size_t n) { eventFlags.assign(n, 0); }, [] { return eventFlags.size(); }},
    {"a fleet trail", offsetof(SaveCounts, fleetTrailLengths) + (kFleetsPerSide + 5) * 4, kTrailNodeLimit, sizeof(RouteNode),
     [](size_t n) { fleetTrails[1][5].assign(n, RouteNode{}); }, [] { return fleetTrails[1][5].size(); }},
    {"an air-group trail", offsetof(SaveCounts, airGroupTrailLengths) + 200 * 4, kTrailNodeLimit, sizeof(RouteNode),
     [](size_t n) { airGroupTrails[0][200].assign(n, RouteNode{}); }, [] { return airGroupTrails[0][200].size(); }},
};

std::filesystem::path slotPath() { return *plat::resolveExisting(saveFileName("sav1001")); }

void writeSlotBytes(const std::vector<uint8_t>& bytes) {
    std::filesystem::remove(slotPath());
    ASSERT_TRUE(plat::writeFileAtomic(std::string_view(saveFileName("sav1001")), bytes));
}

void setCount(std::vector<uint8_t>& bytes, const CountCase& c, int32_t count) {
    std::memcpy(bytes.data() + kCountsAt + c.offset, &count, sizeof count);
}

bool cellShowsSave() {
    SaveHeader header;
    return readSaveHeaderFile("sav1001", header);
}

class SaveCountLimits : public ::testing::Test {
protected:
    void SetUp() override { testing_support::resetGameState(); }
    void TearDown() override { testing_support::resetGameState(); }
    testing_support::TempFolder folder_;
};

// A table at its limit is saved and loaded; a count one past it is refused, though the file holds
// its records.
TEST_F(SaveCountLimits, ACountAtItsLimitLoadsAndOnePastIsRefused) {
    for (const auto& c : kCases) {
        testing_support::resetGameState();
        c.resize(c.limit);
        ASSERT_TRUE(saveGame("sav1001", {}, nullptr)) << c.what;
        EXPECT_TRUE(cellShowsSave()) << c.what;
        c.resize(0);
        int32_t clearLevel = 0;
        EXPECT_TRUE(loadGame("sav1001", kScenario, clearLevel, nullptr)) << c.what;
        EXPECT_EQ(c.size(), c.limit) << c.what;

        std::vector<uint8_t> bytes = *testing_support::readGameFile(saveFileName("sav1001"));
        setCount(bytes, c, static_cast<int32_t>(c.limit + 1));
        bytes.resize(bytes.size() + c.recordSize);
        writeSlotBytes(bytes);
        EXPECT_FALSE(cellShowsSave()) << c.what;
        LoadFailure failure = LoadFailure::None;
        EXPECT_FALSE(loadGame("sav1001", kScenario, clearLevel, nullptr, &failure)) << c.what;
        EXPECT_EQ(failure, LoadFailure::Damaged) << c.what;
        EXPECT_FALSE(readSaveFile(bytes, "x", clearLevel, nullptr)) << c.what;
    }
}

// A count of 2^31 - 1 in a file padded with holes to hold its records: the cell is empty and the
// load refused as damaged, with none of the records read and no room made for them (under a limit
// on the address space far below their size).
TEST_F(SaveCountLimits, ACorruptCountIsRefusedUnreadHoweverLongTheFile) {
    for (const auto& c : kCases) {
        testing_support::resetGameState();
        ASSERT_TRUE(saveGame("sav1001", {}, nullptr)) << c.what;
        std::vector<uint8_t> bytes = *testing_support::readGameFile(saveFileName("sav1001"));
        setCount(bytes, c, 0x7FFFFFFF);
        writeSlotBytes(bytes);
        const uint64_t padded = kSaveFixedSize + (uint64_t{1} << 31) * c.recordSize;
        std::filesystem::resize_file(slotPath(), padded);

        const std::string wrong = testing_support::inChild([&] {
            std::string wrong;
            if (!testing_support::kAddressSanitizer) wrong += testing_support::limitAddressSpace(size_t{512} << 20);
            const uint64_t readBefore = testing_support::bytesReadSoFar();
            if (cellShowsSave()) wrong += "the cell shows it; ";
            int32_t clearLevel = 0;
            LoadFailure failure = LoadFailure::None;
            if (loadGame("sav1001", kScenario, clearLevel, nullptr, &failure)) wrong += "loaded; ";
            if (failure != LoadFailure::Damaged) wrong += "not refused as damaged; ";
            if (testing_support::bytesReadSoFar() - readBefore > (uint64_t{1} << 20)) wrong += "records read; ";
            return wrong;
        });
        EXPECT_EQ(wrong, "") << c.what;

        // The byte-span reader, over the file mapped whole: only the counts are looked at.
        const int fd = ::open(slotPath().c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        void* mapped = ::mmap(nullptr, padded, PROT_READ, MAP_PRIVATE, fd, 0);
        ::close(fd);
        ASSERT_NE(mapped, MAP_FAILED) << c.what;
        int32_t clearLevel = 0;
        EXPECT_FALSE(readSaveFile({static_cast<const uint8_t*>(mapped), padded}, "x", clearLevel, nullptr)) << c.what;
        ::munmap(mapped, padded);
        std::filesystem::remove(slotPath());
    }
}

// A trail longer than the loader takes keeps its newest nodes, so the save loads.
TEST_F(SaveCountLimits, ATrailPastItsLimitIsSavedAsItsNewestNodes) {
    std::vector<RouteNode> trail(kTrailNodeLimit + 2);
    for (size_t i = 0; i < trail.size(); ++i) trail[i].point.x = static_cast<int32_t>(i);
    fleetTrails[0][3] = trail;
    ASSERT_TRUE(saveGame("sav1001", {}, nullptr));
    fleetTrails[0][3].clear();
    int32_t clearLevel = 0;
    ASSERT_TRUE(loadGame("sav1001", kScenario, clearLevel, nullptr));
    ASSERT_EQ(fleetTrails[0][3].size(), kTrailNodeLimit);
    EXPECT_EQ(std::memcmp(fleetTrails[0][3].data(), trail.data() + 2, kTrailNodeLimit * sizeof(RouteNode)), 0);
}

}  // namespace
