// ansireel_screens: crunches the built-in screens for the program.
//
//   ansireel_screens generate OUT.cc SOURCE.screen...
//       every palette (built from its rules) and every source, crunched,
//       checked by decoding, and written as the C++ that defines them
//   ansireel_screens show NAME SOURCE.screen...
//       the screen NAME on the terminal, in colour, over a grey dotted page
//   ansireel_screens page NAME OUT.dump SOURCE.screen...
//       the 4000 bytes of a page holding the screen NAME over a blank page
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "crunch.h"
#include "font_menus.h"
#include "palettes.h"
#include "pc/colour_order.h"
#include "screen_source.h"
#include "screens/crunched.h"
#include "system/cp437.h"

namespace ansireel::screens_tool {
namespace {

// The bytes alone do not say where they start or what they are called, so the image stays with
// them for writing and decoding.
struct Crunched {
  ScreenImage image;
  std::vector<uint8_t> bytes;
};

// Built-in screens come first, then the sources in the order given. Each source is compared with
// everything before it, because the names become C++ identifiers in the generated code and must
// not repeat.
std::vector<ScreenImage> AllScreens(const std::vector<std::string>& sources) {
  std::vector<ScreenImage> screens = {AllColoursPalette(), SolidColoursPalette(), FontsMenu(), OverlayFontsMenu()};
  for (int i = 0; i < kDitheredPalettes; ++i) screens.push_back(DitheredPalette(i));
  for (const std::string& path : sources) {
    ScreenImage image = ReadScreenSource(path);
    for (const ScreenImage& other : screens) {
      if (other.name == image.name) throw SourceError{path + ": a second screen named " + image.name};
    }
    screens.push_back(std::move(image));
  }
  return screens;
}

// Both generating and showing get their bytes here, so a screen that does not decode to its image
// stops the run with an exception.
Crunched CrunchChecked(const ScreenImage& image) {
  Crunched out{image, Crunch(image)};
  const std::string fault = CheckCrunched(image, out.bytes);
  if (!fault.empty()) throw SourceError{image.name + ": " + fault};
  return out;
}

void WriteArray(std::ostream& out, const std::string& name, const std::vector<uint8_t>& bytes) {
  out << "constexpr uint8_t k" << name << "[" << bytes.size() << "] = {";
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i % 16 == 0) out << "\n   ";
    // One entry is six characters and the ending null, which fits in the eight.
    char hex[8];
    std::snprintf(hex, sizeof hex, " 0x%02X,", bytes[i]);
    out << hex;
  }
  out << "\n};\n";
}

int Generate(const std::string& out_path, const std::vector<std::string>& sources) {
  std::vector<Crunched> screens;
  for (const ScreenImage& image : AllScreens(sources)) screens.push_back(CrunchChecked(image));
  // The file is opened only after every screen has been crunched and checked, so a bad source
  // leaves an earlier output as it was.
  std::ofstream out(out_path, std::ios::binary);
  out << "// Made by ansireel_screens from the palette rules and the screen sources in\n"
         "// screens/: edit those, not this file.\n"
         "#include <cstdint>\n\n#include \"screens/screens.h\"\n\nnamespace ansireel {\n\nnamespace {\n\n";
  for (const Crunched& s : screens) {
    out << "// " << s.image.name << ": from column " << s.image.column << ", row " << s.image.row << "\n";
    WriteArray(out, s.image.name, s.bytes);
    out << "\n";
  }
  out << "}  // namespace\n\n";
  std::string dithered;
  for (const Crunched& s : screens) {
    const std::string& name = s.image.name;
    // These screens get no function of their own but become entries of one table. Its order is the
    // order of AllScreens, which is what makes the index passed to DitheredPaletteScreen pick the
    // right palette.
    if (name.rfind("DitheredPaletteScreen", 0) == 0) {
      dithered += "      CrunchedScreen{k" + name + "},\n";
      continue;
    }
    out << "CrunchedScreen " << name << "() { return {k" << name << "}; }\n";
  }
  out << "\nCrunchedScreen DitheredPaletteScreen(int index) {\n"
         "  static constexpr CrunchedScreen kScreens[kDitheredPaletteCount] = {\n"
      << dithered
      << "  };\n"
         "  if (index < 0 || index >= kDitheredPaletteCount) return {};\n"
         "  return kScreens[index];\n}\n\n}  // namespace ansireel\n";
  // Closing first flushes what is still buffered, so the test below sees late write errors too. A
  // failed open also shows up here, since writing to a failed stream does nothing.
  out.close();
  if (!out) throw SourceError{out_path + ": cannot be written"};
  return 0;
}

// Only the named screen is crunched, but all sources are read first, so a repeated name among them
// fails this lookup as well.
Crunched Find(const std::string& name, const std::vector<std::string>& sources) {
  for (const ScreenImage& image : AllScreens(sources)) {
    if (image.name == name) return CrunchChecked(image);
  }
  throw SourceError{"no screen named " + name};
}

// The background is laid first because the decoder paints only the screen's own cells; the rest of
// the page keeps the background.
TextScreen PageOf(const Crunched& s, Cell background) {
  TextScreen page;
  for (int i = 0; i < kCellCount; ++i) page.PutCell(i, background.character, background.attribute);
  ShowCrunchedScreen(page, s.bytes, s.image.StartOffset(), static_cast<int>(s.bytes.size()));
  return page;
}

int Show(const std::string& name, const std::vector<std::string>& sources) {
  const Crunched s = Find(name, sources);
  const TextScreen page = PageOf(s, Cell{0xFA, 0x08});
  std::string out;
  for (int row = 1; row <= kRows; ++row) {
    // No attribute equals -1, so each row begins with its own colour sequence; it must, as the row
    // before ended with a reset.
    int shown = -1;  // the attribute the terminal has
    for (int column = 1; column <= kColumns; ++column) {
      const Cell cell = page.GetCell(CellIndexOf(column, row));
      if (cell.attribute != shown) {
        const int fg = cell.attribute & 7;
        const int bg = (cell.attribute >> 4) & 7;
        // The leading 0 clears bold and blink, which are otherwise only ever added. Attribute 0x1E
        // (yellow on blue) gives 0;1;33;44: bit 3 becomes bold, and the PC colours 6 and 1 become
        // 3 and 4 in ANSI order.
        out += "\x1B[0;" + std::string(cell.attribute & 8 ? "1;" : "") + (cell.attribute & 0x80 ? "5;" : "") +
               std::to_string(30 + ColourOrderMap(fg)) + ";" + std::to_string(40 + ColourOrderMap(bg)) + "m";
        shown = cell.attribute;
      }
      out += Cp437ToUtf8(cell.character == 0 ? uint8_t{' '} : cell.character);
    }
    out += "\x1B[0m\n";
  }
  std::cout << out << s.image.name << ": " << s.bytes.size() << " bytes\n";
  return 0;
}

int Page(const std::string& name, const std::string& out_path, const std::vector<std::string>& sources) {
  const TextScreen page = PageOf(Find(name, sources), Cell{' ', 0x07});
  // Binary mode matters because a cell byte may be 0x0A, which text mode would expand on some
  // platforms.
  std::ofstream out(out_path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(page.page().data()), static_cast<std::streamsize>(page.page().size()));
  return out ? 0 : 1;
}

int Usage() {
  std::cerr << "usage: ansireel_screens generate OUT.cc SOURCE...\n"
               "       ansireel_screens show NAME SOURCE...\n"
               "       ansireel_screens page NAME OUT.dump SOURCE...\n";
  // Status 2 marks a wrong command line, apart from the 1 of a failed run.
  return 2;
}

// The size checks come first so that the iterators past the fixed arguments are valid. The source
// list may be empty; the palettes and font menus are still there to work on.
int Main(const std::vector<std::string>& args) {
  if (args.size() >= 2 && args[0] == "generate") return Generate(args[1], {args.begin() + 2, args.end()});
  if (args.size() >= 2 && args[0] == "show") return Show(args[1], {args.begin() + 2, args.end()});
  if (args.size() >= 3 && args[0] == "page") return Page(args[1], args[2], {args.begin() + 3, args.end()});
  return Usage();
}

}  // namespace
}  // namespace ansireel::screens_tool

int main(int argc, char** argv) {
  try {
    return ansireel::screens_tool::Main(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const ansireel::screens_tool::SourceError& error) {
    std::cerr << "ansireel_screens: " << error.message << "\n";
    return 1;
  }
}
