// Video files of palette-index frames through FFmpeg's libraries: H.264
// with AAC sound in MP4, or VP9 with Opus in WebM, in the colour forms
// players take (yuv420p, or yuv444p and the
// codec's lossless mode). Frames are scaled up by whole dots and turned
// into YUV through the palette (BT.709, video range), so a dot's colour is
// one value however the picture is scaled. The stretches between key
// frames are encoded side by side (render/video_segment.h) and joined in
// order; the file goes to a sink as it is made, so memory stays the same
// however long the video.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "render/picture_palette.h"
#include "render/raster.h"
#include "render/video_sink.h"

namespace ansireel {

enum class VideoContainer { kMp4, kWebm };

struct VideoSettings {
  VideoContainer container = VideoContainer::kMp4;
  int width = 0;  // of the frames given, before the scale
  int height = 0;
  int scale = 2;
  int fps = 30;
  bool lossless = false;
  bool audio = false;  // a sound track, of the samples given
  // The container's metadata, UTF-8; empty ones are left out.
  std::string title;
  std::string artist;
  std::string comment;
  // The encoders by FFmpeg's names; empty: the container's (libx264 and
  // aac, libvpx-vp9 and libopus).
  std::string video_encoder;
  std::string audio_encoder;
  // Stretches between key frames encoded at once; 0: as the cores allow.
  // The bytes are the same however many.
  int segment_workers = 0;
};

class VideoEncoder {
 public:
  // Null, with the reason in one line, when an encoder is missing or will
  // not open.
  static std::unique_ptr<VideoEncoder> Open(const VideoSettings& settings, const PicturePalette& palette,
                                            VideoSink& sink, std::string* problem);
  ~VideoEncoder();
  VideoEncoder(const VideoEncoder&) = delete;
  VideoEncoder& operator=(const VideoEncoder&) = delete;

  // The picture from frame `at` of the frame rate on (0 first, then later
  // ones), `settings.width` x `settings.height` palette indexes. Only the
  // frames where the picture changes are given: a frame lasts until the
  // next, so a still picture costs nothing however long it stands.
  bool AddFrame(const IndexedImage& picture, long long at);
  // More of the sound track: 48 kHz mono samples, -1 to 1.
  bool AddSamples(const float* samples, size_t count);
  // Ends the streams and the file, the video lasting `end` frames of the
  // frame rate; false after a failure.
  bool Finish(long long end);

  // What went wrong, in one line.
  const std::string& problem() const;

 private:
  struct State;
  explicit VideoEncoder(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

// The sample rate of the sound track.
inline constexpr int kVideoSampleRate = 48000;

}  // namespace ansireel
