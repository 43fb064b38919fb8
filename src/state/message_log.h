#pragma once
// One message as the message window shows it and as the message log and save files keep it.
#include <cstddef>
#include <cstdint>

#include "state/scenario_records.h"

constexpr size_t kMessageLogLimit = 30;
constexpr int kSpeakerNameSize = 21;

#pragma pack(push, 1)

struct MessageLogEntry {
    I32 position;  // 0 top, 1 bottom
    char speakerName[kSpeakerNameSize];  // empty without a speaker
    I32 face;  // large face picture, -1 none
    I32 month;  // game clock when the message was shown
    I32 day;
    I32 hour;
    I32 minute;
    char text[kMessageLines][kMessageLineSize];
    I32 extra;  // copied from MessageBody::extra
};

#pragma pack(pop)

static_assert(sizeof(MessageLogEntry) == 172);
static_assert(offsetof(MessageLogEntry, speakerName) == 4);
static_assert(offsetof(MessageLogEntry, face) == 25);
static_assert(offsetof(MessageLogEntry, month) == 29);
static_assert(offsetof(MessageLogEntry, day) == 33);
static_assert(offsetof(MessageLogEntry, hour) == 37);
static_assert(offsetof(MessageLogEntry, minute) == 41);
static_assert(offsetof(MessageLogEntry, text) == 45);
static_assert(offsetof(MessageLogEntry, extra) == 168);
