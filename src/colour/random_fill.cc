// Alt-N, the "Nettle Random" fill: one of fifteen colour pairs chosen by
// letter, and every canvas cell a block character drawn at random.
#include <array>
#include <cctype>
#include <string>

#include "colour/fills.h"
#include "colour/palette_pick.h"
#include "core/art_stream.h"
#include "core/cursor_and_overlay.h"
#include "core/read_key.h"
#include "core/status_line.h"
#include "pc/key_codes.h"

namespace ansireel {

namespace {

// clang-format off
// The full block twice, so it comes up twice as often as each other shape.
constexpr std::array<uint8_t, 10> kRandomCharacters = {
    0xDB /* █ */, 0xB0 /* ░ */, 0xB1 /* ▒ */, 0xB2 /* ▓ */, 0xDB /* █ */,
    0xDC /* ▄ */, 0xDD /* ▌ */, 0xDE /* ▐ */, 0xDF /* ▀ */, 0xFE /* ■ */,
};

struct RandomFillColour {
  char key;
  bool bold;                       // the art file's form: Bold or Normal
  int16_t foreground, background;  // ANSI order
  uint8_t attribute;               // onto the screen: the same colours
};
constexpr std::array<RandomFillColour, 15> kRandomFillColours = {{
    // key  bold   fg bg  screen
    {'H', false, 7, 0, 0x07},  // [H]aggard
    {'M', true,  0, 0, 0x08},  // [M]edium
    {'S', true,  0, 7, 0x78},  // [S]mooth
    {'R', false, 1, 0, 0x04},  // [R]ed
    {'G', false, 2, 0, 0x02},  // [G]reen
    {'W', false, 3, 0, 0x06},  // Bro[W]n
    {'B', false, 4, 0, 0x01},  // [B]lue
    {'N', false, 5, 0, 0x05},  // Mage[N]ta
    {'C', false, 6, 0, 0x03},  // [C]yan
    {'L', true,  0, 5, 0x58},  // [L]avender
    {'P', true,  0, 3, 0x68},  // [P]each
    {'O', true,  0, 1, 0x48},  // [O]range
    {'I', true,  0, 4, 0x18},  // [I]ce
    {'A', true,  0, 2, 0x28},  // [A]vacado
    {'E', false, 1, 5, 0x54},  // Ch[E]rry
}};

constexpr const char* kColourPrompt[] = {
    " Select [H]aggard  or  [M]edium  or  [S]mooth  ",
    "        [R]ed      or  [G]reen   or  Bro[W]n   ",
    "        [B]lue     or  Mage[N]ta or  [C]yan    ",
    "        [L]avender or  [P]each   or  [O]range  ",
    "        [I]ce      or  [A]vacado or  Ch[E]rry  ",
};
// clang-format on

// The chosen colour pair; null when the user gave up with Esc. Any other
// key asks again.
const RandomFillColour* AskColour(Editor& ed) {
  for (;;) {
    const PcKey k = ReadKey(ed);
    if (k.code() == kKeyEsc) return nullptr;
    if (!k.plain()) continue;
    const char letter = static_cast<char>(std::toupper(k.code()));
    for (const RandomFillColour& colour : kRandomFillColours) {
      if (colour.key == letter) return &colour;
    }
  }
}

}  // namespace

void NettleRandomFill(Editor& ed) {
  EditorState& st = ed.st;
  if (!ConfirmOverwrite(ed)) return;
  ed.pc.MoveCursor(1, 15);
  for (const char* line : kColourPrompt) ed.pc.WriteDirectLine(line);
  const RandomFillColour* colour = AskColour(ed);
  if (colour == nullptr) {
    RestoreScreen(ed);
    LeaveOverlay(ed);
    return;
  }
  ed.art.FillColourForm(colour->bold ? kModeBold : kModeNormal, colour->foreground, colour->background);
  st.cursorColumn = 1;
  st.cursorRow = 1;
  SyncCursorStep(ed);
  RecordFillRows(
      ed, [&ed] { return kRandomCharacters[ed.colour.random.Below(10)]; }, colour->attribute);
  EndFill(ed);
  EmitCurrentColours(ed);
  RedrawCharacterStrip(ed);
  RedrawStatusLine(ed);
}

}  // namespace ansireel
