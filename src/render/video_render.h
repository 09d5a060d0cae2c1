// A replay as a video file: frames of the 80 x 25 page at a frame rate,
// from the same timeline and with the same blink as the GIF, the last
// picture held, and the tunes as the sound track.
#pragma once

#include <string>

#include "render/psf_font.h"
#include "render/raster.h"
#include "render/replay_render.h"
#include "render/video_encoder.h"
#include "replay/replay_clip.h"
#include "replay/replay_source.h"

namespace ansireel {

struct VideoRenderSettings {
  VideoContainer container = VideoContainer::kMp4;
  int fps = 30;
  int scale = 2;
  bool lossless = false;
  // A sound track even without tunes (silence).
  bool audio = false;
  RasterStyle style;  // blink_visible is ignored: frames blink
  ClipPlan plan;
  // The encoders, by FFmpeg's names; empty: the container's.
  std::string video_encoder;
  std::string audio_encoder;
  // Stretches between key frames encoded at once; 0: as the cores allow.
  int segment_workers = 0;
};

struct VideoRender {
  bool ok = false;
  std::string problem;  // one line, when not ok
};

// The video goes to `sink` as it is made. `source` is read twice (it must
// rewind): once to learn whether it has tunes, once for the frames.
VideoRender RenderVideo(ReplaySource& source, const PsfFont& font, const PicturePalette& palette,
                        const VideoRenderSettings& settings, VideoSink& sink, const RenderProgress& progress = {});

}  // namespace ansireel
