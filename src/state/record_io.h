#pragma once
// Moving packed records to and from byte spans. Records are trivially copyable byte images, so
// a copy keeps every byte, including those that nothing reads.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/files.h"
#include "platform/sjis.h"

template <class Record>
std::span<const uint8_t> recordBytes(const Record& record) {
    static_assert(std::is_trivially_copyable_v<Record> && alignof(Record) == 1);
    return {reinterpret_cast<const uint8_t*>(&record), sizeof(Record)};
}

template <class Record>
std::span<uint8_t> recordBytes(Record& record) {
    static_assert(std::is_trivially_copyable_v<Record> && alignof(Record) == 1);
    return {reinterpret_cast<uint8_t*>(&record), sizeof(Record)};
}

// Copies as much of one record as `bytes` holds over the start of `record`; returns the number
// of bytes copied (the rest of the record is left as it was).
template <class Record>
size_t copyRecordPrefix(std::span<const uint8_t> bytes, Record& record) {
    const size_t n = std::min(bytes.size(), sizeof(Record));
    if (n > 0) std::memcpy(recordBytes(record).data(), bytes.data(), n);
    return n;
}

// Appends size / sizeof(Record) whole records in one block; a partial last record is not read.
template <class Record>
void appendRecords(std::span<const uint8_t> bytes, std::vector<Record>& out) {
    static_assert(std::is_trivially_copyable_v<Record> && alignof(Record) == 1);
    const size_t count = bytes.size() / sizeof(Record);
    if (count == 0) return;
    const size_t old = out.size();
    out.resize(old + count);
    std::memcpy(static_cast<void*>(out.data() + old), bytes.data(), count * sizeof(Record));
}

// Empties the table, then reads the whole records of the file into it; false when the file cannot
// be read or is longer than `maxBytes`.
template <class Record>
bool loadRecordFile(const std::string& gamePath, uint64_t maxBytes, std::vector<Record>& out) {
    out.clear();
    auto bytes = plat::readWholeFile(gamePath, maxBytes);
    if (!bytes) return false;
    appendRecords(*bytes, out);
    return true;
}

// The text of a fixed name field, ending at its zero or at the field's end when a data file left
// it unterminated.
template <size_t N>
std::string_view fieldName(const char (&field)[N]) {
    return plat::fieldText(field, N);
}
