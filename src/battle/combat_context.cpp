/*
 * Writes one formatted line through writeLogLineV, and only while the log is on.
 */
#include "battle/combat_context.h"

#include <cstdarg>

void CombatContext::logLine(const char* format, ...) const {
    if (!logging()) return;
    va_list args;
    va_start(args, format);
    writeLogLineV(log, format, args);
    va_end(args);
}
