// Writes the sample data set, then from its files a seed folder for each fuzz target
// ("<folder>/fuzz_<name>/") and the longest input to let it reach ("<folder>/fuzz_<name>.max_len":
// half as long again as its longest seed, so that lengths past a real file's are tried too).
// Usage: make_fuzz_seeds <folder>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "sampledata/registry.h"
#include "state/game_state.h"
#include "state/master_data.h"
#include "state/master_tables.h"
#include "state/save_files.h"
#include "state/scenario_files.h"
#include "state/unit_files.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
}

class Seeds {
public:
    explicit Seeds(fs::path folder) : folder_(std::move(folder)) {}
    void add(const std::string& target, const std::string& name, const Bytes& prefix, const Bytes& bytes) {
        const fs::path dir = folder_ / ("fuzz_" + target);
        fs::create_directories(dir);
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(prefix.data()), static_cast<std::streamsize>(prefix.size()));
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        longest_[target] = std::max(longest_[target], prefix.size() + bytes.size());
    }
    void writeLengths() const {
        for (const auto& [target, longest] : longest_)
            std::ofstream(folder_ / ("fuzz_" + target + ".max_len")) << std::max<size_t>(4096, longest + longest / 2) << "\n";
    }

private:
    fs::path folder_;
    std::map<std::string, size_t> longest_;
};

// The land mask's input: the header the target reads, then the mask picture's file.
Bytes landMaskInput(const Bytes& picture, int16_t tilesPerRow, int16_t tileCount, int8_t block) {
    Bytes out;
    auto put = [&](const auto value) {
        const auto* p = reinterpret_cast<const uint8_t*>(&value);
        out.insert(out.end(), p, p + sizeof value);
    };
    put(tilesPerRow);
    put(tileCount);
    put(block);
    put(int16_t{0});  // sizes and pitch: the picture's own
    put(int16_t{0});
    put(int32_t{0});
    out.insert(out.end(), picture.begin(), picture.end());
    return out;
}

// A save of the first sample stage as it starts, from its own unit and event files.
Bytes stageSave() {
    static RateTable rates{};
    static std::vector<WarshipSpec> ships;
    static std::vector<AircraftSpec> aircraft;
    readRateTable(rates);
    loadWarshipSpecs(ships);
    loadAircraftSpecs(aircraft);
    const MasterTables master{rates, ships, aircraft};
    loadScenarioRecord(1, 1);
    loadFleets(master, 1, 1);
    loadAirSquadrons(1, 1);
    loadAirGroups(1, 1);
    loadBases(1, 1);
    loadEventMessages(1, 1);
    loadEventVariables(1, 1, nullptr);
    return buildSaveFile(SaveStamp{}, "seed", nullptr);
}

void writeSeeds(const fs::path& data, Seeds& seeds) {
    // Larger pictures and sounds slow each run and reach nothing new.
    constexpr size_t kSmallPicture = 16 * 1024, kSmallSound = 64 * 1024;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = lower(fs::relative(entry.path(), data).generic_string());
        const std::string name = lower(entry.path().filename().string());
        const Bytes bytes = readFile(entry.path());
        const auto is = [&](const char* start) { return relative.rfind(start, 0) == 0; };
        if (is("grp/btlimage/btlvi") && name.ends_with(".dat")) {
            seeds.add("battle_clips", name, {}, bytes);
            seeds.add("battle_view", name, {12, 1}, bytes);  // noon, weather 1
        } else if (name.ends_with(".cur")) {
            seeds.add("cursor_file", name, {}, bytes);
        } else if ((name.ends_with(".mvg") || name.ends_with(".bmp")) && bytes.size() <= kSmallPicture) {
            seeds.add("image_decode", relative.substr(relative.rfind('/') + 1), {}, bytes);
        } else if (name.ends_with(".mvs") && bytes.size() <= kSmallSound) {
            seeds.add("wave_file", name, {}, bytes);
        } else if (is("dat/unit/")) {
            seeds.add("unit_files", name, {}, bytes);
        } else if (is("dat/scen/resultmsg")) {
            seeds.add("result_text", name, {}, bytes);
        } else if (is("dat/scen/script")) {
            seeds.add("script_file", name, {1}, bytes);  // a click every frame
            seeds.add("script_file", "slow_" + name, {5}, bytes);
        } else if (is("dat/scen/")) {
            // A stage's file ends in its scenario and stage numbers ("0102"); a scenario's holds stage 1 first.
            const size_t digits = name.find_first_of("0123456789");
            const size_t run = digits == std::string::npos ? 0 : name.find_first_not_of("0123456789", digits) - digits;
            const uint8_t stage = run == 4 ? static_cast<uint8_t>(std::stoi(name.substr(digits + 2, 2))) : 1;
            seeds.add("scenario_files", name, {stage}, bytes);
            if (is("dat/scen/eventmess")) seeds.add("scenario_events", name, {4, 3, 0, 0, 1, 0, 0, 0}, bytes);
        } else if (is("dat/") && relative.find('/', 4) == std::string::npos) {
            seeds.add("master_data", name, {}, bytes);
        }
    }

    // The masks of the map blocks.
    fs::current_path(data);
    for (int stage = 1; stage <= 3; ++stage) {
        if (!loadScenarioRecord(1, stage)) continue;
        for (int block = 0; block < scenarioRecord.fullScaleTileCount; ++block) {
            char mask[64];
            std::snprintf(mask, sizeof mask, "MAP/SCEN_1%02d/M1%02dB%02dA.mvg", stage, stage, block);
            const Bytes picture = readFile(data / mask);
            if (picture.empty()) continue;
            seeds.add("land_mask", fs::path(mask).filename().string(), {},
                      landMaskInput(picture, scenarioRecord.fullScaleTilesPerRow, scenarioRecord.fullScaleTileCount,
                                    static_cast<int8_t>(block)));
        }
    }

    // The save target lays its input over a save's counts: the seed is the first stage's save from
    // its counts on, all of them its own.
    const Bytes save = stageSave();
    int32_t clearLevel = 0;
    if (!readSaveFile(save, "seed", clearLevel, nullptr)) throw std::runtime_error("the first stage's save does not load");
    constexpr size_t kCountsAt = kSaveFixedSize - sizeof(SaveCounts);
    seeds.add("save_file", "stage101", {0, 0}, Bytes(save.begin() + static_cast<std::ptrdiff_t>(kCountsAt), save.end()));

    // The sample data holds no add-on description: this is the one the game looks for.
    const std::string addOn = "[System]\r\nappendTotalNum=2\r\nappendHiddenNo=9\r\n";
    seeds.add("ini", "append.dat", {}, Bytes(addOn.begin(), addOn.end()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds <folder>\n");
        return 2;
    }
    try {
        const fs::path folder = fs::absolute(argv[1]);
        const fs::path data = folder / "sampledata";
        sample::generateSampleData(data);
        Seeds seeds(folder);
        writeSeeds(data, seeds);
        seeds.writeLengths();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_fuzz_seeds: %s\n", e.what());
        return 1;
    }
    return 0;
}
