/*
 * Turns the text form of a screen into a ScreenImage. The parser first splits the text into
 * trimmed lines, then walks them once, collecting the picture as code page 437 bytes and the paint
 * as raw key characters. Only after the last line does it join the two into cells, since sizes and
 * keys can be checked only when everything has been read. The index of the current line is shared
 * by the whole parser, and errors take their line number from it. The first error ends the parse
 * with a SourceError.
 */
#include "screen_source.h"

#include <array>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>
#include <vector>

#include "system/cp437.h"

namespace ansireel::screens_tool {

namespace {

// clang-format off
constexpr std::array<std::string_view, 16> kColourNames = {
    "black", "blue", "green", "cyan", "red", "magenta", "brown", "grey",
    "darkgrey", "lightblue", "lightgreen", "lightcyan", "lightred", "lightmagenta", "yellow", "white"};
// clang-format on

class Parser {
 public:
  Parser(const std::string& text, const std::string& file_name) : file_(file_name) {
    std::istringstream in(text);
    std::string line;
    // Trailing blanks and carriage returns go, so the closing bar of a grid row is the last
    // character; blanks inside the bars stay.
    while (std::getline(in, line)) {
      while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
      lines_.push_back(line);
    }
  }

  ScreenImage Parse() {
    std::vector<std::vector<uint8_t>> picture;
    std::vector<std::string> paint;
    std::vector<size_t> picture_lines;
    while (at_ < lines_.size()) {
      const std::string& line = lines_[at_];
      std::istringstream words(line);
      std::string word;
      if (!(words >> word) || word[0] == '#') {
        ++at_;
        continue;
      }
      if (word == "screen") {
        if (!(words >> image_.name)) Fail("screen needs a name");
      } else if (word == "at") {
        if (!(words >> image_.column >> image_.row)) Fail("at needs a column and a row");
        if (image_.column < 1 || image_.column > kColumns || image_.row < 1 || image_.row > kRows) {
          Fail("the top-left cell lies outside the page");
        }
      } else if (word == "key") {
        Key(words);
      } else if (word == "picture") {
        ++at_;
        // Stops at the first line not enclosed in bars, even a blank or comment, and leaves at_ on
        // it. The continue below then skips the shared ++at_, which would lose that line.
        while (at_ < lines_.size() && IsGridLine(lines_[at_])) {
          picture.push_back(PictureRow(GridContent(lines_[at_])));
          picture_lines.push_back(at_);
          ++at_;
        }
        continue;
      } else if (word == "paint") {
        ++at_;
        while (at_ < lines_.size() && IsGridLine(lines_[at_])) {
          paint.push_back(std::string(GridContent(lines_[at_])));
          ++at_;
        }
        continue;
      } else {
        Fail("unknown word \"" + word + "\"");
      }
      ++at_;
    }
    if (image_.name.empty()) Fail("no screen name");
    if (picture.size() != paint.size()) {
      Fail("the picture has " + std::to_string(picture.size()) + " rows and the paint " + std::to_string(paint.size()));
    }
    // A block at row 5 may have 21 rows: 4 + 21 = 25.
    if (image_.row - 1 + static_cast<int>(picture.size()) > kRows) Fail("the picture runs below row 25");
    for (size_t r = 0; r < picture.size(); ++r) {
      // Moves back to the row's own line so that Fail reports it; paint errors also point at the
      // picture row.
      at_ = picture_lines[r];
      if (picture[r].size() != paint[r].size()) {
        Fail("picture row " + std::to_string(r + 1) + " has " + std::to_string(picture[r].size()) +
             " cells and its paint row " + std::to_string(paint[r].size()));
      }
      if (image_.column - 1 + static_cast<int>(picture[r].size()) > kColumns) {
        Fail("picture row " + std::to_string(r + 1) + " runs past column 80");
      }
      std::vector<Cell> cells;
      for (size_t c = 0; c < picture[r].size(); ++c) {
        // Looked up only now, so key lines may stand after the paint that uses them.
        const auto key = keys_.find(paint[r][c]);
        if (key == keys_.end()) {
          Fail(std::string("paint row ") + std::to_string(r + 1) + " uses the unknown key '" + paint[r][c] + "'");
        }
        cells.push_back(Cell{picture[r][c], key->second});
      }
      image_.rows.push_back(std::move(cells));
    }
    return image_;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw SourceError{file_ + ":" + std::to_string(at_ + 1) + ": " + what};
  }

  // The size check keeps a lone bar from counting as both ends; "||" is an empty row.
  static bool IsGridLine(const std::string& line) {
    return line.size() >= 2 && line.front() == '|' && line.back() == '|';
  }
  static std::string_view GridContent(const std::string& line) {
    return std::string_view(line).substr(1, line.size() - 2);
  }

  // Yields one byte per character, so widths are compared in cells although a shape may take
  // several UTF-8 bytes.
  std::vector<uint8_t> PictureRow(std::string_view utf8) const {
    std::vector<uint8_t> codes;
    size_t i = 0;
    while (i < utf8.size()) {
      const char32_t u = DecodeUtf8(utf8, i);
      const auto code = Cp437FromUnicode(u);
      if (!code) Fail("a character with no code page 437 shape, after cell " + std::to_string(codes.size()));
      codes.push_back(*code);
    }
    return codes;
  }

  // limit is exclusive: 8 for backgrounds, 16 for foregrounds. Yellow is 14, so as a background it
  // leaves the loop and ends in Fail.
  int Colour(const std::string& word, int limit) const {
    for (size_t i = 0; i < kColourNames.size(); ++i) {
      if (word == kColourNames[i]) {
        if (static_cast<int>(i) >= limit) break;
        return static_cast<int>(i);
      }
    }
    // Two digits at most, so stoi cannot overflow.
    if (!word.empty() && word.find_first_not_of("0123456789") == std::string::npos && word.size() <= 2) {
      const int n = std::stoi(word);
      if (n < limit) return n;
    }
    Fail("\"" + word + "\" is not a colour here");
  }

  // key X = FOREGROUND on BACKGROUND [blink]
  void Key(std::istringstream& words) {
    std::string key, equals, foreground, on, background, blink;
    if (!(words >> key >> equals >> foreground >> on >> background) || key.size() != 1 || equals != "=" || on != "on") {
      Fail("a key reads: key X = FOREGROUND on BACKGROUND [blink]");
    }
    if (key[0] == '|' || key[0] < '!' || key[0] > '~') Fail("a key is one printable character other than |");
    // Background goes in the high four bits: yellow on brown is 6 << 4 | 14 = 0x6E. A background
    // below 8 leaves the top bit clear.
    uint8_t attribute = static_cast<uint8_t>(Colour(background, 8) << 4 | Colour(foreground, 16));
    if (words >> blink) {
      if (blink != "blink") Fail("\"" + blink + "\" after the colours; only blink may stand there");
      attribute |= kBlinkBit;
    }
    // emplace keeps the first entry and reports the clash.
    if (!keys_.emplace(key[0], attribute).second) Fail("the key '" + key + "' is given twice");
  }

  std::string file_;
  std::vector<std::string> lines_;
  size_t at_ = 0;
  ScreenImage image_;
  std::map<char, uint8_t> keys_;
};

}  // namespace

ScreenImage ParseScreenSource(const std::string& text, const std::string& file_name) {
  return Parser(text, file_name).Parse();
}

ScreenImage ReadScreenSource(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SourceError{path + ": cannot be read"};
  std::ostringstream text;
  text << in.rdbuf();
  return ParseScreenSource(text.str(), path);
}

}  // namespace ansireel::screens_tool
