/*
 * Builds the texts that describe the playing file, as plain functions that keep no state. The
 * progress row is in code page 437, where one byte is one cell, so string sizes serve as column
 * counts; the window title is UTF-8. The row is fitted in a fixed order: speed and times first,
 * then the name and SAUCE texts in what room remains, and last the bar, which fills the rest.
 */
#include "app/play_progress.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "pc/text_screen.h"
#include "system/cp437.h"
#include "system/printable_text.h"

namespace ansireel {

namespace {

constexpr uint8_t kBarFull = 0xDB;   // █
constexpr uint8_t kBarEmpty = 0xB0;  // ░
// This much is held back before the texts are fitted; the bar grows beyond it when they are short.
constexpr size_t kShortestBar = 10;
// Code page 437 has no ellipsis of its own.
constexpr char kEllipsis[] = "...";

std::string TwoDigits(long long n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

// Only the length and the digits are checked, not the calendar: 00000000 becomes 0000-00-00.
std::string DateText(const std::string& date) {
  const bool digits =
      date.size() == 8 && std::all_of(date.begin(), date.end(), [](char c) { return c >= '0' && c <= '9'; });
  return digits ? date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2) : date;
}

// "art/a.ans" gives "a.ans". A path that ends in a slash comes back whole, so the name is not
// empty.
std::string FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos || slash + 1 == path.size() ? path : path.substr(slash + 1);
}

// Part seconds are dropped and negative times count as 0: 65999 gives "1:05", 3600000 gives
// "1:00:00".
std::string ClockText(long long ms) {
  const long long seconds = std::max(0LL, ms) / 1000;
  const long long hours = seconds / 3600;
  const long long minutes = seconds / 60 % 60;
  if (hours > 0) return std::to_string(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds % 60);
  return std::to_string(minutes) + ":" + TwoDigits(seconds % 60);
}

std::string ProgressRow(const PlayProgress& p) {
  std::string state = p.paused ? "paused" : p.baud == 0 ? "unpaced" : std::to_string(p.baud) + " bps";
  state += "  " + ClockText(p.elapsed_ms) + " / " + (p.total_ms ? ClockText(*p.total_ms) : "-:--") + " ";
  // The bar keeps its room; the name and title give way: first the date,
  // the group and the author, then the title is cut with an ellipsis
  // inside its quotes, then the name.
  const size_t room = kColumns - std::min<size_t>(kColumns, state.size() + kShortestBar + 2);
  const std::string name = Utf8ToCp437(p.name);
  std::string title = p.sauce ? p.sauce->title : std::string();
  std::vector<std::string> more;
  if (p.sauce && !p.sauce->author.empty()) more.push_back(" by " + p.sauce->author);
  if (p.sauce && !p.sauce->group.empty()) more.push_back(" / " + p.sauce->group);
  if (p.sauce && !p.sauce->date.empty()) more.push_back(" " + DateText(p.sauce->date));
  const auto about_of = [&] {
    std::string about = name;
    if (!title.empty()) about += " \"" + title + "\"";
    for (const std::string& m : more) about += m;
    return about;
  };
  while (!more.empty() && about_of().size() > room) more.pop_back();
  if (about_of().size() > room && !title.empty()) {
    const size_t over = about_of().size() - room;
    // The ellipsis needs 3 cells too, so `over` + 3 characters go: a title of 20 that is 5 over
    // keeps 12 and ends at 15. One of 8 or fewer would have nothing left before the dots and is
    // dropped, quotes included.
    title = over + std::size(kEllipsis) - 1 < title.size() ? title.substr(0, title.size() - over - 3) + kEllipsis : "";
  }
  std::string about = about_of();
  // Still too long here means the name alone does not fit. With 3 cells or fewer there is no place
  // for the ellipsis.
  if (about.size() > room) about = room > 3 ? about.substr(0, room - 3) + kEllipsis : about.substr(0, room);
  std::string row = about + "  " + state;
  const size_t bar = kColumns - std::min<size_t>(kColumns, row.size());
  // Rounds to the nearest cell: 0.42 of 16 cells is 6.72, so 7 are full. The clamp keeps `full`
  // within `bar`, or the subtraction below would wrap.
  const auto full = static_cast<size_t>(std::clamp(p.done, 0.0, 1.0) * static_cast<double>(bar) + 0.5);
  row += std::string(full, static_cast<char>(kBarFull)) + std::string(bar - full, static_cast<char>(kBarEmpty));
  return row;
}

// `sauce` may be null; then, or with an empty SAUCE title, the middle part is left out.
std::string WindowTitle(const std::string& name, const SauceRecord* sauce) {
  // A file name is outside text: its controls are shown, not sent.
  std::string title = PrintableText(name);
  if (sauce && !sauce->title.empty()) title += " - " + Cp437ToUtf8(sauce->title);
  return title + " - ansireel";
}

}  // namespace ansireel
