#include "app/render_clip_options.h"

#include <array>
#include <cctype>

#include "app/number_argument.h"

namespace ansireel {
namespace {

// The output kinds `--to` names in the batch form, which are not times.
constexpr std::array<const char*, 5> kOutputKinds = {"png", "gif", "html", "mp4", "webm"};

std::optional<ReplayMark> MarkArgument(const std::string& text) {
  if (!text.empty() && text[0] == '@') {
    const std::optional<long long> byte = NumberArgument(text.substr(1), 0, 1LL << 50);
    if (!byte || text.size() < 2 || !std::isdigit(static_cast<unsigned char>(text[1]))) return std::nullopt;
    return ReplayMark{true, *byte};
  }
  const std::optional<long long> ms = TimeArgument(text);
  if (!ms) return std::nullopt;
  return ReplayMark{false, *ms};
}

}  // namespace

std::optional<long long> TimeArgument(const std::string& text) {
  // [[H:]M:]S[.fraction]: fields of digits, those after the first below 60.
  const size_t dot = text.find('.');
  const std::string whole = text.substr(0, dot);
  long long seconds = 0;
  size_t start = 0;
  for (int field = 0;; ++field) {
    const size_t colon = whole.find(':', start);
    const std::string digits = whole.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    const std::optional<long long> n = NumberArgument(digits, 0, field == 0 ? kMostClipMs / 1000 : 59);
    if (!n || field > 2 || !std::isdigit(static_cast<unsigned char>(digits[0]))) return std::nullopt;
    if (field > 0 && digits.size() != 2) return std::nullopt;
    seconds = seconds * 60 + *n;
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  long long ms = seconds * 1000;
  if (dot != std::string::npos) {
    const std::string fraction = text.substr(dot + 1);
    if (fraction.empty() || fraction.size() > 3) return std::nullopt;
    long long scale = 100;
    for (const char c : fraction) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
      ms += (c - '0') * scale;
      scale /= 10;
    }
  }
  if (ms > kMostClipMs) return std::nullopt;
  return ms;
}

ClipArgument TakeClipArgument(const std::vector<std::string>& arguments, size_t& i, ClipArguments& into) {
  const std::string& arg = arguments[i];
  const std::string* value = i + 1 < arguments.size() ? &arguments[i + 1] : nullptr;
  const auto with_value = [&](auto parse, auto& field, const char* problem) {
    const auto parsed = value ? parse(*value) : std::nullopt;
    if (!parsed) return ClipArgument{true, problem};
    field = *parsed;
    ++i;
    return ClipArgument{true, {}};
  };
  if (arg == "--duration")
    return with_value(
        [](const std::string& text) {
          const std::optional<long long> ms = TimeArgument(text);
          return ms && *ms > 0 ? ms : std::nullopt;
        },
        into.duration_ms, "--duration needs a length, seconds (30, 12.5) or minutes and seconds (1:30)");
  if (arg == "--hold")
    return with_value(
        [](const std::string& text) {
          const std::optional<long long> ms = TimeArgument(text);
          return ms && *ms <= kMostHoldMs ? ms : std::nullopt;
        },
        into.hold_ms, "--hold needs 0 to 600 seconds");
  if (arg == "--from") return with_value(MarkArgument, into.from, "--from needs a time (12.5, 1:30) or @BYTE");
  if (arg == "--to") {
    for (const char* kind : kOutputKinds)
      if (value && *value == kind) return ClipArgument{};
    return with_value(MarkArgument, into.to, "--to needs a time (12.5, 1:30) or @BYTE");
  }
  bool* flag = arg == "--lossless" ? &into.lossless : arg == "--audio" ? &into.audio
               : arg == "--no-sound"                                    ? &into.no_sound
                                                                        : nullptr;
  if (!flag) return ClipArgument{};
  *flag = true;
  return ClipArgument{true, {}};
}

std::string CheckClipArguments(const ClipArguments& clip, bool animated, bool video, bool page) {
  if (!animated && (clip.duration_ms || clip.hold_ms || clip.from || clip.to || clip.no_sound))
    return "--duration, --from, --to, --hold and --no-sound are for GIF, HTML, MP4 and WebM outputs";
  if (!video && (clip.lossless || clip.audio)) return "--lossless and --audio are for MP4 and WebM videos";
  if (page && clip.hold_ms) return "--hold is for GIF and video outputs; the page stays at its end";
  if (clip.duration_ms && clip.hold_ms && *clip.duration_ms <= *clip.hold_ms)
    return "--duration must be longer than --hold";
  if (clip.from && clip.to && clip.from->at_byte == clip.to->at_byte && clip.to->value < clip.from->value)
    return "--to comes before --from";
  return {};
}

}  // namespace ansireel
