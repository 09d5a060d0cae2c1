// A stretch of a video between key frames, encoded on a thread of its own:
// it starts with a key frame and needs no frame before it, so several are
// encoded at once, each by its own encoder opened with the same settings,
// and their packets joined in order make the one stream. The program's
// thread gives it the frames' changed rows in order; the thread turns them
// into YUV and encodes them.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "render/raster.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace ansireel {

struct Yuv {
  uint8_t y, u, v;
};

class VideoSegment {
 public:
  // Opens the segment's encoder, or gives the reason it cannot.
  using Opener = std::function<AVCodecContext*(std::string* why)>;
  // The encoder is opened on the segment's thread and is the segment's;
  // `open` and `colours` (256) outlive it. Frames are `width` x `height`
  // palette indexes, scaled by `scale`.
  VideoSegment(Opener open, const Yuv* colours, int width, int height, int scale);
  ~VideoSegment();
  VideoSegment(const VideoSegment&) = delete;
  VideoSegment& operator=(const VideoSegment&) = delete;

  // The picture from frame `at` on, of which rows [first, first + count)
  // changed since the frame before (the first frame: all of them). Waits
  // while the segment holds many rows not yet encoded.
  void Add(const IndexedImage& picture, long long at, int first, int count);
  // No more frames: the last one lasts until frame `next`.
  void End(long long next);
  // Waits for the end; the packets in order, their times and durations in
  // frames. False, with the reason in `problem`, after a failure.
  bool Wait();
  const std::vector<AVPacket*>& packets() const { return packets_; }
  const std::string& problem() const { return problem_; }
  int frames() const { return frames_; }

 private:
  struct Rows {
    bool end = false;  // then the last frame lasts until `at`
    long long at = 0;
    int first = 0;
    std::vector<uint8_t> dots;
  };
  void Run();
  bool Take(Rows& rows);
  bool Encode(const AVFrame* frame);
  bool Send(long long next);
  bool Fail(const std::string& what, int error);
  void Convert();
  void ConvertChromaRow(int cy);

  bool Start();

  Opener open_;
  AVCodecContext* codec_ = nullptr;
  const Yuv* colours_;
  int scale_;
  int frames_ = 0;  // program's thread

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Rows> queue_;
  size_t queued_bytes_ = 0;

  // The segment's thread only, until Wait.
  IndexedImage image_;
  IndexedImage shown_;  // the picture `picture_` holds
  AVFrame* picture_ = nullptr;
  AVPacket* packet_ = nullptr;
  long long pending_at_ = -1;
  // Frames sent and how long they last, until their packets come.
  std::map<int64_t, int64_t> spans_;
  bool first_ = true;
  std::vector<AVPacket*> packets_;
  std::string problem_;
  bool failed_ = false;
  std::thread thread_;
  bool joined_ = false;
};

}  // namespace ansireel
