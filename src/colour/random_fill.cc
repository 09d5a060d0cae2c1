// Alt-N, the "Nettle Random" fill: one of fifteen colour pairs chosen by
// letter, and every canvas cell a block character drawn at random.
#include <array>
#include <cctype>
#include <string>

#include "colour/fills.h"
#include "colour/palette_pick.h"
#include "core/art_stream.h"
#include "core/features.h"
#include "core/key_codes.h"
#include "core/screen_model.h"
#include "core/status_line.h"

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
  const char* form;   // into the art file
  uint8_t attribute;  // onto the screen: the same colours
};
constexpr std::array<RandomFillColour, 15> kRandomFillColours = {{
    // key  art-file form     screen
    {'H', "\x1B[0;37;40m", 0x07},  // [H]aggard
    {'M', "\x1B[1;30;40m", 0x08},  // [M]edium
    {'S', "\x1B[1;30;47m", 0x78},  // [S]mooth
    {'R', "\x1B[0;31;40m", 0x04},  // [R]ed
    {'G', "\x1B[0;32;40m", 0x02},  // [G]reen
    {'W', "\x1B[0;33;40m", 0x06},  // Bro[W]n
    {'B', "\x1B[0;34;40m", 0x01},  // [B]lue
    {'N', "\x1B[0;35;40m", 0x05},  // Mage[N]ta
    {'C', "\x1B[0;36;40m", 0x03},  // [C]yan
    {'L', "\x1B[1;30;45m", 0x58},  // [L]avender
    {'P', "\x1B[1;30;43m", 0x68},  // [P]each
    {'O', "\x1B[1;30;41m", 0x48},  // [O]range
    {'I', "\x1B[1;30;44m", 0x18},  // [I]ce
    {'A', "\x1B[1;30;42m", 0x28},  // [A]vacado
    {'E', "\x1B[0;31;45m", 0x54},  // Ch[E]rry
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
    const WholeKey k = ReadWholeKey(ed);
    if (k.key == kKeyEsc) return nullptr;
    if (k.extended()) continue;
    const char letter = static_cast<char>(std::toupper(k.key));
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
  ArtWrite(ed, colour->form);
  st.cursorColumn = 1;
  st.cursorRow = 1;
  SyncCursorStep(ed);
  RecordFillRows(ed, [&ed] { return kRandomCharacters[ed.random.Below(10)]; }, colour->attribute);
  EndFill(ed);
  EmitColours(ed, st.attributeMode, st.foreground, st.background);
  RedrawCharacterStrip(ed);
  RedrawStatusLine(ed);
}

}  // namespace ansireel
