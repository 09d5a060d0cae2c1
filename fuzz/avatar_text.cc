// Avatar/0 text on any bytes: its ANSI translation stays within what its
// codes can ask for (a repeat gives at most 255 characters for three
// bytes) and draws through the console driver without fault.
#include "formats/avatar_text.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check.h"
#include "platform/console_driver.h"
#include "platform/display.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ansireel;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string ansi = AvatarToAnsi(text);
  FUZZ_CHECK(ansi.size() <= 100 * size + 16);
  Display display;
  ConsoleDriver driver(display);
  driver.Write(ansi);
  driver.Finish();
  return 0;
}
