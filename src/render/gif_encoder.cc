#include "render/gif_encoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace ansireel {
namespace {

// GIF colour maps come in powers of two: sixteen colours and the
// transparent one need 32 entries.
constexpr int kColourMapSize = 32;

int AppendToString(GifFileType* gif, const GifByteType* data, int length) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
  return length;
}

struct Rectangle {
  int left = 0, top = 0, width = 0, height = 0;
};

// The smallest rectangle holding every pixel that differs; an unchanged
// frame still needs one pixel to carry its delay.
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
  if (bottom < 0) return {0, 0, 1, 1};
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

struct GifAnimation::Writer {
  std::string bytes;
  GifFileType* gif = nullptr;
  ColorMapObject* colour_map = nullptr;
};

GifAnimation::GifAnimation(int width, int height, const PicturePalette& palette, const std::string& comment)
    : writer_(std::make_unique<Writer>()), shown_(width, height, kGifTransparentIndex) {
  int error = 0;
  writer_->gif = EGifOpen(&writer_->bytes, AppendToString, &error);
  EGifSetGifVersion(writer_->gif, true);
  GifColorType colours[kColourMapSize] = {};
  for (size_t i = 0; i < palette.size(); ++i) colours[i] = {palette[i].r, palette[i].g, palette[i].b};
  writer_->colour_map = GifMakeMapObject(kColourMapSize, colours);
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

void GifAnimation::AddFrame(const IndexedImage& frame, int delay_cs) {
  const Rectangle changed = frames_ == 0 ? Rectangle{0, 0, frame.width, frame.height} : ChangedRectangle(shown_, frame);
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.DelayTime = std::clamp(delay_cs, 0, 65535);
  control.TransparentColor = kGifTransparentIndex;
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  EGifPutExtension(writer_->gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
  EGifPutImageDesc(writer_->gif, changed.left, changed.top, changed.width, changed.height, false, nullptr);
  std::vector<GifPixelType> line(changed.width);
  for (int y = changed.top; y < changed.top + changed.height; ++y) {
    const size_t at = static_cast<size_t>(y) * frame.width + changed.left;
    for (int x = 0; x < changed.width; ++x)
      line[x] =
          frame.pixels[at + x] == shown_.pixels[at + x] && frames_ > 0 ? kGifTransparentIndex : frame.pixels[at + x];
    EGifPutLine(writer_->gif, line.data(), changed.width);
    // Outside the rectangle the frame is what was shown already.
    std::copy_n(&frame.pixels[at], changed.width, &shown_.pixels[at]);
  }
  ++frames_;
}

std::string GifAnimation::Finish() {
  EGifCloseFile(writer_->gif, nullptr);
  writer_->gif = nullptr;
  return std::move(writer_->bytes);
}

}  // namespace ansireel
