// The key-script parser on any text: a script it accepts keeps within the
// bounds on keys and waits and prints back to a text that parses to the
// same items; one it refuses names a line of the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check.h"
#include "headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ansireel;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ScriptError error;
  const auto script = ParseScript(text, &error);
  if (!script) {
    const long long lines = 1 + std::count(text.begin(), text.end(), '\n');
    FUZZ_CHECK(error.line >= 1 && error.line <= lines);
    FUZZ_CHECK(!error.message.empty());
    return 0;
  }
  FUZZ_CHECK(!script->items.empty() && script->items.back().kind == ScriptItem::Kind::kEnd);
  long long keys = 0;
  long long wait_ms = 0;
  for (const ScriptItem& item : script->items) {
    FUZZ_CHECK(item.delay_ms >= 0);
    if (item.kind == ScriptItem::Kind::kKey) {
      ++keys;
      wait_ms += item.delay_ms;
      FUZZ_CHECK((item.bytes.size() == 1 && item.bytes[0] != 0) || (item.bytes.size() == 2 && item.bytes[0] == 0));
    }
  }
  wait_ms += script->items.back().delay_ms;
  FUZZ_CHECK(keys <= kMaxScriptKeys);
  FUZZ_CHECK(wait_ms <= kMaxScriptWaitMs);

  const std::string printed = PrintScript(*script);
  const auto again = ParseScript(printed, &error);
  FUZZ_CHECK(again);
  FUZZ_CHECK(*again == *script);
  return 0;
}
