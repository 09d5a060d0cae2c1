/*
 * Draws text in a font from a TheDraw file, as ANSI for the terminal or as a DOS file, or lists
 * the file's fonts. RunFontCommand parses the words and hands them to Run, which reads the file,
 * picks a font, has LayOutText place the glyphs on a grid of cells and has Encode turn that grid
 * into bytes. Cells that no glyph drew stay empty in the grid, and Encode relies on this to leave
 * the terminal's own colours there. Faults thrown on the way as ProgramEnd end in RunFontCommand.
 */
#include "app/font_command.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <iostream>
#include <sstream>

#include "formats/sauce_writer.h"
#include "formats/tdf_cells.h"
#include "pc/colour_order.h"
#include "pc/text_screen.h"
#include "system/ascii_case.h"
#include "system/cp437.h"
#include "system/file_replace.h"
#include "system/file_system.h"
#include "system/program_end.h"

namespace ansireel {

namespace {

// The status for a font file that cannot be used and for a font that it does not hold or had to
// refuse.
constexpr int kStatusDamaged = 1;

// Splits at any white space, so line feeds and runs of blanks in the text count as one gap: "A  B"
// gives "A" and "B".
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Fills each line with as many words as fit in `width`. The test needs a line already begun, so a
// word wider than `width` gets a line to itself instead of an empty line before it; LayOutText
// cuts it at the edge. Text without words gives no lines.
std::vector<std::string> WrappedLines(const TdfFont& font, const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line;
  for (const std::string& word : Words(text)) {
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && LineWidth(font, longer) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// SGR for a PC attribute: bold for bright, as ANSI.SYS knows it; for the
// terminal the bright colour (90 to 97) follows, which a DOS console
// ignores, so both read the same cells.
std::string Sgr(uint8_t attribute, bool dos) {
  const int fg = ColourOrderMap(attribute);
  const int bg = ColourOrderMap(attribute >> 4);
  const bool bright = (attribute & kBrightBit) != 0;
  // The leading 0 clears what the last cell set, so bold or blink cannot linger. Bright white on
  // black becomes ESC[0;1;37;40m for DOS and ESC[0;1;37;97;40m for a terminal.
  std::string s = "\x1B[0;";
  if (bright) s += "1;";
  if (attribute & kBlinkBit) s += "5;";
  s += std::to_string(30 + fg) + ";";
  if (bright && !dos) s += std::to_string(90 + fg) + ";";
  return s + std::to_string(40 + bg) + "m";
}

// Rows to their last drawn cell; runs of one attribute share one SGR.
std::string Encode(const FontPicture& picture, bool dos, bool utf8) {
  std::string out;
  for (const auto& row : picture.rows) {
    size_t end = row.size();
    while (end > 0 && !row[end - 1]) --end;
    int current = -1;  // -1: the terminal's own colours
    for (size_t i = 0; i < end; ++i) {
      const uint8_t character = row[i] ? row[i]->first : ' ';
      // -1 stands for a cell nobody drew: it becomes a blank in the terminal's own colours, not a
      // blank on the last background. No real attribute is negative, so the two cannot be
      // confused.
      const int attribute = row[i] ? row[i]->second : -1;
      if (attribute != current) {
        out += attribute < 0 ? std::string("\x1B[0m") : Sgr(static_cast<uint8_t>(attribute), dos);
        current = attribute;
      }
      // UTF-8 is asked first because there even the control codes have shapes that can be shown. A
      // DOS file gets each byte unchanged.
      if (utf8) {
        out += Cp437ToUtf8(character);
      } else if (!dos && (character < 0x20 || character == 0x7F)) {
        out += '?';  // a CP437 terminal takes these as controls
      } else {
        out += static_cast<char>(character);
      }
    }
    // Each row starts out assuming the terminal's own colours, so a row that ends in others has to
    // reset them. Doing it before the line break also keeps the background from running on into
    // the next line.
    if (current >= 0) out += "\x1B[0m";
    // The DOS console wraps by itself after column 80.
    if (!(dos && end >= 80)) out += dos ? "\r\n" : "\n";
  }
  return out;
}

// A font's name as a line of text shows it: its control codes as their
// shapes, so that a name holding a line feed or an ESC neither breaks the
// line nor acts on the terminal.
std::string ShownName(std::string_view name) {
  std::string shown;
  for (const char c : name) {
    // Plain char may be signed, and a byte such as 0xE0 would then be negative and pass for a
    // control code in the test below.
    const auto code = static_cast<uint8_t>(c);
    shown += code < 0x20 || code == 0x7F ? Cp437ToUtf8(code) : Cp437TextToUtf8(std::string_view(&c, 1));
  }
  return shown;
}

std::string ReadFontFile(FileSystem& fs, const std::string& name) {
  FileHandle file = fs.OpenRead(name);
  std::string bytes;
  while (auto byte = fs.ReadByte(file)) {
    // Tested before the byte is added: a file of exactly kMostTdfFileBytes is read whole, and one
    // byte more ends the command.
    if (bytes.size() == kMostTdfFileBytes) throw FileErrorEnd("read", name, EFBIG);
    bytes += static_cast<char>(*byte);
  }
  fs.Close(file);
  return bytes;
}

struct Chosen {
  std::optional<TdfFont> font;
  std::string problem;  // the one line when there is no font
};

// A name wins over an index, and without either the font of index 0 is taken. Names are compared
// as UTF-8 without regard to ASCII case, and the first match in the file is used. The refused
// fonts are searched after the usable ones, so that asking for one of them tells why it was
// refused rather than that it is missing.
Chosen ChooseFont(const TdfFile& file, const FontCommand& c) {
  Chosen chosen;
  const int index = c.index.value_or(0);
  for (const TdfFont& font : file.fonts) {
    if (c.name ? AsciiLower(Cp437TextToUtf8(font.name)) == AsciiLower(*c.name) : font.index == index) {
      chosen.font = font;
      return chosen;
    }
  }
  for (const TdfRefusal& refusal : file.refused) {
    if (c.name ? AsciiLower(Cp437TextToUtf8(refusal.name)) == AsciiLower(*c.name) : refusal.index == index) {
      TdfRefusal shown = refusal;
      shown.name = ShownName(refusal.name);
      chosen.problem = TdfRefusalLine(c.fontFile, shown);
      return chosen;
    }
  }
  // Refused fonts count too, since the file does hold them.
  const size_t count = file.fonts.size() + file.refused.size();
  chosen.problem = c.fontFile + " has no font " + (c.name ? "named " + *c.name : std::to_string(index)) +
                   " (it holds " + std::to_string(count) + (count == 1 ? " font)" : " fonts)");
  return chosen;
}

// Counts bytes, which equal columns only for ASCII, and never shortens: a longer string comes back
// as it is.
std::string Padded(std::string s, size_t width) {
  if (s.size() < width) s.resize(width, ' ');
  return s;
}

int Run(const FontCommand& c, std::ostream& out, std::ostream& err, const std::function<std::time_t()>& now) {
  // Matters only when text goes to the screen. A list, a file or an explicit --charset does not
  // depend on the locale, and past this check an absent charset can be taken as UTF-8 below.
  if (!c.output && !c.list && !c.charset && !IsUtf8Codeset(LocaleCodeset())) {
    err << "ansireel: the locale's character set is " << LocaleCodeset()
        << ", not UTF-8: give --charset utf8 for a UTF-8 terminal, --charset cp437 for a code page 437 one\n";
    return kStatusUsage;
  }
  FileSystem fs({}, FileNames::kHost);
  const std::string bytes = ReadFontFile(fs, c.fontFile);
  const TdfResult result = ReadTdf(bytes);
  if (const TdfError* error = std::get_if<TdfError>(&result)) {
    err << "ansireel: " << c.fontFile << ": " << TdfErrorText(*error) << "\n";
    return kStatusDamaged;
  }
  const TdfFile& file = std::get<TdfFile>(result);
  if (c.list) {
    for (const TdfFont& font : file.fonts) out << FontListLine(font) << "\n";
    // Taken by value because the name is replaced with its printable form. Refused fonts go to
    // `err`, so `out` holds nothing but usable ones, and the status is still 0.
    for (TdfRefusal refusal : file.refused) {
      refusal.name = ShownName(refusal.name);
      err << "ansireel: " << TdfRefusalLine(c.fontFile, refusal) << "\n";
    }
    return 0;
  }
  const Chosen chosen = ChooseFont(file, c);
  if (!chosen.font) {
    err << "ansireel: " << chosen.problem << "\n";
    return kStatusDamaged;
  }
  const FontPicture picture = LayOutText(*chosen.font, c);
  // Missing glyphs are a warning, not a fault: the rest of the text is still drawn.
  if (!picture.missing.empty()) {
    err << "ansireel: font " << ShownName(chosen.font->name) << " has no glyph for " << picture.missing
        << " (left out)\n";
  }
  if (!c.output) {
    out << TerminalAnsi(picture, c.charset.value_or(Charset::kUtf8) == Charset::kUtf8);
    return 0;
  }
  std::string ans = DosAnsi(picture);
  if (c.sauce.WantsSauce()) {
    // An empty `now` means the real clock; a caller that passes its own gets a record with a date
    // it controls.
    SauceRecord record = SauceRecordFor(c.sauce, std::nullopt, SauceDateOf(now ? now() : std::time(nullptr)));
    // The size is taken before the end mark and the record are added, so it counts the drawing
    // alone.
    record.file_size = static_cast<uint32_t>(ans.size());
    record.tinfo[1] = static_cast<uint16_t>(picture.rows.size());
    ans += '\x1A';
    ans += SauceBlockOf(record);
  }
  WriteFileWhole(fs, *c.output, ans);
  return 0;
}

}  // namespace

FontPicture LayOutText(const TdfFont& font, const FontCommand& c) {
  FontPicture picture;
  for (const char ch : c.text) {
    const auto u = static_cast<uint8_t>(ch);
    // A blank is never reported, and each missing character is named once however often the text
    // has it.
    if (ch != ' ' && !font.GlyphFor(u) && picture.missing.find(ch) == std::string::npos) picture.missing += ch;
  }
  // The background takes the high four bits: background 1 and foreground 14 give 0x1E.
  const uint8_t pen = static_cast<uint8_t>(c.background << 4 | c.foreground);
  // At least one row a line, so that a font reporting no height still gives a grid with a row for
  // each line.
  const int line_height = std::max(1, font.FullHeight());
  const std::vector<std::string> lines = WrappedLines(font, c.text, c.width);
  picture.rows.assign(lines.size() * static_cast<size_t>(line_height), {});
  for (size_t l = 0; l < lines.size(); ++l) {
    // With a width of 80 and a line of 50, 30 columns are spare: centred text starts at column 15,
    // right-justified at 30. A line that is too wide has 0 to spare and starts at column 0.
    const int spare = std::max(0, c.width - LineWidth(font, lines[l]));
    const int left = c.justify == Justify::kLeft ? 0 : c.justify == Justify::kCenter ? spare / 2 : spare;
    const size_t top = l * static_cast<size_t>(line_height);
    ForEachCellOfLine(font, lines[l], c.outlineStyle, [&](int dc, int dr, const TdfDrawnCell& cell) {
      const int column = left + dc;
      // Cuts what lies past the right edge or below the line's own rows; without the second test a
      // tall glyph would write into the next line or beyond the grid.
      if (column >= c.width || dr >= line_height) return;
      auto& row = picture.rows[top + static_cast<size_t>(dr)];
      // A row grows only as far as its cells need. The places skipped stay empty, and a row no
      // cell reached keeps size 0, which is how the blank rows at the bottom are found and
      // dropped.
      if (row.size() <= static_cast<size_t>(column)) row.resize(static_cast<size_t>(column) + 1);
      row[static_cast<size_t>(column)] = std::pair<uint8_t, uint8_t>{cell.character, cell.pen ? pen : cell.attribute};
    });
  }
  while (!picture.rows.empty() && picture.rows.back().empty()) picture.rows.pop_back();
  return picture;
}

std::string TerminalAnsi(const FontPicture& picture, bool utf8) { return Encode(picture, false, utf8); }
std::string DosAnsi(const FontPicture& picture) { return Encode(picture, true, false); }

// The name column is 14 wide: a name of 5 bytes gets 9 blanks, and one of 13 or more gets a single
// blank, so it never touches the type.
std::string FontListLine(const TdfFont& font) {
  // Padded by its shapes, one a byte of the name, not by its UTF-8 bytes.
  const std::string name = ShownName(font.name) + std::string(14 - std::min<size_t>(font.name.size(), 13), ' ');
  return Padded(std::to_string(font.index), 4) + name + Padded(std::string(TdfFontTypeName(font.type)), 9) + "height " +
         Padded(std::to_string(font.Height()), 4) + "spacing " + Padded(std::to_string(font.spacing), 4) +
         std::to_string(font.GlyphsPresent()) + " glyphs";
}

int RunFontCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const std::function<std::time_t()>& now) {
  std::string problem;
  const std::optional<FontCommand> command = ParseFontCommand(args, &problem);
  // No command means a fault, described in `problem`; a command with `help` set means the help
  // text. Both need the CommandLine for its wording only, so its options go to `unused`.
  if (!command || command->help) {
    FontCommand unused;
    const CommandLine cli = FontCommandLine(unused);
    if (command) {
      out << cli.Help();
      return 0;
    }
    err << cli.Fault(problem) << "\n";
    return kStatusUsage;
  }
  try {
    // ReadFontFile throws when the file is too large, so the call has to stay inside the try for
    // that to become a message and a status.
    return Run(*command, out, err, now);
  } catch (const ProgramEnd& end) {
    err << end.report << "\n";
    return end.status;
  }
}

}  // namespace ansireel
