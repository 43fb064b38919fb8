#pragma once
// The sample data set: each file (or group of files) is written by one small function that
// registers itself with SAMPLE_DATA(name) { ... } in any tools/sampledata/*.cpp.
#include <cstdint>
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sample {

class DataWriter {
public:
    explicit DataWriter(std::filesystem::path root) : root_(std::move(root)) {}
    // gamePath is Windows-style ("DAT\SCEN\x.dat"), UTF-8; folders are created. A file is
    // written once: two writers of one file would leave only the later's, whatever the other's
    // users expect.
    void write(std::string_view gamePath, std::span<const uint8_t> bytes);
    void write(std::string_view gamePath, std::string_view text);
    template <class Record>
    void writeRecords(std::string_view gamePath, const std::vector<Record>& records) {
        write(gamePath, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(records.data()), records.size() * sizeof(Record)));
    }
    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path pathOf(std::string_view gamePath) const;

private:
    std::filesystem::path root_;
    std::set<std::string> written_;  // game paths as written, ASCII case folded
};

using Writer = void (*)(DataWriter&);
struct Registrar {
    Registrar(const char* name, Writer writer);
};

// Writes the whole sample data set into `folder` (created when missing).
void generateSampleData(const std::filesystem::path& folder);

}  // namespace sample

#define SAMPLE_DATA(name)                                                 \
    static void sampleData_##name(::sample::DataWriter& out);             \
    static ::sample::Registrar sampleRegistrar_##name(#name, &sampleData_##name); \
    static void sampleData_##name(::sample::DataWriter& out)
