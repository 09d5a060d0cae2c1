/*
 * Encodes one stretch of the video on a thread of its own. Add copies rows of dots into a queue,
 * End queues a closing mark, and the thread lays the rows over image_, converts what changed into
 * the YUV frame and keeps the encoded packets in packets_. A picture stays pending until the next
 * one's time or the end is known, because only then is its duration known. The queue and its byte
 * count are shared under mutex_; the encoder, frame and packets are the thread's until it is
 * joined. End has to come before Wait, which would otherwise never return.
 */
#include "render/video_segment.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "render/ffmpeg_library.h"

extern "C" {
#include <libavutil/error.h>
}

namespace ansireel {
namespace {

// Rows a segment may hold unencoded before the program's thread waits: a
// drawing's frames change a row of cells each, so this is seconds of them,
// and a page blinking everywhere still stays within a few frames.
constexpr size_t kQueuedBytes = 16 << 20;

}  // namespace

VideoSegment::VideoSegment(Opener open, const Yuv* colours, int width, int height, int scale)
    : open_(std::move(open)), colours_(colours), scale_(scale) {
  image_.width = width;
  image_.height = height;
  image_.pixels.assign(static_cast<size_t>(width) * height, 0);
  // Started last, because Run uses image_ and the other members set above.
  thread_ = std::thread([this] { Run(); });
}

// The encoder and the frame it takes, filled with colour 0 where no dot
// falls (the padding to even sizes).
bool VideoSegment::Start() {
  codec_ = open_(&problem_);
  if (!codec_) return failed_ = true, false;
  picture_ = Ffmpeg().av_frame_alloc();
  packet_ = Ffmpeg().av_packet_alloc();
  if (!picture_ || !packet_) return Fail("the frames", AVERROR(ENOMEM));
  picture_->format = codec_->pix_fmt;
  picture_->width = codec_->width;
  picture_->height = codec_->height;
  const int result = Ffmpeg().av_frame_get_buffer(picture_, 0);
  if (result < 0) return Fail("the frames", result);
  const int chroma_height = codec_->pix_fmt == AV_PIX_FMT_YUV420P ? codec_->height / 2 : codec_->height;
  for (int plane = 0; plane < 3; ++plane) {
    const uint8_t value = plane == 0 ? colours_[0].y : plane == 1 ? colours_[0].u : colours_[0].v;
    std::memset(picture_->data[plane], value,
                static_cast<size_t>(picture_->linesize[plane]) * (plane == 0 ? codec_->height : chroma_height));
  }
  return true;
}

VideoSegment::~VideoSegment() {
  if (!joined_) {
    // A segment dropped before Wait has a thread that may be asleep in Take; the mark wakes it,
    // and joining comes before the freeing because the thread uses the codec and the frame.
    End(0);
    thread_.join();
  }
  for (AVPacket*& packet : packets_) Ffmpeg().av_packet_free(&packet);
  Ffmpeg().av_frame_free(&picture_);
  Ffmpeg().av_packet_free(&packet_);
  Ffmpeg().avcodec_free_context(&codec_);
}

void VideoSegment::Add(const IndexedImage& picture, long long at, int first, int count) {
  Rows rows{false, at, first, {}};
  const size_t from = static_cast<size_t>(first) * picture.width;
  rows.dots.assign(picture.pixels.begin() + static_cast<ptrdiff_t>(from),
                   picture.pixels.begin() + static_cast<ptrdiff_t>(from + static_cast<size_t>(count) * picture.width));
  ++frames_;
  std::unique_lock<std::mutex> lock(mutex_);
  // The room is checked before this entry is counted, so the queue can pass the limit by one
  // entry, and an entry larger than the limit still gets in.
  changed_.wait(lock, [&] { return queued_bytes_ < kQueuedBytes; });
  queued_bytes_ += rows.dots.size();
  queue_.push_back(std::move(rows));
  changed_.notify_all();
}

void VideoSegment::End(long long next) {
  const std::lock_guard<std::mutex> lock(mutex_);
  queue_.push_back(Rows{true, next, 0, {}});
  changed_.notify_all();
}

bool VideoSegment::Wait() {
  if (!joined_) {
    thread_.join();
    joined_ = true;
  }
  return !failed_;
}

bool VideoSegment::Take(Rows& rows) {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [&] { return !queue_.empty(); });
  rows = std::move(queue_.front());
  queue_.pop_front();
  queued_bytes_ -= rows.dots.size();
  changed_.notify_all();
  return !rows.end;
}

void VideoSegment::Run() {
  Start();
  Rows rows;
  while (Take(rows)) {
    // After a failure the queue is still emptied, or Add could wait for room that never comes.
    if (failed_) continue;
    // The new picture's time ends the pending one, which has to be sent before Convert paints over
    // it.
    if (pending_at_ >= 0 && !Send(rows.at)) continue;
    // The encoder may still hold the frame before.
    const int result = Ffmpeg().av_frame_make_writable(picture_);
    if (result < 0) {
      Fail("the frame", result);
      continue;
    }
    std::copy(rows.dots.begin(), rows.dots.end(),
              image_.pixels.begin() + static_cast<ptrdiff_t>(rows.first) * image_.width);
    // Whether or not the frame's data had to be copied to be writable, it still holds the picture
    // before, which Convert relies on.
    Convert();
    pending_at_ = rows.at;
  }
  if (failed_) return;
  if (pending_at_ >= 0 && !Send(rows.at)) return;
  // A null frame tells the encoder to give up the packets it still holds.
  Encode(nullptr);
}

bool VideoSegment::Fail(const std::string& what, int error) {
  if (!failed_) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    Ffmpeg().av_strerror(error, text, sizeof text);
    problem_ = "the video could not be encoded: " + what + ": " + text;
  }
  failed_ = true;
  return false;
}

// The frame in `picture_`, lasting until frame `next`; the segment's first
// is its key frame.
bool VideoSegment::Send(long long next) {
  picture_->pts = pending_at_;
  picture_->pict_type = first_ ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
  first_ = false;
  // Kept by time because packets can come out later than their frames, and in another order: a
  // frame at 10 followed by one at 25 gets 15.
  spans_[pending_at_] = next - pending_at_;
  return Encode(picture_);
}

bool VideoSegment::Encode(const AVFrame* frame) {
  int result = Ffmpeg().avcodec_send_frame(codec_, frame);
  if (result < 0) return Fail("sending a frame", result);
  for (;;) {
    result = Ffmpeg().avcodec_receive_packet(codec_, packet_);
    if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return true;
    if (result < 0) return Fail("encoding", result);
    const auto span = spans_.find(packet_->pts);
    if (span != spans_.end()) {
      packet_->duration = span->second;
      spans_.erase(span);
    }
    // packet_ is used again for the next one, so a clone is kept; the destructor frees the clones.
    packets_.push_back(Ffmpeg().av_packet_clone(packet_));
    Ffmpeg().av_packet_unref(packet_);
    if (!packets_.back()) return Fail("keeping a packet", AVERROR(ENOMEM));
  }
}

// The frame holds the picture before (`shown_`): only the rows of dots
// that changed since are converted again.
void VideoSegment::Convert() {
  const IndexedImage& image = image_;
  const bool all = shown_.width != image.width || shown_.height != image.height;
  const int scale = scale_;
  const bool halved = picture_->format == AV_PIX_FMT_YUV420P;
  for (int sy = 0; sy < image.height; ++sy) {
    const uint8_t* dots = image.pixels.data() + static_cast<size_t>(sy) * image.width;
    if (!all && std::memcmp(dots, shown_.pixels.data() + static_cast<size_t>(sy) * image.width,
                            static_cast<size_t>(image.width)) == 0)
      continue;
    for (int dy = 0; dy < scale; ++dy) {
      uint8_t* row = picture_->data[0] + static_cast<ptrdiff_t>(sy * scale + dy) * picture_->linesize[0];
      // One line is built from the dots and the rest of the scaled row copies it, only as wide as
      // the picture, so the padding stays as it was.
      if (dy > 0) {
        std::memcpy(row, row - picture_->linesize[0], static_cast<size_t>(image.width * scale));
        continue;
      }
      for (int x = 0; x < image.width; ++x)
        std::memset(row + x * scale, colours_[dots[x]].y, static_cast<size_t>(scale));
    }
    if (!halved) {
      for (int dy = 0; dy < scale; ++dy) {
        const int y = sy * scale + dy;
        uint8_t* u = picture_->data[1] + static_cast<ptrdiff_t>(y) * picture_->linesize[1];
        uint8_t* v = picture_->data[2] + static_cast<ptrdiff_t>(y) * picture_->linesize[2];
        for (int x = 0; x < image.width; ++x) {
          std::memset(u + x * scale, colours_[dots[x]].u, static_cast<size_t>(scale));
          std::memset(v + x * scale, colours_[dots[x]].v, static_cast<size_t>(scale));
        }
      }
      continue;
    }
    // Halved planes: each sample stands for 2 x 2 dots of the frame,
    // averaged; at an even scale they are all one dot's colour.
    for (int y = sy * scale / 2; y < ((sy + 1) * scale + 1) / 2; ++y) ConvertChromaRow(y);
  }
  shown_ = image;
}

// Reads image_, already complete, so a chroma row shared by two picture rows comes out the same
// whichever of them changed: at scale 3, picture row 0 has chroma rows 0 and 1, and picture row 1
// has 1 and 2.
void VideoSegment::ConvertChromaRow(int cy) {
  const IndexedImage& image = image_;
  const int scale = scale_;
  uint8_t* u = picture_->data[1] + static_cast<ptrdiff_t>(cy) * picture_->linesize[1];
  uint8_t* v = picture_->data[2] + static_cast<ptrdiff_t>(cy) * picture_->linesize[2];
  const int chroma_width = (picture_->width + 1) / 2;
  const auto index_at = [&](int x, int y) -> uint8_t {
    // Positions in the padding take the nearest edge dot: at width 81 and scale 1, x 81 reads
    // column 80.
    const int sx = std::min(x / scale, image.width - 1), sy = std::min(y / scale, image.height - 1);
    return image.At(sx, sy);
  };
  if (scale % 2 == 0) {
    const uint8_t* dots = image.pixels.data() + static_cast<size_t>(2 * cy / scale) * image.width;
    for (int cx = 0; cx < chroma_width; ++cx) {
      const Yuv c = colours_[dots[2 * cx / scale]];
      u[cx] = c.u;
      v[cx] = c.v;
    }
    return;
  }
  for (int cx = 0; cx < chroma_width; ++cx) {
    int su = 0, sv = 0;
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 2; ++dx) {
        const Yuv c = colours_[index_at(2 * cx + dx, 2 * cy + dy)];
        su += c.u;
        sv += c.v;
      }
    // Adding 2 rounds to the nearest: 100, 100, 101 and 101 sum to 402 and give 101.
    u[cx] = static_cast<uint8_t>((su + 2) / 4);
    v[cx] = static_cast<uint8_t>((sv + 2) / 4);
  }
}

}  // namespace ansireel
