/*
 * SAMPLE_DATA writers are gathered into a name-keyed map during static initialisation.
 * generateSampleData then runs them in name order against one DataWriter, which places game paths
 * under its root and refuses a second write to any path.
 */
#include "sampledata/registry.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <stdexcept>

namespace sample {

namespace {
// A function-local static, so the map exists before any Registrar in another file's static
// initialisation inserts into it.
std::map<std::string, Writer>& writers() {
    static std::map<std::string, Writer> all;
    return all;
}
}  // namespace

// Registering the same name again replaces the earlier writer.
Registrar::Registrar(const char* name, Writer writer) { writers()[name] = writer; }

std::filesystem::path DataWriter::pathOf(std::string_view gamePath) const {
    std::string p(gamePath);
    std::replace(p.begin(), p.end(), '\\', '/');
    return root_ / p;
}

// The key is case folded, so "GRP\A.mvg" and "grp\a.mvg" are the same file; it is recorded before
// writing, so the duplicate check throws without touching the file.
void DataWriter::write(std::string_view gamePath, std::span<const uint8_t> bytes) {
    std::string key(gamePath);
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!written_.insert(key).second) throw std::logic_error("sample data writes " + std::string(gamePath) + " twice");
    auto path = pathOf(gamePath);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) throw std::runtime_error("cannot write " + path.string());
}

void DataWriter::write(std::string_view gamePath, std::string_view text) {
    write(gamePath, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void generateSampleData(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    DataWriter out(folder);
    for (const auto& [name, writer] : writers()) writer(out);  // by name, so the output is stable
}

}  // namespace sample
