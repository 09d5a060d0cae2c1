#include "render/html_page.h"

#include <algorithm>
#include <cstdio>

#include "pc/display.h"
#include "render/page_data.h"
#include "render/page_script.h"
#include "replay/modem_speeds.h"
#include "replay/replay_timeline.h"
#include "system/cp437.h"

namespace ansireel {
namespace {

// Bytes played between two progress reports.
constexpr uint64_t kProgressStepBytes = 64 * 1024;

// A font of 512 characters (XBin's) shows its upper half in bright cells.
int PageGlyphCount(const PsfFont& font) { return font.glyph_count == 512 ? 512 : 256; }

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

// Every glyph as its cell draws it (the ninth column included), rows of
// whole bytes, high bit leftmost: 256, or the 512 of a font that has them.
std::string GlyphBits(const PsfFont& font, const RasterStyle& style) {
  const int width = CellWidth(font, style);
  const int row_bytes = (width + 7) / 8;
  IndexedImage cell(width, font.height);
  std::string out;
  for (int code = 0; code < PageGlyphCount(font); ++code) {
    PaintGlyph(cell, 0, 0, code, CellColours{1, 0}, font, style);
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

// The page's length at a pace (thousandths of a bit a second, 0 unpaced),
// by the rule its script paces with: bytes arrive at that rate, a tune
// starts when its byte has come and the bytes after it wait for its end.
class PageLength {
 public:
  explicit PageLength(long long rate) : rate_(rate) {}
  long long ArrivalMs(uint64_t byte) const {
    if (rate_ == 0 || byte < base_bytes_) return base_ms_;
    return base_ms_ + static_cast<long long>(((byte + 1 - base_bytes_) * 10'000'000 + rate_ - 1) / rate_);
  }
  void Tune(uint64_t byte, long long duration_ms) {
    base_ms_ = std::max(base_ms_, ArrivalMs(byte) + duration_ms);
    base_bytes_ = byte + 1;
  }
  long long EndMs(uint64_t total_bytes) const {
    return std::max(base_ms_, total_bytes > 0 ? ArrivalMs(total_bytes - 1) : 0);
  }

 private:
  unsigned long long rate_;
  long long base_ms_ = 0;
  uint64_t base_bytes_ = 0;
};

}  // namespace

void WriteHtmlPage(ReplaySource& source, const PsfFont& font, const PicturePalette& palette,
                   const PageOptions& options, const ByteSink& sink, const RenderProgress& progress) {
  source.set_waiting_reads(true);
  // Unpaced, the tunes still take their time: the page paces the bytes
  // itself, at whatever speed the reader picks.
  ReplayTimeline timeline(source, TimelineOptions{.baud = kUnpaced, .music = options.tunes});
  const std::string title = source.sauce() ? Cp437ToUtf8(source.sauce()->title) : std::string();
  const std::string author = source.sauce() ? Cp437ToUtf8(source.sauce()->author) : std::string();
  const std::string unnamed = options.name.empty() ? "ANSI recording" : options.name;
  const std::string heading = title.empty() ? unnamed : author.empty() ? title : title + " by " + author;
  const int width = kColumns * CellWidth(font, options.style);
  const int height = kRows * font.height;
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
  page += "<script>\nconst RECORDING = {";
  page += "\"title\":" + JsonString(heading);
  page += ",\"columns\":" + std::to_string(kColumns) + ",\"rows\":" + std::to_string(kRows);
  page += ",\"cellWidth\":" + std::to_string(CellWidth(font, options.style));
  page += ",\"cellHeight\":" + std::to_string(font.height);
  page += ",\"ice\":" + std::string(options.style.ice_colours ? "true" : "false");
  page += ",\"blinkHalfMs\":" + std::to_string(kBlinkHalfPeriodMs);
  page += ",\"baud\":" + BaudJson(options);
  page += ",\"speeds\":" + SpeedsJson(options);
  page += ",\"palette\":" + PaletteJson(palette);
  page += ",\"glyphs\":\"" + Base64(GlyphBits(font, options.style)) + "\"";
  page += ",\"glyphCount\":" + std::to_string(PageGlyphCount(font));
  page += ",\"data\":\"";
  sink(page);

  PageData data(sink);
  PageLength length(options.baud * 1000LL + options.baud_thousandths);
  // A part of the replay is a run of its bytes: byte `first` of the file is
  // the part's byte 0, showing the page the bytes before the part left.
  const uint64_t from = options.from_bytes;
  const uint64_t first = from > 0 ? from - 1 : 0;
  const uint64_t to = std::max(options.to_bytes.value_or(UINT64_MAX), from);
  bool too_long = false;
  uint64_t part_bytes = 0;
  while (!timeline.ended()) {
    const long long start_ms = timeline.end_ms();
    const uint64_t before = timeline.bytes_played();
    timeline.AdvanceTo(start_ms, 1);
    const uint64_t byte = timeline.bytes_played() > before ? before : (before > 0 ? before - 1 : 0);
    if (byte >= to) break;
    const std::vector<ToneEvent> tones = timeline.TakeTones();
    if (timeline.bytes_played() % kProgressStepBytes == 0 && progress) progress(timeline.bytes_played());
    if (byte + 1 < from) continue;  // drawn, not shown
    const uint64_t at = byte - first;
    part_bytes = timeline.bytes_played() - first;
    too_long = too_long || length.ArrivalMs(at) > kMostAnimationMs;
    if (!too_long) {
      // Past the hour only the length is wanted, for the refusal.
      const TextScreen& screen = timeline.display().screen;
      data.Page(at, screen.page(), screen.exact());
    }
    if (byte < from) continue;  // a tune that ended before the part is left out
    if (timeline.end_ms() > start_ms || !tones.empty()) {
      std::vector<TuneTone> offsets;
      for (const ToneEvent& tone : tones) offsets.push_back(TuneTone{tone.at_ms - start_ms, tone.frequency_hz});
      length.Tune(at, timeline.end_ms() - start_ms);
      if (!too_long) data.Tune(at, timeline.end_ms() - start_ms, offsets);
    }
  }
  if (from > 0 && part_bytes == 0 && timeline.bytes_played() > 0) {
    // A part that starts past the end: the final page.
    const TextScreen& screen = timeline.display().screen;
    data.Page(0, screen.page(), screen.exact());
    part_bytes = 1;
  }
  const long long length_ms = length.EndMs(part_bytes);
  if (too_long || length_ms > kMostAnimationMs) throw ReplayTooLong{length_ms};
  data.Finish();
  sink("\",\"totalBytes\":" + std::to_string(part_bytes) + "};\n");
  sink(kPageScript);
  sink("</script>\n</body>\n</html>\n");
}

}  // namespace ansireel
