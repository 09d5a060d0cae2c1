// The console driver on any bytes (replayed art files, loaded texts): the
// cursor stays on the page, the same bytes written whole or in pieces give
// the same page, and bytes without ESC or controls come back as written.
#include "platform/console_driver.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "page_check.h"

namespace ansireel {
namespace {

// The first byte's low bits choose the rules: the editor's console or a
// BBS terminal's, and LF alone as a new line or not.
struct Console {
  Display display;
  ConsoleDriver driver{display};
  std::vector<std::string> tunes;
  explicit Console(uint8_t rules) {
    driver.on_music = [this](std::string_view tune) { tunes.emplace_back(tune); };
    driver.set_bbs_terminal((rules & 1) != 0);
    driver.set_unix_line_ends((rules & 2) != 0);
  }
  bool operator==(const Console& other) const {
    return display.screen.page() == other.display.screen.page() &&
           display.screen.exact() == other.display.screen.exact() &&
           display.cursor_column == other.display.cursor_column && display.cursor_row == other.display.cursor_row &&
           driver.Attribute() == other.driver.Attribute() && tunes == other.tunes;
  }
};

bool IsControl(uint8_t byte) { return byte == 0x07 || byte == 0x08 || byte == 0x09 || byte == 0x0A || byte == 0x0D; }

}  // namespace
}  // namespace ansireel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ansireel;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const uint8_t rules = size > 0 ? data[0] : 0;
  Console whole(rules);
  whole.driver.Write(bytes);
  CheckCursorOnPage(whole.display);

  // Byte by byte, checking the cursor after each.
  Console bytewise(rules);
  for (char c : bytes) {
    bytewise.driver.Write(static_cast<uint8_t>(c));
    CheckCursorOnPage(bytewise.display);
  }
  FUZZ_CHECK(bytewise == whole);

  // In pieces whose lengths the bytes themselves choose.
  Console pieces(rules);
  for (size_t at = 0; at < size;) {
    const size_t length = 1 + data[at] % 7;
    pieces.driver.Write(bytes.substr(at, length));
    at += length;
  }
  FUZZ_CHECK(pieces == whole);

  if (bytes.find('\x1B') == std::string_view::npos) {
    // Plain text fills the page from the top left in light grey, as written.
    std::string text;
    for (char c : bytes) {
      if (!IsControl(static_cast<uint8_t>(c)) && text.size() + 1 < kCellCount) text += c;
    }
    Console plain(rules);
    plain.driver.Write(text);
    for (size_t i = 0; i < text.size(); ++i) {
      const Cell cell = plain.display.screen.GetCell(static_cast<int>(i));
      FUZZ_CHECK(cell.character == static_cast<uint8_t>(text[i]) && cell.attribute == 0x07);
    }
    FUZZ_CHECK(plain.display.CursorIndex() == static_cast<int>(text.size()));
  }
  return 0;
}
