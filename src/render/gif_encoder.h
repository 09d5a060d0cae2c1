// Animated GIF pictures of palette-index frames (giflib). Every frame after
// the first holds only the rectangle that changed since the one before, with
// the pixels inside it that did not change left transparent; the animation
// loops for ever.
#pragma once

#include <memory>
#include <string>

#include "render/picture_palette.h"
#include "render/raster.h"

namespace ansireel {

class GifAnimation {
 public:
  // `comment`, if not empty, goes into a comment block before the first frame.
  GifAnimation(int width, int height, const PicturePalette& palette, const std::string& comment);
  ~GifAnimation();
  GifAnimation(const GifAnimation&) = delete;
  GifAnimation& operator=(const GifAnimation&) = delete;

  // Adds the next frame, shown for `delay_cs` hundredths of a second. It
  // must have the animation's size.
  void AddFrame(const IndexedImage& frame, int delay_cs);
  int frame_count() const { return frames_; }

  // Ends the file and gives its bytes.
  std::string Finish();

 private:
  struct Writer;
  std::unique_ptr<Writer> writer_;
  IndexedImage shown_;  // what the frames so far add up to
  int frames_ = 0;
};

// The palette index that GIF frames use for "unchanged".
inline constexpr uint8_t kGifTransparentIndex = 16;

}  // namespace ansireel
