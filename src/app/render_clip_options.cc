/*
 * Turns the texts of the clip options into milliseconds or byte marks and judges them together.
 * The handlers that AddClipOptions registers parse one value each, through TimeArgument or
 * MarkArgument, and return false for a value they refuse. They write through a reference, so the
 * ClipArguments must outlive the command line's parsing. CheckClipArguments compares fields with
 * each other and with the output's kind, so it belongs after every option has been taken.
 */
#include "app/render_clip_options.h"

#include <cctype>

#include "app/number_argument.h"

namespace ansireel {
namespace {

std::optional<ReplayMark> MarkArgument(const std::string& text) {
  if (!text.empty() && text[0] == '@') {
    const std::optional<long long> byte = NumberArgument(text.substr(1), 0, 1LL << 50);
    // A digit must follow the @ directly, whatever else NumberArgument may accept: "@4096" gives
    // byte 4096, while a bare "@" is refused.
    if (!byte || text.size() < 2 || !std::isdigit(static_cast<unsigned char>(text[1]))) return std::nullopt;
    return ReplayMark{true, *byte};
  }
  const std::optional<long long> ms = TimeArgument(text);
  if (!ms) return std::nullopt;
  return ReplayMark{false, *ms};
}

}  // namespace

// Each further field multiplies the sum so far by 60: "1:02:03.5" goes 1, 62, 3723 seconds, then
// 3723500 ms. Gives nullopt for malformed text or a time over kMostClipMs.
std::optional<long long> TimeArgument(const std::string& text) {
  // [[H:]M:]S[.fraction]: fields of digits, those after the first below 60.
  const size_t dot = text.find('.');
  const std::string whole = text.substr(0, dot);
  long long seconds = 0;
  size_t start = 0;
  for (int field = 0;; ++field) {
    const size_t colon = whole.find(':', start);
    const std::string digits = whole.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    // Only the first field may pass 59, so "90:00" is ninety minutes. Its cap also keeps the
    // multiplications far from overflow.
    const std::optional<long long> n = NumberArgument(digits, 0, field == 0 ? kMostClipMs / 1000 : 59);
    if (!n || field > 2 || !std::isdigit(static_cast<unsigned char>(digits[0]))) return std::nullopt;
    // Later fields need both digits: "1:05" is taken, "1:5" is not.
    if (field > 0 && digits.size() != 2) return std::nullopt;
    seconds = seconds * 60 + *n;
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  long long ms = seconds * 1000;
  if (dot != std::string::npos) {
    const std::string fraction = text.substr(dot + 1);
    if (fraction.empty() || fraction.size() > 3) return std::nullopt;
    // The first decimal counts 100 ms, the next 10, the third 1, so ".05" adds 50 ms.
    long long scale = 100;
    for (const char c : fraction) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
      ms += (c - '0') * scale;
      scale /= 10;
    }
  }
  // The fields are capped one by one, so only the finished sum can show a time past the limit,
  // such as "86400.001".
  if (ms > kMostClipMs) return std::nullopt;
  return ms;
}

void AddClipOptions(CommandLine& cli, ClipArguments& into, std::function<bool(const std::string&)> take_kind) {
  cli.Add({.name = "--duration",
           .values = "S",
           .help = "GIF, page, video: the whole output lasts S seconds (30, 12.5, 1:30), its hold included",
           .fallback = "the replay's",
           .take =
               [&into](const std::vector<std::string>& v) {
                 const std::optional<long long> ms = TimeArgument(v[0]);
                 if (!ms || *ms <= 0) return false;
                 into.duration_ms = ms;
                 return true;
               },
           .problem = "--duration needs a length, seconds (30, 12.5) or minutes and seconds (1:30)"});
  cli.Add({.name = "--from",
           .values = "T",
           .help = "GIF, page, video: the part shown starts at T, a time (12.5, 1:30) or @BYTE",
           .fallback = "the start",
           .take =
               [&into](const std::vector<std::string>& v) {
                 into.from = MarkArgument(v[0]);
                 return into.from.has_value();
               },
           .problem = "--from needs a time (12.5, 1:30) or @BYTE"});
  cli.Add({.name = "--to",
           .values = "KIND|T",
           .help = "with -o DIR/ the outputs' kind: png (the default), gif, html, mp4, webm; else where the part "
                   "shown ends",
           .take =
               [&into, take_kind = std::move(take_kind)](const std::vector<std::string>& v) {
                 // The kind is tried first; when it is taken, `to` stays unset, so an output kind
                 // never counts as a clip's end in CheckClipArguments.
                 if (take_kind(v[0])) return true;
                 into.to = MarkArgument(v[0]);
                 return into.to.has_value();
               },
           .problem = "--to needs png, gif, html, mp4 or webm, or a time (12.5, 1:30) or @BYTE"});
  cli.Add({.name = "--hold",
           .values = "S",
           .help = "GIF and video: the last picture shown S seconds, 0 to 600",
           .fallback = "GIF 5, video 3",
           .take =
               [&into](const std::vector<std::string>& v) {
                 const std::optional<long long> ms = TimeArgument(v[0]);
                 // Zero is allowed here, unlike for --duration.
                 if (!ms || *ms > kMostHoldMs) return false;
                 into.hold_ms = ms;
                 return true;
               },
           .problem = "--hold needs 0 to 600 seconds"});
  cli.Add({.name = "--lossless", .help = "video: every colour kept (yuv444p, the codec's lossless mode)",
           .take = Set(into.lossless)});
  cli.Add({.name = "--audio", .help = "video: a sound track even without tunes (silence)", .take = Set(into.audio)});
  cli.Add({.name = "--no-sound",
           .help = "GIF, page, video: the tunes left out, nothing waits for them",
           .take = Set(into.no_sound)});
}

std::string CheckClipArguments(const ClipArguments& clip, bool animated, bool video, bool page) {
  if (!animated && (clip.duration_ms || clip.hold_ms || clip.from || clip.to || clip.no_sound))
    return "--duration, --from, --to, --hold and --no-sound are for GIF, HTML, MP4 and WebM outputs";
  if (!video && (clip.lossless || clip.audio)) return "--lossless and --audio are for MP4 and WebM videos";
  if (page && clip.hold_ms) return "--hold is for GIF and video outputs; the page stays at its end";
  // The duration includes the hold, so equal values would leave no time for the replay itself. A
  // default hold is not compared here.
  if (clip.duration_ms && clip.hold_ms && *clip.duration_ms <= *clip.hold_ms)
    return "--duration must be longer than --hold";
  // Only marks of one sort are compared, two times or two bytes; a byte against a time passes, and
  // so do equal marks.
  if (clip.from && clip.to && clip.from->at_byte == clip.to->at_byte && clip.to->value < clip.from->value)
    return "--to comes before --from";
  return {};
}

}  // namespace ansireel
