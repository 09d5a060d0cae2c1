// The clip's options on the render command line: times, marks, and what
// each output kind allows.
#include "app/render_clip_options.h"

#include <gtest/gtest.h>

#include "app/render_options.h"

namespace ansireel {
namespace {

TEST(RenderClipOptions, TimesAreSecondsMinutesOrHours) {
  // After a colon come exactly two digits below 60, while a number alone may be larger, such as
  // 90. A point needs digits on both sides, three at most after it. So 1:02:03.5 is 3600 + 120 +
  // 3.5 seconds, or 3,723,500 ms.
  const std::pair<const char*, std::optional<long long>> cases[] = {
      {"0", 0},          {"12", 12'000},      {"2.5", 2'500},     {"0.125", 125},  {"1:30", 90'000},
      {"1:02:03.5", 3'723'500}, {"90", 90'000}, {"", std::nullopt}, {"1:3", std::nullopt},
      {"1:60", std::nullopt},   {"-1", std::nullopt}, {"2.", std::nullopt}, {".5", std::nullopt},
      {"1.2345", std::nullopt}, {"1:2:3:4", std::nullopt}, {"5s", std::nullopt}, {"86401", std::nullopt},
  };
  for (const auto& [text, ms] : cases) EXPECT_EQ(TimeArgument(text), ms) << text;
}

TEST(RenderClipOptions, ParsedWithTheRenderOptions) {
  const auto parse = [](std::vector<std::string> arguments) { return ParseRenderArguments(arguments); };
  const auto parsed = parse({"a.ans", "-o", "a.mp4", "--duration", "30", "--from", "@120", "--to", "1:00",
                             "--hold", "1.5", "--lossless", "--audio"});
  ASSERT_TRUE(std::holds_alternative<RenderOptions>(parsed));
  const RenderOptions& options = std::get<RenderOptions>(parsed);
  EXPECT_EQ(options.clip.duration_ms, 30'000);
  // The flag in a mark tells its two forms apart: @120 keeps its number as given, while 1:00 is
  // turned into 60,000 ms.
  EXPECT_EQ(options.clip.from, (ReplayMark{true, 120}));
  EXPECT_EQ(options.clip.to, (ReplayMark{false, 60'000}));
  EXPECT_EQ(options.clip.hold_ms, 1'500);
  EXPECT_TRUE(options.clip.lossless && options.clip.audio);
  // A video's defaults: 30 frames a second, every dot 2 x 2.
  EXPECT_EQ(options.fps, 30);
  EXPECT_EQ(options.scale, 2);
  // No check comes first here: std::get throws if the parse gave an error, and that fails the
  // test.
  const auto gif = std::get<RenderOptions>(parse({"a.ans", "-o", "a.gif"}));
  EXPECT_EQ(gif.fps, 25);
  EXPECT_EQ(gif.scale, 1);

  // `--to` with an output kind is the batch form's, not a time.
  for (const char* kind : {"png", "gif", "html", "mp4", "webm"})
    EXPECT_TRUE(std::holds_alternative<RenderUsageError>(parse({"a.ans", "-o", "a.gif", "--to", kind}))) << kind;
  for (const auto& [kind, want] : {std::pair{"webm", PictureKind::kWebm}, std::pair{"html", PictureKind::kHtml}}) {
    const auto batch = parse({"a.ans", "b.ans", "-o", "out/", "--to", kind, "--jobs", "2"});
    // The message is evaluated only when the check fails; on a good parse this std::get would
    // throw.
    ASSERT_TRUE(std::holds_alternative<RenderOptions>(batch)) << std::get<RenderUsageError>(batch).problem;
    EXPECT_EQ(std::get<RenderOptions>(batch).kind, want);
    EXPECT_FALSE(std::get<RenderOptions>(batch).clip.to);
  }
  // Given twice, --to fills two separate settings: the word gif picks the kind and 0:30 sets the
  // clip's end, so neither replaces the other.
  const auto timed = parse({"a.ans", "-o", "out/", "--to", "gif", "--to", "0:30"});
  ASSERT_TRUE(std::holds_alternative<RenderOptions>(timed));
  EXPECT_EQ(std::get<RenderOptions>(timed).kind, PictureKind::kGif);
  EXPECT_EQ(std::get<RenderOptions>(timed).clip.to, (ReplayMark{false, 30'000}));

  // Each row holds one fault: an option its output kind does not take, a value out of range or
  // malformed, two options that exclude each other, or an end before its start.
  const std::vector<std::vector<std::string>> refused = {
      {"a.ans", "-o", "a.png", "--from", "3"},     {"a.ans", "-o", "a.gif", "--audio"},
      {"a.ans", "-o", "a.html", "--hold", "2"},    {"a.ans", "-o", "a.mp4", "--duration", "0"},
      {"a.ans", "-o", "a.mp4", "--duration", "2", "--hold", "2"}, {"a.ans", "-o", "a.mp4", "--from", "@x"},
      {"a.ans", "-o", "a.mp4", "--from", "@9", "--to", "@3"},     {"a.ans", "-o", "a.webm", "--hold", "601"},
      {"a.ans", "-o", "a.gif", "--fps", "51"},     {"a.ans", "-o", "a.mp4", "--fps", "61"},
  };
  // Any usage error passes, so a new row must be valid but for the fault it is there for. It also
  // needs at least four arguments, as the message prints the third and fourth.
  for (const auto& arguments : refused)
    EXPECT_TRUE(std::holds_alternative<RenderUsageError>(parse(arguments))) << arguments[2] << " " << arguments[3];
}

}  // namespace
}  // namespace ansireel
