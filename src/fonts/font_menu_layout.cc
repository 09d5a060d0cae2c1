// The panels are laid out from the glyphs themselves: each sample is
// stamped on a scratch page to find the columns it inks, so a font whose
// glyphs grow or shrink still gets a panel that fits it, centred.
#include "fonts/font_menu_layout.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "fonts/font_sample.h"
#include "platform/key_codes.h"

namespace ansireel {

namespace {

constexpr uint8_t Attr(int foreground, int background) {
  return static_cast<uint8_t>((background & 7) << 4 | (foreground & 15));
}

// Columns between the upper-case sample and the lower-case one, beyond the
// blank column the upper-case sample ends with.
constexpr int kCaseGap = 2;

// Black panels, each sample in a colour of its own.
constexpr uint8_t kPanel = Attr(7, 0);

struct PanelPlan {
  std::string_view font;  // the name in its banner; empty for the notes
  uint8_t panel;          // the panel's blanks
  uint8_t sample;         // the sample's cells (the notes' own colours are the screen's)
};

struct BandPlan {
  int row;
  int rows;
  std::vector<PanelPlan> panels;
};

// A band's panels stand side by side between these columns, `gap` columns
// apart: the gap and the column after the last panel are where the field
// shows, and where each panel's shadow falls.
struct BandSpan {
  int first_column;
  int last_column;
  int gap;
  bool equal_widths;
};

const FontDescriptor& Font(std::string_view name) {
  for (const FontDescriptor& font : AllFonts()) {
    if (font.name == name) return font;
  }
  return AllFonts().front();  // the plans name only catalogue fonts
}

// The letter of the Alt key that opens a letter font: U for the O font.
char KeyLetter(const FontDescriptor& font) {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (ScanAltLetter(letter) == font.scanCode) return letter;
  }
  return '?';
}

// A font's samples, at column 0 of row `row` for now.
std::vector<FontMenuSample> SamplesOf(const FontDescriptor& font, int row, uint8_t attribute) {
  std::vector<FontMenuSample> samples;
  if (font.family == FontFamily::kOverlay) {
    samples.push_back({&font, "ALT F" + std::string(font.name.substr(2)), 0, row, attribute});
    return samples;
  }
  const char letter = KeyLetter(font);
  samples.push_back({&font, std::string("ALT ") + letter, 0, row, attribute});
  if (!font.upperOnly) {
    TextScreen scratch;
    const int next = StampSample(scratch, font, 1, 1, samples[0].text, attribute);
    samples.push_back(
        {&font, std::string("alt ") + static_cast<char>(letter + 32), next - 1 + kCaseGap, row, attribute});
  }
  return samples;
}

struct Ink {
  int left = 0;  // offsets from the samples' column 0
  int right = -1;
  int Width() const { return right - left + 1; }
};

// The columns the samples ink, stamped over a page of a character no font
// draws; a letter font's blank cells are not ink.
Ink InkOf(const std::vector<FontMenuSample>& samples) {
  constexpr int kOrigin = 2;  // room left of column 0, though no glyph reaches there
  TextScreen scratch;
  for (int i = 0; i < kCellCount; ++i) scratch.PutCell(i, 0, 0);
  for (const FontMenuSample& s : samples) {
    StampSample(scratch, *s.font, kOrigin + s.column, 1, s.text, s.attribute);
  }
  Ink ink{kColumns, -1};
  for (int row = 1; row <= kMaxGlyphRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const uint8_t ch = scratch.GetCell(CellIndexOf(column, row)).character;
      if (ch == 0 || ch == ' ') continue;
      ink.left = std::min(ink.left, column - kOrigin);
      ink.right = std::max(ink.right, column - kOrigin);
    }
  }
  return ink;
}

FontMenuLayout LayOut(const std::vector<BandPlan>& bands, const BandSpan& span) {
  FontMenuLayout layout;
  for (const BandPlan& band : bands) {
    struct Planned {
      FontMenuPanel panel;
      Ink ink;
      int height;
      bool notes;
    };
    std::vector<Planned> planned;
    for (const PanelPlan& plan : band.panels) {
      Planned p{};
      p.panel.row = band.row;
      p.panel.rows = band.rows;
      p.panel.attribute = plan.panel;
      p.notes = plan.font.empty();
      if (p.notes) {
        int longest = 0;
        for (std::string_view line : kFontsMenuNotes) longest = std::max(longest, static_cast<int>(line.size()));
        p.ink = {0, longest - 1};
        p.height = static_cast<int>(kFontsMenuNotes.size());
        p.panel.rows = std::max(band.rows, p.height);
      } else {
        const FontDescriptor& font = Font(plan.font);
        p.panel.samples = SamplesOf(font, band.row, plan.sample);
        p.ink = InkOf(p.panel.samples);
        p.height = font.height;
      }
      planned.push_back(std::move(p));
    }
    const int count = static_cast<int>(planned.size());
    const int room = span.last_column - span.first_column + 1 - span.gap * (count - 1);
    int inked = 0;
    for (const Planned& p : planned) inked += p.ink.Width();
    const int spare = room - inked;
    int column = span.first_column;
    for (int i = 0; i < count; ++i) {
      Planned& p = planned[static_cast<size_t>(i)];
      // Equal panels share the room; otherwise each gets its ink and a
      // share of what is left, the last ones one column more.
      p.panel.columns = span.equal_widths ? room / count + (i >= count - room % count ? 1 : 0)
                                          : p.ink.Width() + spare / count + (i >= count - spare % count ? 1 : 0);
      p.panel.column = column;
      column += p.panel.columns + span.gap;
      const int left = p.panel.column + (p.panel.columns - p.ink.Width()) / 2 - p.ink.left;
      const int top = band.row + std::max(0, band.rows - p.height + 1) / 2;
      for (FontMenuSample& s : p.panel.samples) {
        s.column += left;
        s.row = top;
      }
      if (p.notes) {
        layout.notes = p.panel;
      } else {
        layout.panels.push_back(p.panel);
      }
    }
  }
  return layout;
}

}  // namespace

FontMenuLayout FontsMenuLayout() {
  // clang-format off
  static const std::vector<BandPlan> kBands = {
      {1,  5, {{"G", kPanel, Attr(14, 0)}, {"K", kPanel, Attr(11, 0)}}},
      {7,  3, {{"I", kPanel, Attr(10, 0)}, {"Y", kPanel, Attr(12, 0)}, {"N", kPanel, Attr(13, 0)}}},
      {11, 3, {{"O", kPanel, Attr(15, 0)}, {"B", kPanel, Attr(14, 0)}}},
      {15, 3, {{"V", kPanel, Attr(11, 0)}, {"P", kPanel, Attr(10, 0)}}},
      {19, 4, {{"L", kPanel, Attr(12, 0)}, {"",  kPanel, kPanel}}},
  };
  // clang-format on
  return LayOut(kBands, {2, 79, 1, false});
}

FontMenuLayout OverlayFontsMenuLayout() {
  // clang-format off
  static const std::vector<BandPlan> kBands = {
      {2,  5, {{"F-1", kPanel, Attr(14, 0)}, {"F-2", kPanel, Attr(11, 0)}}},
      {8,  5, {{"F-3", kPanel, Attr(10, 0)}, {"F-4", kPanel, Attr(12, 0)}}},
      {14, 7, {{"F-5", kPanel, Attr(13, 0)}, {"F-6", kPanel, Attr(15, 0)}}},
  };
  // clang-format on
  return LayOut(kBands, {2, 79, 1, true});
}

std::vector<FontMenuSample> AllSamples(const FontMenuLayout& layout) {
  std::vector<FontMenuSample> samples;
  for (const FontMenuPanel& panel : layout.panels) {
    samples.insert(samples.end(), panel.samples.begin(), panel.samples.end());
  }
  return samples;
}

}  // namespace ansireel
