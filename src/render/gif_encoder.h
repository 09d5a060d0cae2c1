// Animated GIF pictures of palette-index frames (giflib), written as they
// are made. Every frame after the first holds only the rectangle that
// changed since the one before, the pixels inside it that did not change
// left transparent; a frame that changes nothing adds its time to the
// frame before (up to GIF's longest delay, then a frame of its own). One
// global palette of sixteen colours, so that every frame starts at the
// smallest code size; the transparent index is a colour the frame's
// changed pixels do not use, and a large frame goes without transparency
// where that compresses better (a scroll, where everything moved). The
// animation loops for ever.
//
// The frame input: each frame is the whole picture at the moment it is
// shown, with the time it stays (delay_cs); whoever paces the replay
// (a frame rate, a part of it) decides those.
#pragma once

#include <memory>
#include <string>

#include "render/byte_sink.h"
#include "render/picture_palette.h"
#include "render/raster.h"

namespace ansireel {

// The longest delay a GIF frame holds, in hundredths of a second.
inline constexpr int kGifMostDelayCs = 65535;

class GifAnimation {
 public:
  // `comment`, if not empty, goes into a comment block before the first
  // frame. The bytes go to `sink` as frames are done.
  GifAnimation(int width, int height, const PicturePalette& palette, const std::string& comment, ByteSink sink);
  // The same into a string, which Finish gives.
  GifAnimation(int width, int height, const PicturePalette& palette, const std::string& comment);
  ~GifAnimation();
  GifAnimation(const GifAnimation&) = delete;
  GifAnimation& operator=(const GifAnimation&) = delete;

  // Adds the next frame, shown for `delay_cs` hundredths of a second. It
  // must have the animation's size. Its pixels index the animation's
  // colours: 0-15 the palette's, then those IndexOf gave.
  void AddFrame(const IndexedImage& frame, int delay_cs);
  // The index of an exact colour (0xRRGGBB) in the animation's colours;
  // past 255 colours, the nearest one there is. A frame that shows one has
  // a colour map of its own.
  uint8_t IndexOf(uint32_t rgb);
  // The picture shown stays `delay_cs` longer: a frame known to be as the
  // one before.
  void Hold(int delay_cs);
  // The picture shown stays `delay_cs` longer in a frame of its own, not
  // joined to the one before: a held last picture keeps the time asked for.
  void Still(int delay_cs);
  // Frames in the file (frames that changed nothing are not).
  int frame_count() const { return frames_ + (pending_ ? 1 : 0); }

  // Ends the file; gives its bytes when they went into a string.
  std::string Finish();

 private:
  struct Writer;
  struct Pending;
  void Flush();

  std::unique_ptr<Writer> writer_;
  std::unique_ptr<Pending> pending_;  // the frame whose delay may still grow
  IndexedImage shown_;                // what the frames so far add up to
  int frames_ = 0;                    // frames written
};

}  // namespace ansireel
