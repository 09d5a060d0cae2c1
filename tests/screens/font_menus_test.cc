// The two font menus: their words where they must stand, samples that are
// the fonts' own glyphs cell for cell, and the menu protocol: a font's key
// pressed on a menu opens that font on the restored canvas.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "fonts/font_menu_layout.h"
#include "fonts/font_sample.h"
#include "screens/decoded.h"
#include "screens/screens.h"
#include "support/session.h"

namespace ansireel::testing {
namespace {

struct MenuText {
  CrunchedScreen (*screen)();
  int row;
  const char* text;
};

TEST(FontMenus, SayWhatTheyMustOnTheirRows) {
  // clang-format off
  const MenuText kTexts[] = {
      {FontsMenuScreen,        19, "All fonts can be Recolored"},
      {FontsMenuScreen,        20, "Press ALT-O to select Overlay Fonts"},
      {FontsMenuScreen,        21, "Press ALT-H  for Help and Key menu"},
      {FontsMenuScreen,        22, "Press ALT-M  for Main option menu"},
      {FontsMenuScreen,        23, "Press CTRL-A T for TheDraw Fonts"},
      {OverlayFontsMenuScreen, 22, "USER CHARACTER SELECTED FONT IS  ALT-F7  and ALT-F8, and Same Style as ALT-F2"},
      {OverlayFontsMenuScreen, 24, "B A C K S P A C E    E X I T S    F O N T S"},
  };
  // clang-format on
  for (const MenuText& t : kTexts) {
    EXPECT_NE(Decoded(t.screen()).RowText(t.row).find(t.text), std::string::npos) << t.text;
  }
  // The notes stand in the panel at the lower right.
  const FontMenuLayout layout = FontsMenuLayout();
  for (const FontMenuPanel& panel : layout.panels) {
    EXPECT_TRUE(panel.LastColumn() < layout.notes.column || panel.LastRow() < layout.notes.row);
  }
  const TextScreen menu = Decoded(FontsMenuScreen());
  for (size_t i = 0; i < kFontsMenuNotes.size(); ++i) {
    const int row = layout.notes.row + static_cast<int>(i);
    const size_t at = menu.RowText(row).find(kFontsMenuNotes[i]);
    ASSERT_NE(at, std::string::npos);
    EXPECT_GE(static_cast<int>(at) + 1, layout.notes.column);
    EXPECT_LE(static_cast<int>(at + kFontsMenuNotes[i].size()), layout.notes.LastColumn());
  }
}

TEST(FontMenus, WriteTheirRowsOnly) {
  const TextScreen fonts = Decoded(FontsMenuScreen());
  const TextScreen overlay = Decoded(OverlayFontsMenuScreen());
  for (int i = 0; i < kCellCount; ++i) {
    // Rows 24 and 25 keep the status line and the character strip.
    ASSERT_EQ(fonts.GetCell(i) == kUntouched, i >= CellIndexOf(1, kFontsMenuRows + 1)) << "cell " << i;
    ASSERT_NE(overlay.GetCell(i), kUntouched) << "cell " << i;
  }
  // The field the panels lie on.
  EXPECT_EQ(CellAt(fonts, 1, 1).character, 177);
  EXPECT_EQ(CellAt(overlay, 80, 1).character, 177);
}

// Every font of an Alt-letter key on the fonts menu, every overlay font
// from Alt-F1 to Alt-F6 on the other, each once, reading its own key.
TEST(FontMenus, ShowEachFontOnceReadingItsKey) {
  // clang-format off
  const std::map<std::string, std::string> kFontsMenu = {
      {"Y", "ALT Y"}, {"O", "ALT U|alt u"}, {"I", "ALT I|alt i"}, {"P", "ALT P"}, {"G", "ALT G"},
      {"N", "ALT J"}, {"K", "ALT K"},       {"L", "ALT L"},       {"V", "ALT V|alt v"}, {"B", "ALT B|alt b"}};
  const std::map<std::string, std::string> kOverlayMenu = {
      {"F-1", "ALT F1"}, {"F-2", "ALT F2"}, {"F-3", "ALT F3"}, {"F-4", "ALT F4"}, {"F-5", "ALT F5"}, {"F-6", "ALT F6"}};
  // clang-format on
  const auto read = [](const FontMenuLayout& layout) {
    std::map<std::string, std::string> shown;
    for (const FontMenuPanel& panel : layout.panels) {
      std::string& texts = shown[std::string(panel.samples.at(0).font->name)];
      EXPECT_TRUE(texts.empty()) << panel.samples[0].font->name << " twice";
      for (const FontMenuSample& s : panel.samples) {
        EXPECT_EQ(s.font, panel.samples[0].font);
        texts += (texts.empty() ? "" : "|") + s.text;
      }
    }
    return shown;
  };
  EXPECT_EQ(read(FontsMenuLayout()), kFontsMenu);
  EXPECT_EQ(read(OverlayFontsMenuLayout()), kOverlayMenu);
}

// Stamping a sample again over the crunched menu changes nothing: each of
// its cells is what the font's glyph table gives, whole, and nothing on the
// menu covers any of it.
TEST(FontMenus, SamplesAreTheFontsOwnGlyphs) {
  const struct {
    const char* name;
    CrunchedScreen (*screen)();
    FontMenuLayout (*layout)();
    int rows;
  } kMenus[] = {{"fonts", FontsMenuScreen, FontsMenuLayout, kFontsMenuRows},
                {"overlay fonts", OverlayFontsMenuScreen, OverlayFontsMenuLayout, kRows}};
  for (const auto& menu : kMenus) {
    SCOPED_TRACE(menu.name);
    const TextScreen shown = Decoded(menu.screen());
    const FontMenuLayout layout = menu.layout();
    for (const FontMenuSample& s : AllSamples(layout)) {
      SCOPED_TRACE(s.text);
      TextScreen stamped = shown;
      TextScreen alone;
      for (int i = 0; i < kCellCount; ++i) alone.PutCell(i, kUntouched.character, kUntouched.attribute);
      const int end = StampSample(stamped, *s.font, s.column, s.row, s.text, s.attribute);
      StampSample(alone, *s.font, s.column, s.row, s.text, s.attribute);
      int written = 0;
      for (int i = 0; i < kCellCount; ++i) {
        ASSERT_EQ(stamped.GetCell(i), shown.GetCell(i)) << "cell " << i;
        if (alone.GetCell(i) == kUntouched) continue;
        ++written;
        // Inside the menu's rows and the sample's own span, no wrapping.
        EXPECT_LE(i / kColumns + 1, menu.rows);
        EXPECT_GE(i % kColumns + 1, s.column);
        EXPECT_LT(i % kColumns + 1, end);
      }
      EXPECT_GT(written, 0);
    }
    // Samples do not cover one another.
    TextScreen owner;
    for (const FontMenuSample& s : AllSamples(layout)) {
      TextScreen alone;
      for (int i = 0; i < kCellCount; ++i) alone.PutCell(i, kUntouched.character, kUntouched.attribute);
      StampSample(alone, *s.font, s.column, s.row, s.text, s.attribute);
      for (int i = 0; i < kCellCount; ++i) {
        if (alone.GetCell(i) == kUntouched) continue;
        ASSERT_EQ(owner.GetCell(i).character, ' ') << s.text << " over another sample at cell " << i;
        owner.PutCell(i, 'x', 0x07);
      }
    }
  }
}

TextScreen Page(const Session& s, const std::string& dump) { return PageFromDump(s.dir.Read(dump).value_or("")); }

struct MenuCase {
  const char* menu;  // the key that opens it
  CrunchedScreen (*shown)();
  const char* after;   // the keys after the one that closes the menu, which starts them
  const char* banner;  // on row 25 in the font the key opens, if any
};

TEST(FontMenus, KeyClosesTheMenuAndIsCarriedOutOnTheRestoredCanvas) {
  // clang-format off
  const MenuCase kCases[] = {
      {"Alt-F", FontsMenuScreen,        "Alt-U dump font.dump \"Ab\" Backspace \"Q\"",
       " O FONT   UPPER / LOWER   O FONT  "},
      {"Alt-F", FontsMenuScreen,        "Alt-J dump font.dump \"Ab\" Backspace \"Q\"",
       " N FONT    UPPER ONLY   N FONT "},
      {"Alt-O", OverlayFontsMenuScreen, "Alt-F3 dump font.dump \"Ab\" Backspace \"Q\"",
       " F-3 F O N T   UPPER ONLY   F-3 F O N T   "},
      {"Alt-F", FontsMenuScreen,        "\"Q\"", nullptr},
  };
  // clang-format on
  for (const MenuCase& c : kCases) {
    SCOPED_TRACE(std::string(c.menu) + " " + c.after);
    Session without;
    const SessionRun reference = without.Run(FilledCanvas() + c.after);
    ASSERT_EQ(reference.outcome.status, 3) << reference.outcome.report;
    Session s;
    const SessionRun run = s.Run(FilledCanvas() + "dump before.dump " + c.menu + " dump during.dump " + c.after);
    ASSERT_EQ(run.outcome.status, 3) << run.outcome.report;

    // While the menu is up its cells show; the rows it leaves (the status
    // line and the strip under the fonts menu) are as they were.
    const TextScreen before = Page(s, "before.dump");
    const TextScreen during = Page(s, "during.dump");
    const TextScreen menu = Decoded(c.shown());
    for (int i = 0; i < kCellCount; ++i) {
      const Cell want = menu.GetCell(i) == kUntouched ? before.GetCell(i) : menu.GetCell(i);
      ASSERT_EQ(during.GetCell(i), want) << "cell " << i;
    }
    // Then the key does what it does without the menu: the font opens on the
    // canvas as it was, and the same cells and the same art file follow.
    if (c.banner != nullptr) {
      const TextScreen font = Page(s, "font.dump");
      EXPECT_EQ(font.RowText(25).substr(0, std::string(c.banner).size()), c.banner);
      EXPECT_EQ(ScreenText(font), ScreenText(Page(without, "font.dump")));
    }
    EXPECT_EQ(ScreenText(run.final_screen), ScreenText(reference.final_screen));
    for (int i = 0; i < CellIndexOf(1, 24); ++i) {
      ASSERT_EQ(run.final_screen.GetCell(i), reference.final_screen.GetCell(i)) << "cell " << i;
    }
    EXPECT_EQ(run.art, reference.art);
  }
}

TEST(FontMenus, EscOnTheFontsMenuShowsTheExitPrompt) {
  Session s;
  const SessionRun run = s.Run(FilledCanvas() + "dump before.dump Alt-F Esc dump prompt.dump \"N\" \"Q\"");
  ASSERT_EQ(run.outcome.status, 3) << run.outcome.report;
  const TextScreen before = Page(s, "before.dump");
  const TextScreen prompt = Page(s, "prompt.dump");
  const TextScreen exit = Decoded(ExitScreen(), kExitScreenOffset);
  // Rows 24 and 25 were repainted as the menu closed: the same text (the
  // strip's code is written in the direct colours).
  for (int i = 0; i < CellIndexOf(1, 24); ++i) {
    const Cell want = exit.GetCell(i) == kUntouched ? before.GetCell(i) : exit.GetCell(i);
    ASSERT_EQ(prompt.GetCell(i), want) << "cell " << i;
  }
  EXPECT_EQ(ScreenText(prompt, 24, 25), ScreenText(before, 24, 25));
}

}  // namespace
}  // namespace ansireel::testing
