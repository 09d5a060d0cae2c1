#include "render/html_page.h"

#include <cstdio>

#include "platform/cp437.h"
#include "platform/display.h"
#include "render/page_script.h"
#include "replay/modem_speeds.h"

namespace ansireel {
namespace {

std::string Base64(const std::string& bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t v = static_cast<uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<uint8_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) v |= static_cast<uint8_t>(bytes[i + 2]);
    out += kDigits[v >> 18 & 63];
    out += kDigits[v >> 12 & 63];
    out += i + 1 < bytes.size() ? kDigits[v >> 6 & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[v & 63] : '=';
  }
  return out;
}

void Varint(std::string& out, uint64_t value) {
  while (value >= 0x80) {
    out += static_cast<char>((value & 0x7F) | 0x80);
    value >>= 7;
  }
  out += static_cast<char>(value);
}

// Every glyph as its cell draws it (the ninth column included), rows of
// whole bytes, high bit leftmost.
std::string GlyphBits(const PsfFont& font, const RasterStyle& style) {
  const int width = CellWidth(font, style);
  const int row_bytes = (width + 7) / 8;
  IndexedImage cell(width, font.height);
  std::string out;
  for (int code = 0; code < 256; ++code) {
    PaintCell(cell, 0, 0, Cell{static_cast<uint8_t>(code), 0x01}, font, style);
    for (int y = 0; y < font.height; ++y)
      for (int b = 0; b < row_bytes; ++b) {
        uint8_t bits = 0;
        for (int x = 8 * b; x < 8 * b + 8 && x < width; ++x)
          if (cell.At(x, y) == 1) bits |= static_cast<uint8_t>(0x80 >> (x % 8));
        out += static_cast<char>(bits);
      }
  }
  return out;
}

// Each change: the byte's distance from the one before, the cell count,
// then index (two bytes, little-endian), character and attribute a cell.
std::string ChangeBytes(const PageRecording& recording) {
  std::string out;
  uint64_t previous = 0;
  for (const PageChange& change : recording.changes) {
    Varint(out, change.byte - previous);
    previous = change.byte;
    Varint(out, change.cells.size());
    for (const PageCell& c : change.cells) {
      out += static_cast<char>(c.index & 0xFF);
      out += static_cast<char>(c.index >> 8);
      out += static_cast<char>(c.cell.character);
      out += static_cast<char>(c.cell.attribute);
    }
  }
  return out;
}

// Text for a JSON string inside a <script>: no "</script>" can end it.
std::string JsonString(const std::string& utf8) {
  std::string out = "\"";
  for (unsigned char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == '<' || c == '>' || c == '&') {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string HtmlText(const std::string& utf8) {
  std::string out;
  for (char c : utf8) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string TunesJson(const PageRecording& recording) {
  std::string out = "[";
  for (const PageTune& tune : recording.tunes) {
    if (out.size() > 1) out += ',';
    out += "[" + std::to_string(tune.byte) + "," + std::to_string(tune.duration_ms) + ",[";
    for (size_t i = 0; i < tune.tones.size(); ++i) {
      if (i > 0) out += ',';
      out += std::to_string(tune.tones[i].offset_ms) + "," + std::to_string(tune.tones[i].frequency_hz);
    }
    out += "]]";
  }
  return out + "]";
}

std::string PaletteJson(const PicturePalette& palette) {
  std::string out = "[";
  for (size_t i = 0; i < palette.size(); ++i) {
    if (i > 0) out += ',';
    out += std::to_string(palette[i].r) + "," + std::to_string(palette[i].g) + "," + std::to_string(palette[i].b);
  }
  return out + "]";
}

// The starting speed, which a page paced to a length has to the thousandth.
std::string BaudJson(const PageOptions& options) {
  std::string text = std::to_string(options.baud);
  if (options.baud_thousandths == 0) return text;
  const std::string fraction = std::to_string(1000 + options.baud_thousandths % 1000);
  return text + "." + fraction.substr(1);
}

std::string SpeedsJson(const PageOptions& options) {
  std::string out = "[";
  bool listed = false;
  for (int speed : kModemSpeeds) {
    listed = listed || (speed == options.baud && options.baud_thousandths == 0);
    if (out.size() > 1) out += ',';
    out += std::to_string(speed);
  }
  if (!listed) out += "," + BaudJson(options);
  return out + "]";
}

}  // namespace

std::string WriteHtmlPage(const PageRecording& recording, const PsfFont& font, const PicturePalette& palette,
                          const PageOptions& options) {
  const std::string title = Cp437ToUtf8(recording.title);
  const std::string author = Cp437ToUtf8(recording.author);
  const std::string unnamed = options.name.empty() ? "ANSI recording" : options.name;
  const std::string heading = title.empty() ? unnamed : author.empty() ? title : title + " by " + author;
  const int width = kColumns * CellWidth(font, options.style);
  const int height = kRows * font.height;
  std::string data = "{";
  data += "\"title\":" + JsonString(heading);
  data += ",\"columns\":" + std::to_string(kColumns) + ",\"rows\":" + std::to_string(kRows);
  data += ",\"cellWidth\":" + std::to_string(CellWidth(font, options.style));
  data += ",\"cellHeight\":" + std::to_string(font.height);
  data += ",\"ice\":" + std::string(options.style.ice_colours ? "true" : "false");
  data += ",\"blinkHalfMs\":" + std::to_string(kBlinkHalfPeriodMs);
  data += ",\"baud\":" + BaudJson(options);
  data += ",\"speeds\":" + SpeedsJson(options);
  data += ",\"palette\":" + PaletteJson(palette);
  data += ",\"glyphs\":\"" + Base64(GlyphBits(font, options.style)) + "\"";
  data += ",\"totalBytes\":" + std::to_string(recording.total_bytes);
  data += ",\"changes\":\"" + Base64(ChangeBytes(recording)) + "\"";
  data += ",\"tunes\":" + TunesJson(recording);
  data += "}";

  std::string page;
  page += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  page += "<meta name=\"generator\" content=\"ansireel\">\n";
  page += "<title>" + HtmlText(heading) + "</title>\n<style>\n";
  page += kPageStyle;
  page += "</style>\n</head>\n<body>\n";
  page += "<canvas id=\"screen\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
          "\" style=\"width:" + std::to_string(width * options.scale) +
          "px;height:" + std::to_string(height * options.scale) + "px\"></canvas>\n";
  page += kPageControls;
  page += "<script>\nconst RECORDING = " + data + ";\n";
  page += kPageScript;
  page += "</script>\n</body>\n</html>\n";
  return page;
}

}  // namespace ansireel
