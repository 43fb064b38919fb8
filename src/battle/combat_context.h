#pragma once
// What a battle's resolution reads besides the unit tables: the master tables and the debug log
// (null or off: nothing is written).
#include "app/debug_log.h"
#include "state/master_tables.h"

struct CombatContext {
    MasterTables master;  // a view, held by value
    DebugLog* log = nullptr;

    bool logging() const { return log && log->debugMode(); }
    // Writes one line formatted from a CP932 format and arguments, while the log is on.
    void logLine(const char* format, ...) const __attribute__((format(printf, 2, 3)));
};
