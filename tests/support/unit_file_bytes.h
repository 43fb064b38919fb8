#pragma once
// Unit files built from table records: the leading file part of each record, in order.
#include <cstdint>
#include <string>
#include <vector>

#include "state/record_io.h"
#include "support/temp_folder.h"

namespace testing_support {

template <class Record>
std::vector<uint8_t> unitFileBytes(const std::vector<Record>& records, size_t fileRecordSize) {
    std::vector<uint8_t> bytes;
    for (const Record& r : records) {
        auto part = recordBytes(r).first(fileRecordSize);
        bytes.insert(bytes.end(), part.begin(), part.end());
    }
    return bytes;
}

// Writes the bytes under a game path ("DAT\UNIT\x.dat") of the folder.
inline void writeGameFile(const TempFolder& folder, std::string gamePath, const std::vector<uint8_t>& bytes) {
    for (char& c : gamePath)
        if (c == '\\') c = '/';
    folder.writeFile(gamePath, std::string(bytes.begin(), bytes.end()));
}

}  // namespace testing_support
