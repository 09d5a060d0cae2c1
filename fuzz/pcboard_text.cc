// PCBoard text on any bytes: its ANSI translation stays within what its
// codes can ask for (an @X code gives one colour sequence for four bytes)
// and draws through the console driver without fault.
#include "formats/pcboard_text.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check.h"
#include "pc/console_driver.h"
#include "pc/display.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ansireel;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string ansi = PcBoardToAnsi(text);
  FUZZ_CHECK(ansi.size() <= 100 * size + 16);
  Display display;
  ConsoleDriver driver(display);
  driver.Write(ansi);
  driver.Finish();
  return 0;
}
