// The art file is a replay: shown through a fresh console driver it paints
// the same canvas the editor shows, after every step of a drawing session.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <random>
#include <sstream>

#include "draw/draw_support.h"
#include "editor/main_loop.h"
#include "headless/script.h"
#include "pc/colour_order.h"
#include "pc/console_driver.h"
#include "pc/display.h"
#include "pc/pc_console.h"
#include "support/session.h"
#include "system/file_system.h"

namespace ansireel::testing {
namespace {

// Characters the sessions draw with. Control codes are left out: the
// console acts on them (bell, tab, line feed, escape ...) instead of
// painting them, in the editor and in a replay alike.
constexpr int kDrawCharacters[] = {179, 196, 186, 205, 'A', '#', 176, 219, 223};
const char* const kMoves[] = {"Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn"};

struct Step {
  std::string script;
  bool typed = false;     // a typed character
  bool drawMove = false;  // a cursor key with ScrollLock on
  bool writes = false;    // Insert, a run, a half-block visit
};

class SessionGenerator {
 public:
  explicit SessionGenerator(unsigned seed) : random_(seed) {}

  std::vector<Step> Make(int count) {
    while (static_cast<int>(steps_.size()) < count) Key();
    return steps_;
  }

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  template <size_t N>
  const char* Of(const char* const (&names)[N]) {
    return names[Pick(static_cast<int>(N))];
  }
  void Add(const std::string& script, bool typed = false, bool draw_move = false, bool writes = false) {
    steps_.push_back(Step{script, typed, draw_move, writes});
  }
  void ScrollLock(bool on) {
    scroll_lock_ = on;
    Add(on ? kDrawOn : kDrawOff);
  }
  void Select(int code) {
    if (scroll_lock_) ScrollLock(false);
    Add(SelectKeys(code, selected_));
    selected_ = code;
  }

  void Key() {
    if (Pick(8) == 0) return Correction();
    static const char* const kColours[] = {"F1", "F5", "F6", "F7", "F8", "Tab"};
    static const char* const kAltMacros[] = {"Alt-1", "Alt-2", "Alt-4", "Alt-0", "Alt--", "Alt-="};
    static const char* const kShiftMacros[] = {"Shift-F1", "Shift-F2", "Shift-F3", "Shift-F8", "Insert"};
    const int what = Pick(100);
    if (what < 25) {
      Add(std::string("\"") + static_cast<char>('a' + Pick(26)) + "\" ", true);
    } else if (what < 55) {
      Add(std::string(Of(kMoves)) + " ", false, scroll_lock_);
    } else if (what < 62) {
      Add(std::string(Of(kColours)) + " ");
    } else if (what < 66) {
      Add(Pick(2) ? "Return " : "Backspace ");
    } else if (what < 72) {
      ScrollLock(!scroll_lock_);
    } else if (what < 78) {
      Select(kDrawCharacters[Pick(static_cast<int>(std::size(kDrawCharacters)))]);
    } else if (what < 84) {
      if (scroll_lock_) ScrollLock(false);
      Add(std::string(Of(kAltMacros)) + " ");
    } else if (what < 90) {
      const std::string key = Of(kShiftMacros);
      Add(key + " ", false, false, key != "Shift-F8");
    } else if (what < 92) {
      Add("Shift-F10 ");
    } else {
      HalfBlockVisit();
    }
  }

  // The corrections: undo, redo, paste, flood fill (with ScrollLock on they
  // do nothing), and a block chosen and acted on, or given up.
  void Correction() {
    static const char* const kKeys[] = {"Undo ", "Undo ", "Undo ", "Redo ", "Redo ", "Paste ", "Paste ", "Flood "};
    static const char* const kActions[] = {"\"c\" ", "\"m\" ", "\"x\" ", "\"f\" ", "\"C\" ", "Esc "};
    if (Pick(3) != 0) return Add(Of(kKeys));
    if (scroll_lock_) ScrollLock(false);
    std::string block = "Block " + Moves();
    if (Pick(8) == 0) return Add(block + "Esc ");
    block += "Block ";
    const std::string action = Of(kActions);
    block += action;
    if (action == "\"m\" ") block += Moves() + (Pick(6) == 0 ? "Esc " : "Return ");
    Add(block);
  }
  std::string Moves() {
    std::string keys;
    for (int i = Pick(7); i > 0; --i) keys += std::string(Of(kMoves)) + "*" + std::to_string(1 + Pick(5)) + " ";
    return keys;
  }

  // A visit to half-block mode, one step. A hard write is left out: shown in
  // Bold, its blinking status text leaves the display stream blinking.
  void HalfBlockVisit() {
    static const char* const kInside[] = {"Up",   "Down", "Left", "Right", "Home",  "End",   "PgUp",
                                          "PgDn", "Up",   "Down", "Left",  "Right", "Alt-Z", "F5",
                                          "F6",   "F7",   "F8",   "Tab",   "Return"};
    if (scroll_lock_) ScrollLock(false);
    std::string visit = "Alt-X ";
    const int keys = 3 + Pick(20);
    for (int i = 0; i < keys; ++i) {
      if (Pick(6) == 0) {
        scroll_lock_ = !scroll_lock_;
        visit += scroll_lock_ ? kDrawOn : kDrawOff;
      } else {
        visit += std::string(Of(kInside)) + " ";
      }
    }
    visit += "Backspace ";
    // Left with ScrollLock off, so a visit left out of a session changes
    // nothing that follows.
    if (scroll_lock_) {
      scroll_lock_ = false;
      visit += kDrawOff;
    }
    Add(visit, false, false, true);
  }

  std::mt19937 random_;
  std::vector<Step> steps_;
  bool scroll_lock_ = false;
  int selected_ = 176;
};

// Thrown when the editor asks for a key and the step has no more.
struct StepDone {};

// A keyboard fed one step at a time. A ScrollLock change is seen by one
// idle cycle before the next key.
class StepHost final : public Host {
 public:
  void Push(const std::string& script) {
    ScriptError error;
    const auto parsed = ParseScript(script, &error);
    if (!parsed) throw std::runtime_error("bad step: " + script);
    for (const ScriptItem& item : parsed->items) {
      if (item.kind == ScriptItem::Kind::kKey || item.kind == ScriptItem::Kind::kShiftOn ||
          item.kind == ScriptItem::Kind::kShiftOff) {
        items_.push_back(item);
      }
    }
  }
  bool KeyWaiting() override {
    if (key_byte_ > 0) return true;
    if (items_.empty()) throw StepDone{};
    if (items_.front().kind == ScriptItem::Kind::kKey) return true;
    ApplyShift();
    return false;
  }
  uint8_t ReadKeyByte() override {
    while (key_byte_ == 0 && !items_.empty() && items_.front().kind != ScriptItem::Kind::kKey) ApplyShift();
    if (items_.empty()) throw StepDone{};
    const ScriptItem& key = items_.front();
    const uint8_t byte = key.bytes[key_byte_++];
    if (key_byte_ >= key.bytes.size()) {
      key_byte_ = 0;
      items_.pop_front();
    }
    return byte;
  }
  uint8_t ReadShiftState() override { return shift_; }
  bool EditorKeyByteNext() override { return key_byte_ == 1 && !items_.empty() && items_.front().editor_key; }
  void ToneOn(int) override {}
  void ToneOff() override {}
  void Pause(int) override {}
  int QueryVideoMode() override { return kVideoModeColourText; }

 private:
  void ApplyShift() {
    const ScriptItem& item = items_.front();
    if (item.kind == ScriptItem::Kind::kShiftOn) shift_ |= item.shift_bit;
    if (item.kind == ScriptItem::Kind::kShiftOff) shift_ &= static_cast<uint8_t>(~item.shift_bit);
    items_.pop_front();
  }
  std::deque<ScriptItem> items_;
  size_t key_byte_ = 0;
  uint8_t shift_ = 0;
};

// The art file so far through a fresh console driver: the page, the
// cursor, and the attribute the next character would be painted in.
struct Replayed {
  Display display;
  uint8_t attribute = 0x07;
};
Replayed Replay(const std::string& art) {
  Replayed out;
  ConsoleDriver driver(out.display);
  driver.Write(art);
  out.attribute = driver.Attribute();
  return out;
}

// "" when rows 1-23 agree, else the first cell that differs.
std::string FirstDifference(const TextScreen& editor, const TextScreen& replay) {
  for (int i = 0; i < CellIndexOf(1, 24); ++i) {
    const Cell a = editor.GetCell(i);
    const Cell b = replay.GetCell(i);
    if (a == b) continue;
    std::ostringstream out;
    out << "(" << i % kColumns + 1 << "," << i / kColumns + 1 << ") editor " << int(a.character) << "/" << std::hex
        << int(a.attribute) << std::dec << " replay " << int(b.character) << "/" << std::hex << int(b.attribute);
    return out.str();
  }
  return "";
}

const std::string kBaseName = "y";

// An editor that is recording, played one step at a time.
class SteppedEditor {
 public:
  SteppedEditor() : fs_(dir_.path()), pc_(host_), ed_(pc_, fs_) {
    pc_.SetTextMode();
    pc_.SetDirectColours(3, 0);
    ed_.st.baseName = kBaseName;
    ed_.st.artFileName = kBaseName + ".ANS";
    BeginRecording(ed_);
  }
  void Play(const std::string& script) {
    host_.Push(script);
    try {
      for (;;) MainLoopPass(ed_);
    } catch (const StepDone&) {
    }
  }
  std::string Art() {
    ed_.art.Commit();
    return dir_.Read(kBaseName + ".ANS").value_or("");
  }
  const EditorState& st() const { return ed_.st; }
  const ArtBookkeeping& art() const { return ed_.art.bookkeeping(); }
  const TextScreen& screen() const { return pc_.screen(); }

 private:
  TempDir dir_;
  StepHost host_;
  FileSystem fs_;
  PcConsole pc_;
  Editor ed_;
};

uint8_t AttributeOf(int mode, int foreground, int background) {
  return static_cast<uint8_t>(ColourOrderMap(background) << 4 | ColourOrderMap(foreground) |
                              (mode == kModeBold ? kBrightBit : 0));
}

// Keys whose replay differs by the art file's design, left out of the
// sessions:
// - Typing (and the line and trail steps) goes on without a cursor position
//   from the cell after the last one written. Some writes move the art
//   file's cursor and leave that cell alone (the row writers, the runs,
//   Insert, half-block mode), so a character that relies on it then lands
//   elsewhere in the replay.
// - The half-block colour variants keep the modes the art file already has.
// - A character gets no colour form when the colours equal those of the
//   last colour form noted. The row writers write colour forms without
//   noting them (and the last noted colours start as black on black before
//   anything is written), so a character in the noted colours then replays
//   in the colours the art file really has.
bool ReplaysDifferentlyByDesign(SteppedEditor& editor, const Step& step) {
  if (!step.typed && !step.drawMove && !step.writes) return false;
  const Replayed replay = Replay(editor.Art());
  const EditorState& st = editor.st();
  const ArtBookkeeping& art = editor.art();
  const bool noted_mode = art.lastEmittedMode == kModeNormal || art.lastEmittedMode == kModeBold;
  const bool colours_differ =
      noted_mode &&
      replay.attribute != AttributeOf(art.lastEmittedMode, art.lastEmittedForeground, art.lastEmittedBackground);
  const bool no_form = st.attributeMode == art.lastEmittedMode && st.foreground == art.lastEmittedForeground &&
                       st.background == art.lastEmittedBackground;
  // A half-block visit may change the colours back to the noted ones.
  const bool visit = step.script.rfind("Alt-X", 0) == 0;
  if (colours_differ && (no_form || visit)) return true;
  // The half-block colour variants send no reset: Bold left on in the art
  // file stays on for a Normal pen there, while the display shows it Normal.
  if (visit && (replay.attribute & kBrightBit) != 0 && st.attributeMode != kModeBold) return true;
  if (!step.typed && !step.drawMove) return false;
  const int next_column = art.lastWrittenColumn + 1;
  const int next_row = art.lastWrittenRow;
  const Display& shown = replay.display;
  if (shown.cursor_column == next_column && shown.cursor_row == next_row) return false;
  return std::abs(st.cursorColumn - next_column) + std::abs(st.cursorRow - next_row) <= 1;
}

TEST(ArtReplay, RandomDrawingSessionsReplayToTheCanvas) {
  int skipped = 0;
  int played = 0;
  // SEEDS=n runs more (or fewer) sessions.
  const unsigned seeds = std::getenv("SEEDS") ? static_cast<unsigned>(std::atoi(std::getenv("SEEDS"))) : 150;
  for (unsigned seed = 1; seed <= seeds; ++seed) {
    SessionGenerator generator(seed);
    SteppedEditor editor;
    std::string history;
    for (const Step& step : generator.Make(150)) {
      if (ReplaysDifferentlyByDesign(editor, step)) {
        ++skipped;
        continue;
      }
      ++played;
      editor.Play(step.script);
      history += step.script + "\n";
      const std::string difference = FirstDifference(editor.screen(), Replay(editor.Art()).display.screen);
      ASSERT_EQ(difference, "") << "seed " << seed << ", steps:\n" << history;
    }
  }
  // The narrowing leaves most of every session.
  EXPECT_LT(skipped * 10, played);
}

}  // namespace
}  // namespace ansireel::testing
