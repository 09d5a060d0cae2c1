// The palette cursor on a palette painted by the test: where it starts, how
// it moves and stops at the borders, and what each way out leaves behind.
#include "colour/palette_pick.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "headless/script.h"
#include "pc/key_codes.h"
#include "support/session.h"

namespace ansireel::testing {
namespace {

// Every cell a shade with its own colours (cycling through all 256).
void PaintPalette(Editor& ed) {
  for (int i = 0; i < kCellCount; ++i) ed.pc.PutCell(i, 176 + i % 3, static_cast<uint8_t>(i * 7));
}

TEST(PickFromPalette, ReturnTakesTheColoursOfTheStartCellAndDropsBlink) {
  RecordingEditor r("wait 500 Return");
  Editor& ed = *r.ed;
  PaintPalette(ed);
  ed.pc.PutCell(CellIndexOf(33, 12), 177, 0x9C);  // blinking bright red on blue
  const TextScreen::Page before = ed.pc.screen().page();
  EXPECT_EQ(PickFromPalette(ed), PickEnd::kPicked);
  const EditorState& st = ed.st;
  EXPECT_TRUE(ed.colour.palettePicked);
  EXPECT_FALSE(ed.colour.paletteEscaped);
  EXPECT_EQ(st.cellAttribute, 0x9C);
  EXPECT_EQ(st.foreground, 1);
  EXPECT_EQ(st.background, 4);
  EXPECT_EQ(st.attributeMode, kModeBold);
  EXPECT_EQ(st.attributeText.str(), "BOLD    ");
  EXPECT_EQ(st.foregroundName.str(), "RED     ");
  EXPECT_EQ(st.backgroundName.str(), "BLUE    ");
  EXPECT_EQ(st.cursorColumn, 33);
  EXPECT_EQ(st.cursorRow, 12);
  EXPECT_EQ(st.stripStart, 136) << "the pick itself takes no character";
  EXPECT_EQ(ed.pc.screen().page(), before) << "the blink leaves every cell as it was";
  EXPECT_EQ(r.ArtAfterOpening(), "") << "picking records nothing";
}

// Passes the scripted PC through, noting at each pause the attribute of the
// cell the palette cursor starts on and how long the pause is.
class BlinkWatch final : public Host {
 public:
  explicit BlinkWatch(HeadlessHost& inner) : inner_(inner) {}
  const TextScreen* screen = nullptr;
  std::vector<std::pair<uint8_t, int>> pauses;
  bool KeyWaiting() override { return inner_.KeyWaiting(); }
  uint8_t ReadKeyByte() override { return inner_.ReadKeyByte(); }
  uint8_t ReadShiftState() override { return inner_.ReadShiftState(); }
  void ToneOn(int frequency_hz) override { inner_.ToneOn(frequency_hz); }
  void ToneOff() override { inner_.ToneOff(); }
  void Pause(int milliseconds) override {
    pauses.emplace_back(screen->GetCell(CellIndexOf(33, 12)).attribute, milliseconds);
    inner_.Pause(milliseconds);
  }
  int QueryVideoMode() override { return inner_.QueryVideoMode(); }

 private:
  HeadlessHost& inner_;
};

// The blink: the attribute + 127 (wrapping), + 2, then itself, 30 ms each,
// over and over until a key waits; the character is never touched.
TEST(PickFromPalette, CursorBlinksByShiftingTheAttribute) {
  ScriptError error;
  HeadlessHost inner(*ParseScript("wait 200 Return", &error), nullptr);
  BlinkWatch host(inner);
  TempDir dir;
  FileSystem fs(dir.path());
  PcConsole pc(host);
  inner.AttachDisplay(pc.display());
  Editor ed(pc, fs);
  pc.SetTextMode();
  host.screen = &pc.screen();
  pc.PutCell(CellIndexOf(33, 12), 177, 0x9C);
  ASSERT_EQ(PickFromPalette(ed), PickEnd::kPicked);
  ASSERT_GE(host.pauses.size(), 6u);
  ASSERT_EQ(host.pauses.size() % 3, 0u);
  const std::pair<uint8_t, int> pass[3] = {{0x1B, 30}, {0x9E, 30}, {0x9C, 30}};
  for (size_t i = 0; i < host.pauses.size(); ++i) EXPECT_EQ(host.pauses[i], pass[i % 3]) << "pause " << i;
  EXPECT_EQ(pc.GetCell(CellIndexOf(33, 12)), (Cell{177, 0x9C}));
  EXPECT_EQ(ed.st.cellAttribute, 0x9C);
}

TEST(PickFromPalette, CursorMovesOneCellAndStopsAtTheScreenBorders) {
  struct Case {
    const char* keys;
    int column, row;
  };
  const Case cases[] = {
      {"Up*11", 33, 1},
      {"Up*30", 33, 1},
      {"Down*13", 33, 25},
      {"Down*30", 33, 25},
      {"Left*32", 1, 12},
      {"Left*50", 1, 12},
      {"Right*47", 80, 12},
      {"Right*60", 80, 12},
      {"Home*3", 30, 9},
      {"PgUp*3", 36, 9},
      {"End*3", 30, 15},
      {"PgDn*3", 36, 15},
      {"Home*20", 22, 1},
      {"PgDn*20", 46, 25},
      {"Right*50 PgUp*3", 80, 12},
      // In a corner every diagonal and straight move outwards does nothing.
      {"Up*11 Left*32 Home PgUp End Up Left", 1, 1},
      {"Down*13 Right*47 PgDn End PgUp Down Right", 80, 25},
      // Keys that are not the palette's are ignored.
      {"\"x\" Space Tab F1 Alt-A Backspace Right", 34, 12},
  };
  for (const Case& c : cases) {
    RecordingEditor r(std::string(c.keys) + " Return");
    PaintPalette(*r.ed);
    ASSERT_EQ(PickFromPalette(*r.ed), PickEnd::kPicked) << c.keys;
    EXPECT_EQ(r.ed->st.cursorColumn, c.column) << c.keys;
    EXPECT_EQ(r.ed->st.cursorRow, c.row) << c.keys;
    EXPECT_EQ(r.ed->st.cellAttribute, r.ed->pc.GetCell(CellIndexOf(c.column, c.row)).attribute) << c.keys;
  }
}

TEST(PickFromPalette, EscAndAltDLeaveTheStateAlone) {
  struct Case {
    const char* keys;
    PickEnd end;
    bool escaped;
  };
  for (const Case c : {Case{"Right Down Esc", PickEnd::kEscaped, true}, Case{"Up Alt-D", PickEnd::kAltD, false}}) {
    RecordingEditor r(c.keys);
    Editor& ed = *r.ed;
    PaintPalette(ed);
    ed.colour.paletteEscaped = !c.escaped;
    ed.st.foreground = 2;
    ed.st.background = 5;
    ed.st.attributeMode = kModeReverse;
    ed.st.attributeText = "REV. VID";
    ed.st.cellAttribute = 0x42;
    EXPECT_EQ(PickFromPalette(ed), c.end) << c.keys;
    EXPECT_EQ(ed.colour.paletteEscaped, c.escaped) << c.keys;
    EXPECT_FALSE(ed.colour.palettePicked) << c.keys;
    EXPECT_EQ(ed.st.foreground, 2) << c.keys;
    EXPECT_EQ(ed.st.background, 5) << c.keys;
    EXPECT_EQ(ed.st.attributeMode, kModeReverse) << c.keys;
    EXPECT_EQ(ed.st.attributeText.str(), "REV. VID") << c.keys;
    EXPECT_EQ(ed.st.cellAttribute, 0x42) << c.keys;
  }
}

}  // namespace
}  // namespace ansireel::testing
