// Alt-T: a plain text file painted onto the canvas through the display
// stream only, so nothing of it is recorded in the art file.
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "core/art_stream.h"
#include "core/cursor_and_overlay.h"
#include "core/status_line.h"
#include "files/text_load.h"
#include "pc/console_controls.h"
#include "system/cp437.h"

namespace ansireel {

namespace {

constexpr size_t kLoadNameLength = 14;
constexpr int kWrongNamePauseMs = 2000;
constexpr int kLastShownColumn = 79;
constexpr int kRowEndColumn = 82;  // columns 80-82 of a long line are read and dropped

constexpr uint8_t kCarriageReturn = 13;
constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kCtrlZ = 26;
constexpr uint8_t kTab = 9;
constexpr uint8_t kEsc = 27;
constexpr int kTabStop = 8;

bool Confirmed(Editor& ed) {
  PcConsole& pc = ed.pc;
  pc.ClearTextScreen();
  pc.MoveCursor(10, 10);
  pc.WriteDirectLine(" Loading Text File will overwrite work ");
  pc.WriteDirectLine();
  pc.WriteDirect(" Do you want to do that?????    y/n : ");
  // One key byte: the scan code of an extended key is then a key of its own.
  const int key = std::toupper(pc.ReadKeyByte());
  return key == 'Y';
}

// Asks until a name opens; Return alone gives the standard input.
FileHandle OpenLoadFile(Editor& ed) {
  PcConsole& pc = ed.pc;
  for (;;) {
    pc.ClearTextScreen();
    pc.MoveCursor(1, 16);
    pc.WriteDirectLine("ENTER NAME OF FILE TO LOAD :");
    pc.WriteDirectLine("PRESS <RETURN> FOR NEW FILE");
    pc.WriteDirectLine(" ");
    pc.WriteDirectLine();
    pc.MoveCursor(30, 16);
    const std::string name = pc.ReadLineInput(kLoadNameLength);
    if (name.empty()) return ed.fs.OpenStandardInput();
    if (auto probe = ed.fs.TryOpenRead(name)) {
      ed.fs.Close(*probe);
      return ed.fs.OpenRead(name);
    }
    pc.ClearTextScreen();
    pc.MoveCursor(1, 12);
    pc.WriteDirectLine("Wrong File Name, File does NOT exist");
    pc.Pause(kWrongNamePauseMs);
  }
}

// What of the file the rows can take: up to the Ctrl-Z or the end, at most
// 23 rows of 82 characters of up to four bytes each, and their line ends.
// A file that is UTF-8 (as far as read) and has characters above 127 gives
// their code page 437 codes, "?" where there is none; any other file is
// taken byte for byte.
std::string ReadCodes(Editor& ed, FileHandle& file) {
  constexpr size_t kMaxBytes = kLastCanvasRow * (kRowEndColumn * 4 + 2);
  std::string bytes;
  bool cut = false;
  for (;;) {
    if (bytes.size() >= kMaxBytes) {
      cut = true;
      break;
    }
    const auto byte = ed.fs.ReadByte(file);
    if (!byte) break;
    bytes += static_cast<char>(*byte);
    if (*byte == kCtrlZ) break;
  }
  // A character the limit cut in two does not make the file less UTF-8: the
  // last character, whole or not, is left out of the test.
  std::string_view tested = bytes;
  if (cut) {
    size_t start = tested.size();
    while (start > 0 && (static_cast<uint8_t>(tested[start - 1]) & 0xC0) == 0x80) --start;
    if (start > 0 && static_cast<uint8_t>(tested[start - 1]) >= 0xC0) tested = tested.substr(0, start - 1);
  }
  const bool above_127 = std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<uint8_t>(c) > 127; });
  if (!above_127 || !IsValidUtf8(tested)) return bytes;
  return Utf8TextToCp437(tested) + bytes.substr(tested.size());
}

// Each line fills one row with at most 79 characters; rows after 23 are
// never read. A line ends with CR LF, a bare CR or a bare LF.
void PaintRows(Editor& ed, std::string_view codes) {
  EditorState& st = ed.st;
  size_t next = 0;
  bool after_cr = false;
  int tab_spaces = 0;
  for (int row = 1; row <= kLastCanvasRow; ++row) {
    st.cursorColumn = 1;
    tab_spaces = 0;
    for (;;) {
      uint8_t byte = ' ';
      if (tab_spaces > 0) {
        --tab_spaces;
      } else {
        byte = next < codes.size() ? static_cast<uint8_t>(codes[next++]) : kCtrlZ;
      }
      if (st.cursorColumn <= kColumns) ed.pc.MoveCursor(st.cursorColumn, row);
      const bool lf_of_cr_lf = byte == kLineFeed && after_cr;
      after_cr = byte == kCarriageReturn;
      if (lf_of_cr_lf) continue;
      if (byte == kCarriageReturn || byte == kLineFeed) break;
      if (byte == kCtrlZ) return;
      // A tab is the spaces to the next stop, as the console shows it; BEL
      // and BS are not text and are left out. Sequences are painted by the
      // console driver, as the load always did: what they leave on the
      // canvas is cells it can draw.
      if (byte == kTab) {
        byte = ' ';
        tab_spaces = (kTabStop - st.cursorColumn % kTabStop) % kTabStop;
      }
      if (ConsoleTakesAsControl(byte) && byte != kEsc) continue;
      if (st.cursorColumn <= kLastShownColumn) DisplayWrite(ed, byte);
      if (st.cursorColumn == kRowEndColumn) break;
      ++st.cursorColumn;
    }
  }
}

}  // namespace

void LoadTextFile(Editor& ed) {
  EnterOverlay(ed);
  if (!Confirmed(ed)) {
    RestoreScreen(ed);
    LeaveOverlay(ed);
    return;
  }
  FileHandle file = OpenLoadFile(ed);
  ed.pc.SetDirectColours(7, 0);
  DisplayWrite(ed, "\x1B[0;37;40m ");
  DisplayWrite(ed, "\x1B[2J");
  PaintRows(ed, ReadCodes(ed, file));
  // A file that ends inside a sequence (a music string never closed, say)
  // must not swallow the status line and the characters typed after it, and
  // blink or reverse switched on by the file must not stay on in the display
  // (the Bold colour form does not reset them).
  ed.pc.Con().DropPartialSequence();
  DisplayWrite(ed, "\x1B[0m");
  ed.fs.Close(file);
  ed.st.cursorColumn = 1;
  SyncCursor(ed);
  RedrawCharacterStrip(ed);
  RedrawStatusLine(ed);
  // The loaded text is the canvas now: the screen saved before the question
  // is not put back, not even by a hang-up.
  ForgetOverlay(ed);
}

}  // namespace ansireel
