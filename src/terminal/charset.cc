#include "terminal/charset.h"

#include <langinfo.h>
#include <locale.h>

#include <cctype>
#include <cstdlib>

namespace ansireel {

namespace {

// Lower case, without '-' and '_': "UTF-8", "utf8" and "Utf_8" compare equal.
std::string Folded(std::string_view name) {
  std::string out;
  for (const char c : name) {
    if (c != '-' && c != '_') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// The locale name the environment gives the character type.
std::string LocaleName() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return "C";
}

}  // namespace

std::optional<Charset> CharsetNamed(std::string_view name) {
  const std::string folded = Folded(name);
  if (folded == "utf8") return Charset::kUtf8;
  if (folded == "cp437") return Charset::kCp437;
  return std::nullopt;
}

bool IsUtf8Codeset(std::string_view codeset) { return Folded(codeset) == "utf8"; }

std::string LocaleCodeset() {
  // A locale object of its own, so the process's locale stays as it is.
  if (const locale_t locale = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0))) {
    std::string codeset = ::nl_langinfo_l(CODESET, locale);
    ::freelocale(locale);
    return codeset;
  }
  // A locale that is not installed: its name still says what it means
  // ("xx_YY.UTF-8"); without a codeset it is the C locale's ASCII.
  const std::string name = LocaleName();
  const size_t dot = name.find('.');
  if (dot == std::string::npos) return "ANSI_X3.4-1968";
  return name.substr(dot + 1, name.find('@') == std::string::npos ? std::string::npos : name.find('@') - dot - 1);
}

}  // namespace ansireel
