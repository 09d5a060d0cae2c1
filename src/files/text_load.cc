// Alt-T: a plain text file painted onto the canvas through the display
// stream only, so nothing of it is recorded in the art file.
#include <cctype>
#include <optional>
#include <string>

#include "core/art_stream.h"
#include "core/features.h"
#include "core/screen_model.h"
#include "core/status_line.h"

namespace ansireel {

namespace {

constexpr size_t kLoadNameLength = 14;
constexpr int kWrongNamePauseMs = 2000;
constexpr int kLastCanvasRow = 23;
constexpr int kLastShownColumn = 79;
constexpr int kRowEndColumn = 82;  // columns 80-82 of a long line are read and dropped

constexpr uint8_t kCarriageReturn = 13;
constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kCtrlZ = 26;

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

// Each line fills one row with at most 79 characters; rows after 23 are
// never read, so a file of any size costs at most what fits (and its line
// feeds, which take no column).
void PaintRows(Editor& ed, FileHandle& file) {
  EditorState& st = ed.st;
  for (int row = 1; row <= kLastCanvasRow; ++row) {
    st.cursorColumn = 1;
    for (;;) {
      const uint8_t byte = ed.fs.ReadByte(file).value_or(kCtrlZ);
      if (st.cursorColumn <= kColumns) ed.pc.MoveCursor(st.cursorColumn, row);
      if (byte == kCarriageReturn) break;
      if (byte == kLineFeed) continue;
      if (byte == kCtrlZ) return;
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
  PaintRows(ed, file);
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
