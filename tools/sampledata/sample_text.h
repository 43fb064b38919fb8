#pragma once
// Fills a fixed text field of a record with a UTF-8 literal converted to CP932. A text that does
// not fit its field is a mistake in the sample data, so it stops the generator.
#include <cstddef>
#include <stdexcept>
#include <string>

#include "platform/sjis.h"

namespace sample {

template <size_t N>
void setText(char (&field)[N], const char* utf8) {
    const std::string& text = plat::sj(utf8);
    if (text.size() >= N) throw std::length_error(std::string("sample text too long: ") + utf8);
    plat::copyToField(field, N, text);
}

}  // namespace sample
