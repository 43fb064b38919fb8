#include "battle/combat_context.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>
#include <vector>

void CombatContext::logLine(const char* format, ...) const {
    if (!logging()) return;
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length > 0) {
        std::vector<char> text(static_cast<size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        log->write(std::string_view(text.data(), static_cast<size_t>(length)));
    }
    va_end(args);
}
