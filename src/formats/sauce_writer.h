// The writing half of the SAUCE module (formats/sauce.h reads): a record's
// bytes from its fields, and the record this editor gives its own files.
// The date is a field like any other, so the bytes are the same on every
// run; the caller says what today is.
#pragma once

#include <ctime>
#include <string>

#include "formats/sauce.h"

namespace ansireel {

inline constexpr size_t kSauceTitleBytes = 35;
inline constexpr size_t kSauceAuthorBytes = 20;
inline constexpr size_t kSauceGroupBytes = 20;

// The editor's own record: character data, ANSi, 80 columns, font IBM VGA,
// no flags; the caller fills in the texts, the size and the lines.
SauceRecord EditorSauceRecord();

// "CCYYMMDD" of a moment, in local time.
std::string SauceDateOf(std::time_t moment);

// The COMNT block (when there are comments, at most 255) and the 128-byte
// record. Texts are code page 437 codes, cut to their field and padded with
// blanks; the font name is padded with NULs.
std::string SauceBlockOf(const SauceRecord& record);

}  // namespace ansireel
