// The character set the terminal speaks: UTF-8, or the code page 437 bytes
// themselves (SyncTERM, NetRunner, PuTTY set to CP437, a Linux console with
// a CP437 font), and the one the locale names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ansireel {

enum class Charset : unsigned char { kUtf8, kCp437 };

// "utf8" or "cp437" (also "utf-8", any case); nullopt for anything else.
std::optional<Charset> CharsetNamed(std::string_view name);

// The locale's character set as the environment sets it (LC_ALL, then
// LC_CTYPE, then LANG): its codeset's name, such as "UTF-8" or
// "ANSI_X3.4-1968".
std::string LocaleCodeset();
// Whether a codeset name is UTF-8.
bool IsUtf8Codeset(std::string_view codeset);

}  // namespace ansireel
