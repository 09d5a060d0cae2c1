/*
 * Runs an editing session from start-up to its end. Each pass idles until a key waits, marks the
 * boundary for the corrections, then dispatches the key as plain, the editor's own or extended.
 * The handlers share the state in Editor; after moving the column or row they call SyncCursorStep,
 * and cellIndex is read only after that. Both the exit sequence and a hang-up complete the files,
 * and filesFinished keeps the second from repeating the work of the first. Exceptions end in
 * RunEditor, which turns them into a status and report.
 */
#include "editor/main_loop.h"

#include <cctype>
#include <string>

#include "colour/colour_keys.h"
#include "colour/f_key_table.h"
#include "core/art_stream.h"
#include "core/cursor_and_overlay.h"
#include "core/cursor_keys.h"
#include "core/drawable.h"
#include "core/read_key.h"
#include "core/status_line.h"
#include "corrections/correction_keys.h"
#include "draw/draw_mode.h"
#include "editor/features.h"
#include "files/art_file_naming.h"
#include "files/recording_resume.h"
#include "files/scrolling_mode.h"
#include "files/sitting_note.h"
#include "files/text_companion.h"
#include "pc/key_codes.h"
#include "screens/crunched.h"
#include "screens/screens.h"
#include "system/program_end.h"

namespace ansireel {

namespace {

// An idle cycle without a key takes two of these steps, so the cell under the cursor blinks over
// about 40 ms.
constexpr int kBlinkStepMs = 20;

// How a key left the pass: the next pass begins, or (the exit prompt
// answered no) the idle loop of the same pass goes on, or the program ends.
enum class AfterKey { kNextPass, kBackToIdle, kExit };

// ---------------------------------------------------------------- start-up

void StartValues(Editor& ed) {
  EditorState& st = ed.st;
  st.backgroundName = "BLACK";
  st.background = 0;
  st.foreground = 7;
  st.foregroundName = "WHITE";
  st.attributeText = "Normal";
  // The two modes start equal, and MainPass makes them equal again at the start of each pass.
  st.attributeMode = st.emitMode = kModeNormal;
  st.stripStart = 136;
  st.drawMode = false;
  st.cursorColumn = 1;
  st.cursorRow = 1;
  SyncCursorStep(ed);
  st.foregroundName = BackgroundNameOf(st.foreground);
  st.backgroundName = BackgroundNameOf(st.background);
}

// False when a monochrome adapter ended the program.
bool StartUp(Editor& ed) {
  EditorState& st = ed.st;
  PcConsole& pc = ed.pc;
  st.adapterKind = pc.QueryVideoMode() == kVideoModeMonochrome ? 'M' : 'C';
  pc.SetDirectColours(7, 0);
  pc.ClearTextScreen();
  if (st.adapterKind == 'M') {
    pc.WriteDirectLine("          CGA Required          ");
    pc.WriteDirectLine();
    pc.WriteDirectLine("  Press RETURN to Exit to DOS   ");
    pc.ReadLineInput(255);
    // RunEditor then returns its default result; no art file has been created yet.
    return false;
  }
  // This has to precede BeginRecording, which writes the value into the sitting note of a new
  // file. RecordCells only ever raises it.
  st.highestRow = 3;
  pc.SetTextMode();
  ed.music.stringsWritten = 0;
  if (ed.start.continued) {
    // The name is given and the file is the earlier run's: no title, no
    // name dialogue, the canvas at once.
    BeginRecording(ed);
    return true;
  }
  ShowCrunchedScreen(pc.screen(), TitleScreen(), 0);
  // The names must be settled before BeginRecording, which creates the art file from artFileName
  // and the text file from baseName.
  NameArtFile(ed);
  BeginRecording(ed);
  if (ed.start.opened) DrawOpenedPicture(ed);
  return true;
}

// ---------------------------------------------------------------- exit

void ClosingFiles(Editor& ed) {
  ExportText(ed);
  ed.art.CheckLineLength();
  ed.st.highestRow = ed.art.Finish(ed.st.highestRow, ArtTrailer(ed));
  // The note goes only after Finish has returned. If Finish throws, the note stays and still marks
  // the file as one without its closing.
  RemoveSittingNote(ed.fs, ed.st.artFileName.str());
  // Set last, so that an exception in an earlier step leaves it false and SaveOnHangUp does not
  // skip the files.
  ed.filesFinished = true;
}

void ClosingDialogue(Editor& ed) {
  PcConsole& pc = ed.pc;
  for (;;) {
    DisplayWrite(ed, "\x1B[2J");
    pc.WriteDirectLine(" A N S I   FILE WRITTEN");
    pc.Pause(1000);
    pc.WriteDirectLine("File has been named " + ed.st.artFileName.str() + ", Do you want to rename it? ");
    // Upper-casing lets y and n count as well. Another key clears the screen and asks again, after
    // the same one-second pause.
    const int key = std::toupper(ReadKey(ed).code());
    ed.st.cursorColumn = 20;
    ed.st.cursorRow = 8;
    SyncCursorStep(ed);
    if (key == 'N') return;
    if (key == 'Y') {
      // DO IT in three-row letters, five pieces left to right.
      // clang-format off
      static const char* const kPieces[5][3] = {
          {"\xC2\xC2\xC4\xBF ", "\xDE\xDD \xB3 ", "\xC1\xC1\xC4\xD9 "},
          {"\xDA\xC2\xC4\xBF ", "\xDE\xDD \xB3 ", "\xC0\xC1\xC4\xD9 "},
          {"    ", "    ", "    "},
          {"\xC2\xC2 ", "\xDE\xDD ", "\xC1\xC1 "},
          {"\xDA\xC2\xC2\xBF ", " \xDE\xDD  ", " \xC1\xC1  "},
      };
      // clang-format on
      int column = 20;
      for (const auto& piece : kPieces) {
        for (int r = 0; r < 3; ++r) {
          pc.MoveCursor(column, 8 + r);
          pc.WriteDirect(piece[r]);
        }
        // The width of the bottom row, trailing blanks included, sets where the next piece starts:
        // the five begin at columns 20, 25, 30, 34 and 37. The three rows of a piece must
        // therefore be equally long.
        column += static_cast<int>(std::string_view(piece[2]).size());
      }
      pc.MoveCursor(1, 12);
      pc.WriteDirectLine(" Just a subtle reminder.....");
      return;
    }
  }
}

void ExitSequence(Editor& ed) {
  // The files are completed before the dialogue asks anything, so if the input ends at its
  // question, SaveOnHangUp finds filesFinished set and has nothing left to do.
  ClosingFiles(ed);
  ed.pc.SetCursorShape(kCursorNormalStart, kCursorNormalEnd);
  ed.pc.WriteDirectLine();
  DisplayWrite(ed, "\x1B[2J");
  DisplayWrite(ed, "\x1B[37;40;0m");
  ClosingDialogue(ed);
  DisplayWrite(ed, "\x1B[0m");
}

// True when the user said yes.
bool ExitConfirmation(Editor& ed) {
  // The snapshot is taken before the exit screen covers the canvas and is put back whatever the
  // answer, since a yes still has to export the canvas.
  SaveScreen(ed);
  ed.art.Commit();
  ShowCrunchedScreen(ed.pc.screen(), ExitScreen(), kExitScreenOffset);
  // One key byte: an extended key cancels with its 0, and the main loop
  // then reads its scan code as a plain key.
  const uint8_t key = ed.pc.ReadKeyByte();
  ed.st.lastKey = key;
  RestoreScreen(ed);
  return key == 'Y' || key == 'y';
}

// What the hang-up saves: the canvas back if an overlay is up, then the file
// steps of the exit sequence, without a word on the screen.
void SaveOnHangUp(Editor& ed) {
  // Input can also end in the closing dialogue, when the files are already complete; a second
  // closing must not be added.
  if (ed.filesFinished) return;
  if (ed.art.is_open()) EndBlockSelection(ed);
  if (ed.overlayEntered) {
    RestoreScreen(ed);
    LeaveOverlay(ed);
  } else if (ed.snapshotHeld) {
    RestoreScreen(ed);
  }
  // The open checks cover input that ends before BeginRecording, for example in the name dialogue,
  // when there is no file to complete.
  if (ed.textCompanion.is_open()) ExportText(ed);
  if (ed.art.is_open()) {
    ed.art.CheckLineLength();
    ed.st.highestRow = ed.art.Finish(ed.st.highestRow, ArtTrailer(ed));
    RemoveSittingNote(ed.fs, ed.st.artFileName.str());
  }
  ed.filesFinished = true;
}

// ---------------------------------------------------------------- keys

void Typing(Editor& ed, uint8_t k) {
  EditorState& st = ed.st;
  SyncCursorStep(ed);
  ed.art.PlaceUnlessNext(st.cursorColumn, st.cursorRow);
  ClampCursor(ed);
  ed.art.TypedCharacter(k, st.cursorColumn, st.cursorRow, st.pen());
  ++st.cursorColumn;
  // Typing in column 80 of row 5 makes the column 81, which becomes column 1 of row 6. On the last
  // canvas row the cursor returns to column 1 of the same row.
  if (st.cursorColumn > kColumns) {
    st.cursorColumn = 1;
    if (st.cursorRow != kLastCanvasRow) ++st.cursorRow;
  }
  SyncCursorStep(ed);
  ClampCursor(ed);
  SyncCursorStep(ed);
}

void Backspace(Editor& ed) {
  EditorState& st = ed.st;
  SyncCursorStep(ed);
  --st.cursorColumn;
  // Backspace only moves and erases nothing. From column 1 of row 5 it goes to column 80 of row 4;
  // from column 1 of row 1 it goes to column 80 of row 1.
  if (st.cursorColumn < 1) {
    st.cursorColumn = kColumns;
    if (st.cursorRow != 1) --st.cursorRow;
  }
  SyncCursorStep(ed);
}

void TabKey(Editor& ed) {
  EditorState& st = ed.st;
  BoldMode(ed);
  ed.art.ColourForm(kModeBold, st.foreground, st.background);
  RedrawStatusLine(ed);
}

void ReturnKey(Editor& ed) {
  EditorState& st = ed.st;
  st.cursorColumn = 1;
  SyncCursorStep(ed);
  if (st.scrollingMode && st.cursorRow == kLastCanvasRow) {
    ScrollStep(ed);
    // The row that scrolled in is filled with spaces in the current colours, on the screen and in
    // the art file. This leaves the column at 80, hence the second reset to 1 below.
    WriteWholeRow(ed, ' ');
  }
  st.cursorColumn = 1;
  SyncCursorStep(ed);
  if (st.cursorRow < kLastCanvasRow) ++st.cursorRow;
  SyncCursorStep(ed);
  // With the flag cleared, the next Alt-1 on the bottom row fills that row in place instead of
  // scrolling first.
  st.bottomRowFilled = false;
}

AfterKey PlainKey(Editor& ed, uint8_t key) {
  switch (key) {
    case kKeyBackspace: Backspace(ed); break;
    case kKeyTab: TabKey(ed); break;
    case kKeyReturn: ReturnKey(ed); break;
    case kKeyEsc:
      // A refused exit has restored the screen, so the pass goes on idling without repeating its
      // opening steps.
      if (!ExitConfirmation(ed)) return AfterKey::kBackToIdle;
      ExitSequence(ed);
      return AfterKey::kExit;
    default:
      if (key >= 32 && key <= 127) Typing(ed, key);
      break;
  }
  return AfterKey::kNextPass;
}

void AltQ(Editor& ed) {
  EditorState& st = ed.st;
  if (!SelectedDrawableOrRefused(ed)) return;
  // Attribute 0x07 is light grey on black, whatever the current colours are. The cell is put on
  // the screen without a call to ed.art.
  ed.pc.PutCell(st.cellIndex, SelectedCharacter(ed), 0x07);
  if (st.cursorColumn < kColumns) ++st.cursorColumn;
  SyncCursorStep(ed);
}

void AltE(Editor& ed) {
  ed.art.Commit();
  SaveScreen(ed);
  ed.pc.ClearTextScreen();
  // The key is only waited for, not read: it brings the canvas back and is then handled by the
  // next pass like any other key.
  while (!ed.pc.KeyWaiting()) {
  }
  RestoreScreen(ed);
}

void ShiftFKey(Editor& ed, uint8_t scan) {
  switch (scan) {
    case kScanShiftF1:
    case kScanShiftF2:
    case kScanShiftF3:
    case kScanShiftF8: RepeatMacro(ed, scan); return;
    case kScanShiftF10: ToggleScrollingMode(ed); return;
    default: return;  // Shift-F6, Shift-F7, Shift-F9: no function
  }
}

// Alt-6, Alt-7, Alt-8 opens the music editor. Any other key breaks the
// sequence and is consumed, except Alt-0, Alt-- and Alt-=, which still act.
void MusicKeySequence(Editor& ed) {
  // Alt-6 has already been read by the main loop. Alt-6, Alt-7, Alt-0 thus leaves on the second
  // turn and writes the black row. KeyBegins is not called for the keys read here, so such a row
  // falls under the boundary set for Alt-6.
  for (uint8_t expected : {kScanAlt7, kScanAlt8}) {
    const PcKey key = ReadKey(ed);
    if (!key.extended()) return;
    const uint8_t scan = key.scan();
    if (scan == expected) continue;
    if (scan == kScanAlt0 || scan == kScanAltMinus || scan == kScanAltEquals) RowMacro(ed, scan);
    return;
  }
  OpenMusicEditor(ed);
}

void AltFAndDigitTable(Editor& ed, uint8_t scan) {
  // Font keys are tested before the switch, so a scan code that IsFontKey accepts never reaches
  // the cases below.
  if (IsFontKey(scan)) {
    RunFontForKey(ed, scan);
    ed.art.Commit();
    return;
  }
  switch (scan) {
    case kScanAltF9:
    case kScanAltF10: CharacterStripKey(ed, scan); return;
    case kScanAlt1:
    case kScanAlt2:
    case kScanAlt4:
    case kScanAlt0:
    case kScanAltMinus:
    case kScanAltEquals: RowMacro(ed, scan); return;
    case kScanAlt6: MusicKeySequence(ed); return;
    default: return;
  }
}

void AltLetterTable(Editor& ed, uint8_t scan) {
  if (IsFontKey(scan)) {
    RunFontForKey(ed, scan);
    ed.art.Commit();
    return;
  }
  switch (scan) {
    case kScanShiftTab: RecolourCell(ed); return;
    case kScanAltQ: AltQ(ed); return;
    case kScanAltW:
      WholeScreenFill(ed);
      ed.art.Commit();
      return;
    case kScanAltE: AltE(ed); return;
    case kScanAltR:
      SwapColours(ed);
      ed.art.Commit();
      return;
    case kScanAltT: LoadTextFile(ed); return;
    case kScanAltO: ShowOverlayFontsMenu(ed); return;
    case kScanAltA: AllColoursPalette(ed); return;
    case kScanAltS: SolidColoursPalette(ed); return;
    case kScanAltD: DitheredPalettes(ed); return;
    case kScanAltF: ShowFontsMenu(ed); return;
    case kScanAltH:
      ed.art.Commit();
      ShowHelpPages(ed);
      return;
    case kScanAltX:
      ed.art.Commit();
      HalfBlockMode(ed);
      ed.art.Commit();
      return;
    case kScanAltC: AllColoursCharacterPalette(ed); return;
    case kScanAltN:
      NettleRandomFill(ed);
      ed.art.Commit();
      return;
    case kScanAltM: ShowMainMenu(ed); return;
    default: return;
  }
}

void ExtendedKey(Editor& ed, uint8_t scan) {
  EditorState& st = ed.st;
  st.lastScanCode = scan;
  // These keys are taken before the ScrollLock test and so act the same in both modes.
  if ((scan >= kScanShiftF1 && scan <= kScanShiftF3) || (scan >= kScanShiftF6 && scan <= kScanShiftF10)) {
    ShiftFKey(ed, scan);
    return;
  }
  if (!st.shiftState.scrollLock) {
    st.drawMode = false;
    ed.pc.SetCursorShape(kCursorNormalStart, kCursorNormalEnd);
    SyncCursorStep(ed);
    ed.drawing.lineDirectionSet = false;
    // The order of the tests matters. Alt-1 (120) lies above Alt-F1 (104) and goes to the first
    // table, Alt-Q (16) lies below F1 (59) and goes to the letters. Insert (82) lies between them
    // and would fall into the cursor table without its own test.
    if (scan >= kScanAltF1) {
      AltFAndDigitTable(ed, scan);
    } else if (scan == kScanInsert) {
      InsertSelected(ed);
    } else if (scan < kScanF1) {
      AltLetterTable(ed, scan);
    } else {
      FKeyAndCursorTable(ed, scan);
    }
    return;
  }
  st.drawMode = true;
  ed.pc.SetCursorShape(kCursorHidden, kCursorHidden);
  SyncCursorStep(ed);
  if (scan == kScanInsert) {
    InsertSelected(ed);
    return;
  }
  const uint8_t selected = SelectedCharacter(ed);
  // In code page 437, 179 and 196 are the single vertical and horizontal, 186 and 205 the double
  // ones. Either of a pair selects the whole set.
  if (selected == 179 || selected == 196) {
    DrawLineStep(ed, scan, LineSet::kSingle);
  } else if (selected == 186 || selected == 205) {
    // With another character selected, scan codes up to 58, which include the Alt letters, do
    // nothing in draw mode.
    DrawLineStep(ed, scan, LineSet::kDouble);
  } else if (scan > 58) {
    DrawAnyDirection(ed, scan);
  }
}

// The corrections and the font browser, in normal editing with ScrollLock
// off; with it on they do nothing.
void OwnKey(Editor& ed, EditorKey key) {
  if (ed.st.shiftState.scrollLock) return;
  SyncCursorStep(ed);
  ed.drawing.lineDirectionSet = false;
  // The font browser must branch off here, because CorrectionKeyPressed returns from kFonts
  // without doing anything.
  if (key == EditorKey::kFonts) {
    OpenFontBrowser(ed);
    ed.art.Commit();
    return;
  }
  CorrectionKeyPressed(ed, key);
}

// ---------------------------------------------------------------- loop

void IdleCycle(Editor& ed) {
  EditorState& st = ed.st;
  PollShiftState(ed);
  // Ctrl is polled as a held key, so the pick-up repeats in each idle cycle while it is down.
  // Adding left Shift also selects the character under the cursor.
  if (st.shiftState.ctrl) {
    PickUpColours(ed);
    ed.art.ForceColourForm(kForceColourFormPickUp);
    st.emitMode = st.attributeMode;
    if (st.shiftState.leftShift) SelectCharacter(ed, ed.pc.GetCell(st.cellIndex).character);
  }
  if (st.drawMode) {
    DrawCrosshair(ed);
  } else {
    SyncCursorStep(ed);
    // The index is kept so that the last write restores the very cell whose attribute was read.
    const int index = st.cellIndex;
    const uint8_t a = ed.pc.GetCell(index).attribute;
    // A key ends the blink at once, the cell as the blink leaves it.
    ed.pc.screen().PutAttribute(index, static_cast<uint8_t>(a + 1));
    if (!ed.pc.PauseUntilKey(kBlinkStepMs)) {
      ed.pc.screen().PutAttribute(index, static_cast<uint8_t>(a + 2));
      ed.pc.PauseUntilKey(kBlinkStepMs);
    }
    // Attribute 7 shows as 8, then 9, then 7 again. Restoring it before the key is read means
    // KeyBegins sees the canvas without the blink.
    ed.pc.screen().PutAttribute(index, a);
  }
  if (!st.drawMode) ed.pc.SetCursorShape(kCursorNormalStart, kCursorNormalEnd);
}

// One pass of the main loop; false when the program has ended.
bool MainPass(Editor& ed) {
  EditorState& st = ed.st;
  PcConsole& pc = ed.pc;
  if (st.scrollingMode) {
    DisplayWrite(ed, "\x1B[24;01H   SCROLLING  MODE  " + std::to_string(st.scrollCount) + "  ");
    SyncCursorStep(ed);
  }
  if (st.cursorRow > kLastCanvasRow) st.cursorRow = kLastCanvasRow;
  SyncCursorStep(ed);
  st.emitMode = st.attributeMode;
  WriteCoordinates(ed);
  SyncCursorStep(ed);
  for (;;) {
    while (!pc.KeyWaiting()) IdleCycle(ed);
    // The beep comes with a key that arrives while the cursor stands in the last column, before
    // that key acts.
    if (st.cursorColumn == kColumns) Beep(pc);
    const PcKey key = ReadKey(ed);
    // This belongs between reading and dispatch: the group depends on the key, and the history
    // must see the canvas before the key changes it.
    KeyBegins(ed, GroupOfKey(ed, key));
    if (key.plain()) {
      const AfterKey after = PlainKey(ed, key.code());
      // This continues the inner loop, so the coordinates and the scrolling line are not written
      // again.
      if (after == AfterKey::kBackToIdle) continue;
      return after != AfterKey::kExit;
    }
    if (key.own()) {
      OwnKey(ed, key.editor_key());
    } else {
      ExtendedKey(ed, key.scan());
    }
    return true;
  }
}

}  // namespace

void BeginRecording(Editor& ed) {
  EditorState& st = ed.st;
  PcConsole& pc = ed.pc;
  st.hardWrite = false;
  st.scrollCount = kCanvasRows;
  const bool resuming = ed.start.continued.has_value();
  if (resuming) {
    // This has to come before the text file's name is built from baseName further down.
    NameAfterEarlierRecording(ed);
  } else {
    ed.art.Create(st.artFileName.str());
    // Until its closing, the file is known as the editor's by this note.
    WriteSittingNote(ed.fs, st.artFileName.str(), SittingNote{st.highestRow, ed.start.sauce});
  }
  StartValues(ed);
  ed.drawing.halfBlockPhase = 1;
  ed.drawing.zigzag = false;
  ed.drawing.lineDirection = 0;
  ed.drawing.lineDirectionSet = false;
  st.textFileName = st.baseName.str() + ".TXT";
  ed.textCompanion.Create(st.textFileName.str());
  // Both names reach the disk with the files: a power cut after the first
  // keys does not lose the files they went into.
  ed.fs.SyncDirectoryOf(st.textFileName.str());
  // A resumed file already has its opening, so only the display is cleared; a new file gets the
  // opening recorded.
  if (resuming) {
    DisplayWrite(ed, "\x1B[2J");
  } else {
    ed.art.Opening();
  }
  st.scrollingMode = false;
  ed.drawing.zigzag = false;
  // Resuming comes after StartValues and the resets above, which would otherwise overwrite what it
  // brings back.
  if (resuming) ResumeFromRecording(ed);
  pc.MoveCursor(1, 1);
  SyncCursorStep(ed);
  RedrawCharacterStrip(ed);
  RedrawStatusLine(ed);
}

// MainPass is local to this file; this gives callers elsewhere a single pass.
bool MainLoopPass(Editor& ed) { return MainPass(ed); }

ProgramEnd RunEditor(Editor& ed) {
  ProgramEnd result;
  try {
    // The inner try exists so that a failure inside SaveOnHangUp, after the input has ended, still
    // reaches the outer handlers and becomes a status.
    try {
      if (!StartUp(ed)) return result;
      while (MainPass(ed)) {
      }
    } catch (const InputEnded& ended) {
      SaveOnHangUp(ed);
      result.status = ended.status;
    }
  } catch (const ProgramEnd& end) {
    // A ProgramEnd carries its own status and report; the files are not completed on this path.
    result.status = end.status;
    result.report = end.report;
  } catch (...) {
    // Out of memory or a library error: the files are completed as a
    // hang-up completes them, unless that fails too, and the run ends with
    // the report.
    const ProgramEnd end = UnexpectedEnd(std::current_exception());
    // A second failure is swallowed, so the report describes the first one, captured above before
    // this attempt.
    try {
      SaveOnHangUp(ed);
    } catch (...) {
    }
    result.status = end.status;
    result.report = end.report;
  }
  return result;
}

}  // namespace ansireel
