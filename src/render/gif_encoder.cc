#include "render/gif_encoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <unordered_map>
#include <vector>

namespace ansireel {
namespace {

constexpr int kColours = 16;
constexpr int kMostColours = 256;
constexpr int kNoTransparency = -1;

int ToSink(GifFileType* gif, const GifByteType* data, int length) {
  (*static_cast<ByteSink*>(gif->UserData))(std::string_view(reinterpret_cast<const char*>(data), length));
  return length;
}

struct Rectangle {
  int left = 0, top = 0, width = 0, height = 0;
  bool empty() const { return width == 0; }
};

// The smallest rectangle holding every pixel that differs; empty when none.
Rectangle ChangedRectangle(const IndexedImage& before, const IndexedImage& after) {
  int top = after.height, bottom = -1, left = after.width, right = -1;
  for (int y = 0; y < after.height; ++y) {
    const uint8_t* a = &before.pixels[static_cast<size_t>(y) * after.width];
    const uint8_t* b = &after.pixels[static_cast<size_t>(y) * after.width];
    if (std::memcmp(a, b, after.width) == 0) continue;
    top = std::min(top, y);
    bottom = y;
    int x = 0;
    while (a[x] == b[x]) ++x;
    left = std::min(left, x);
    x = after.width - 1;
    while (a[x] == b[x]) --x;
    right = std::max(right, x);
  }
  if (bottom < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

struct GifAnimation::Writer {
  std::string bytes;  // where a string animation gathers
  ByteSink sink;
  GifFileType* gif = nullptr;
  ColorMapObject* colour_map = nullptr;
  // The animation's colours: the sixteen of the global map, then each
  // exact colour as it first comes.
  std::vector<Rgb> table;
  std::unordered_map<uint32_t, uint8_t> indexes;
};

// A frame made but not yet written: its rectangle's pixels as they go into
// the file, and its delay so far.
struct GifAnimation::Pending {
  Rectangle rectangle;
  std::vector<GifPixelType> pixels;
  int transparent = kNoTransparency;
  int delay_cs = 0;
  std::vector<GifColorType> local;  // the frame's own colour map, if any
};

GifAnimation::GifAnimation(int width, int height, const PicturePalette& palette, const std::string& comment)
    : GifAnimation(width, height, palette, comment, nullptr) {}

GifAnimation::GifAnimation(int width, int height, const PicturePalette& palette, const std::string& comment,
                           ByteSink sink)
    : writer_(std::make_unique<Writer>()), shown_(width, height, 0) {
  writer_->sink = sink ? std::move(sink) : StringSink(writer_->bytes);
  int error = 0;
  writer_->gif = EGifOpen(&writer_->sink, ToSink, &error);
  if (!writer_->gif) throw std::bad_alloc();
  EGifSetGifVersion(writer_->gif, true);
  GifColorType colours[kColours] = {};
  for (size_t i = 0; i < palette.size(); ++i) {
    colours[i] = {palette[i].r, palette[i].g, palette[i].b};
    writer_->table.push_back(palette[i]);
    writer_->indexes.emplace(static_cast<uint32_t>(palette[i].r) << 16 | palette[i].g << 8 | palette[i].b,
                             static_cast<uint8_t>(i));
  }
  writer_->colour_map = GifMakeMapObject(kColours, colours);
  EGifPutScreenDesc(writer_->gif, width, height, 8, 0, writer_->colour_map);
  // Loop for ever: the NETSCAPE2.0 application block with count 0.
  EGifPutExtensionLeader(writer_->gif, APPLICATION_EXT_FUNC_CODE);
  EGifPutExtensionBlock(writer_->gif, 11, "NETSCAPE2.0");
  const GifByteType loop[3] = {1, 0, 0};
  EGifPutExtensionBlock(writer_->gif, 3, loop);
  EGifPutExtensionTrailer(writer_->gif);
  if (!comment.empty()) EGifPutComment(writer_->gif, comment.c_str());
}

GifAnimation::~GifAnimation() {
  if (writer_->gif) EGifCloseFile(writer_->gif, nullptr);
  GifFreeMapObject(writer_->colour_map);
}

uint8_t GifAnimation::IndexOf(uint32_t rgb) {
  rgb &= 0xFFFFFF;
  const auto found = writer_->indexes.find(rgb);
  if (found != writer_->indexes.end()) return found->second;
  std::vector<Rgb>& table = writer_->table;
  const Rgb colour{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)};
  // One index is kept free for transparency.
  if (table.size() < kMostColours - 1) {
    table.push_back(colour);
    return writer_->indexes[rgb] = static_cast<uint8_t>(table.size() - 1);
  }
  // The table is full: the nearest colour in it stands for a new one.
  size_t best = 0;
  long long best_distance = -1;
  for (size_t i = 0; i < table.size(); ++i) {
    const long long dr = table[i].r - colour.r, dg = table[i].g - colour.g, db = table[i].b - colour.b;
    const long long distance = dr * dr + dg * dg + db * db;
    if (best_distance < 0 || distance < best_distance) best = i, best_distance = distance;
  }
  return writer_->indexes[rgb] = static_cast<uint8_t>(best);
}

void GifAnimation::AddFrame(const IndexedImage& frame, int delay_cs) {
  const bool first = frames_ == 0 && !pending_;
  const Rectangle changed = first ? Rectangle{0, 0, frame.width, frame.height} : ChangedRectangle(shown_, frame);
  if (changed.empty()) {
    Hold(delay_cs);
    return;
  }
  Flush();
  auto next = std::make_unique<Pending>();
  next->rectangle = changed;
  next->delay_cs = std::max(delay_cs, 0);
  next->pixels.resize(static_cast<size_t>(changed.width) * changed.height);
  // Pixels that stay as they were are transparent, in a colour none of
  // the changed ones has; where every colour changes, none is.
  // A frame that shows exact colours has a colour map of its own: the
  // animation's colours so far.
  std::array<bool, kMostColours> used{};
  int highest = 0;
  for (int y = changed.top; y < changed.top + changed.height; ++y) {
    const size_t at = static_cast<size_t>(y) * frame.width + changed.left;
    for (int x = 0; x < changed.width; ++x) {
      highest = std::max<int>(highest, frame.pixels[at + x]);
      if (first || frame.pixels[at + x] != shown_.pixels[at + x]) used[frame.pixels[at + x]] = true;
    }
  }
  int map_size = kColours;
  if (highest >= kColours) {
    map_size = 32;
    while (map_size < static_cast<int>(writer_->table.size()) + 1 && map_size < kMostColours) map_size *= 2;
    next->local.assign(map_size, GifColorType{0, 0, 0});
    for (size_t i = 0; i < writer_->table.size() && i < next->local.size(); ++i)
      next->local[i] = {writer_->table[i].r, writer_->table[i].g, writer_->table[i].b};
  }
  if (!first) {
    for (int i = map_size - 1; i >= 0 && next->transparent == kNoTransparency; --i)
      if (!used[i]) next->transparent = i;
  }
  // An unchanged pixel keeps its own colour where the pixel before it was
  // written in that colour: runs stay whole, and compress as runs. Where
  // the frame as it is has fewer changes of value still (a scroll, where
  // everything moved), it goes without transparency: LZW's codes grow
  // with those changes.
  GifPixelType* out = next->pixels.data();
  int before = -1, plain_before = -1;
  size_t runs = 0, plain_runs = 0;
  for (int y = changed.top; y < changed.top + changed.height; ++y) {
    const size_t at = static_cast<size_t>(y) * frame.width + changed.left;
    for (int x = 0; x < changed.width; ++x) {
      const uint8_t pixel = frame.pixels[at + x];
      const bool hidden = next->transparent != kNoTransparency && pixel == shown_.pixels[at + x] && pixel != before;
      const int written = hidden ? next->transparent : pixel;
      runs += written != before;
      plain_runs += pixel != plain_before;
      *out++ = static_cast<GifPixelType>(written);
      before = written;
      plain_before = pixel;
    }
  }
  if (next->transparent != kNoTransparency && plain_runs < runs && highest < kColours) {
    next->transparent = kNoTransparency;
    out = next->pixels.data();
    for (int y = changed.top; y < changed.top + changed.height; ++y)
      out = std::copy_n(&frame.pixels[static_cast<size_t>(y) * frame.width + changed.left], changed.width, out);
  }
  for (int y = changed.top; y < changed.top + changed.height; ++y) {
    const size_t at = static_cast<size_t>(y) * frame.width + changed.left;
    std::copy_n(&frame.pixels[at], changed.width, &shown_.pixels[at]);
  }
  pending_ = std::move(next);
}

void GifAnimation::Still(int delay_cs) {
  Flush();
  Hold(delay_cs);
}

void GifAnimation::Hold(int delay_cs) {
  if (!pending_) {
    if (frames_ == 0) {
      AddFrame(shown_, delay_cs);
      return;
    }
    // The frame before was written at GIF's longest delay: a frame of one
    // transparent pixel carries the time on.
    pending_ = std::make_unique<Pending>();
    pending_->rectangle = {0, 0, 1, 1};
    pending_->pixels = {0};
    pending_->transparent = 0;
  }
  long long total = static_cast<long long>(pending_->delay_cs) + std::max(delay_cs, 0);
  while (total > kGifMostDelayCs) {
    pending_->delay_cs = kGifMostDelayCs;
    Flush();
    total -= kGifMostDelayCs;
    pending_ = std::make_unique<Pending>();
    pending_->rectangle = {0, 0, 1, 1};
    pending_->pixels = {0};
    pending_->transparent = 0;
  }
  pending_->delay_cs = static_cast<int>(total);
}

void GifAnimation::Flush() {
  if (!pending_) return;
  const Pending& frame = *pending_;
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.DelayTime = frame.delay_cs;
  control.TransparentColor = frame.transparent == kNoTransparency ? NO_TRANSPARENT_COLOR : frame.transparent;
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  EGifPutExtension(writer_->gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
  const Rectangle& r = frame.rectangle;
  ColorMapObject* local = nullptr;
  if (!frame.local.empty()) {
    local = GifMakeMapObject(static_cast<int>(frame.local.size()), frame.local.data());
    if (!local) throw std::bad_alloc();
  }
  // giflib keeps a copy of a frame's own map, and forgets it unfreed when
  // the next frame has none.
  if (!local && writer_->gif->Image.ColorMap) {
    GifFreeMapObject(writer_->gif->Image.ColorMap);
    writer_->gif->Image.ColorMap = nullptr;
  }
  EGifPutImageDesc(writer_->gif, r.left, r.top, r.width, r.height, false, local);
  for (int y = 0; y < r.height; ++y)
    EGifPutLine(writer_->gif, const_cast<GifPixelType*>(&frame.pixels[static_cast<size_t>(y) * r.width]), r.width);
  GifFreeMapObject(local);
  pending_.reset();
  ++frames_;
}

std::string GifAnimation::Finish() {
  Flush();
  EGifCloseFile(writer_->gif, nullptr);
  writer_->gif = nullptr;
  return std::move(writer_->bytes);
}

}  // namespace ansireel
