#include "render/video_encoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <thread>
#include <vector>

#include "render/ffmpeg_library.h"
#include "render/video_segment.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace ansireel {
namespace {

std::string ErrorText(int error) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  Ffmpeg().av_strerror(error, text, sizeof text);
  return text;
}

// BT.709 in video range (Y 16-235, Cb and Cr 16-240), as the streams are
// tagged.
Yuv YuvOf(Rgb rgb) {
  const double r = rgb.r, g = rgb.g, b = rgb.b;
  const double luma = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const auto clamp = [](double value) { return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)); };
  return Yuv{clamp(16 + luma * 219 / 255), clamp(128 + (b - luma) / 1.8556 * 224 / 255),
             clamp(128 + (r - luma) / 1.5748 * 224 / 255)};
}

}  // namespace

// Seconds between key frames, where players can start and seek to. A key
// frame of a page of dithered blocks costs as much as seconds of the
// drawing's small changes (100 KB at scale 2), so they come only this often.
constexpr int kKeySeconds = 10;

// Threads of each segment's encoder. x264 keeps two frame threads busy on
// these small changes, and past that waits on itself; the rest of the
// cores go to more segments at once.
constexpr int kSegmentThreads = 2;
// Segments under way at most: each holds its encoder's frames (about
// 90 MB for x264 at scale 2, 110 MB for VP9), so more cores than this buy
// little beside the memory.
constexpr size_t kMostSegments = 8;

struct VideoEncoder::State {
  VideoSettings settings;
  Yuv colours[256] = {};
  AVFormatContext* format = nullptr;
  AVIOContext* io = nullptr;
  const AVCodec* video_codec = nullptr;
  std::string video_name;
  AVCodecContext* audio = nullptr;
  AVStream* video_stream = nullptr;
  AVStream* audio_stream = nullptr;
  AVFrame* sound = nullptr;
  AVPacket* packet = nullptr;
  SwrContext* resampler = nullptr;
  std::vector<float> pending;      // samples not yet a whole audio frame
  int width = 0, height = 0;       // of the encoded frames
  std::vector<uint8_t> extradata;  // the stream's, each segment's the same
  // The segments being encoded, in order; the last one takes the frames.
  std::deque<std::unique_ptr<VideoSegment>> segments;
  size_t workers = 1;
  IndexedImage shown;      // the picture of the last frame given
  long long last_at = -1;  // its frame
  long long key_at = 0;    // the last key frame
  // Sound packets wait until the video's packets reach their time, so the
  // muxer interleaves them however far the segments run behind.
  std::deque<AVPacket*> sound_packets;
  int64_t video_written_us = 0;
  long long samples = 0;
  bool failed = false;
  std::string problem;

  ~State() {
    segments.clear();
    for (AVPacket*& waiting : sound_packets) Ffmpeg().av_packet_free(&waiting);
    Ffmpeg().avcodec_free_context(&audio);
    Ffmpeg().av_frame_free(&sound);
    Ffmpeg().av_packet_free(&packet);
    Ffmpeg().swr_free(&resampler);
    if (format) Ffmpeg().avformat_free_context(format);
    CloseCursor(io);
  }

  bool Fail(const std::string& what, int error) {
    if (!failed) problem = "the video could not be encoded: " + what + ": " + ErrorText(error);
    failed = true;
    return false;
  }

  // Sends a frame (null: the end) and writes the packets it gives.
  // Sends a sound frame (null: the end); its packets wait for the video.
  bool EncodeSound(const AVFrame* frame) {
    if (failed) return false;
    int result = Ffmpeg().avcodec_send_frame(audio, frame);
    if (result < 0) return Fail("sending a frame", result);
    for (;;) {
      result = Ffmpeg().avcodec_receive_packet(audio, packet);
      if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return WriteSound(false);
      if (result < 0) return Fail("encoding", result);
      Ffmpeg().av_packet_rescale_ts(packet, audio->time_base, audio_stream->time_base);
      packet->stream_index = audio_stream->index;
      sound_packets.push_back(Ffmpeg().av_packet_clone(packet));
      Ffmpeg().av_packet_unref(packet);
      if (!sound_packets.back()) return Fail("keeping a packet", AVERROR(ENOMEM));
    }
  }

  // The sound packets up to the video's time, or all of them.
  bool WriteSound(bool all) {
    while (!sound_packets.empty() && !failed) {
      AVPacket* next = sound_packets.front();
      if (!all && Ffmpeg().av_rescale_q(next->pts, audio_stream->time_base, AVRational{1, 1000000}) > video_written_us)
        break;
      sound_packets.pop_front();
      const int result = Ffmpeg().av_interleaved_write_frame(format, next);
      Ffmpeg().av_packet_free(&next);
      if (result < 0) return Fail("writing", result);
    }
    return !failed;
  }

  // An encoder for a segment, opened with the settings every segment has;
  // null, with the reason, after a failure. Segments open theirs on their
  // own threads: this reads only what stays the same once the file is open.
  AVCodecContext* OpenVideo(std::string* why) const {
    const auto refuse = [&](const std::string& what, int error, AVCodecContext* video) {
      Ffmpeg().avcodec_free_context(&video);
      *why = "the video could not be encoded: " + what + ": " + ErrorText(error);
      return nullptr;
    };
    AVCodecContext* video = Ffmpeg().avcodec_alloc_context3(video_codec);
    if (!video) return refuse("the video encoder", AVERROR(ENOMEM), video);
    video->width = width;
    video->height = height;
    video->pix_fmt = settings.lossless ? AV_PIX_FMT_YUV444P : AV_PIX_FMT_YUV420P;
    video->time_base = AVRational{1, settings.fps};
    video->framerate = AVRational{settings.fps, 1};
    // Counted in frames, which come only with changes: the key frames by
    // time (AddFrame) come first.
    video->gop_size = settings.fps * kKeySeconds;
    video->colorspace = AVCOL_SPC_BT709;
    video->color_primaries = AVCOL_PRI_BT709;
    video->color_trc = AVCOL_TRC_BT709;
    video->color_range = AVCOL_RANGE_MPEG;
    if (format->oformat->flags & AVFMT_GLOBALHEADER) video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // A fixed number of threads in each segment's encoder, whatever the
    // cores: the bytes of a video are then the same on every machine, and
    // the cores are spent on segments side by side, where they do not
    // wait on each other.
    video->thread_count = kSegmentThreads;
    AVDictionary* options = nullptr;
    if (video_name == "libx264") {
      // Measured on drawings (bench/video_bench.cc). No B-frames: a frame's
      // time in MP4 is then its decoding time too, so the long frames of a
      // still picture have their true lengths, and B-frames saved 3 %. A new
      // cell is most often the one beside it again, which a search a cell
      // wide finds (a third smaller than the preset's): the uneven
      // multi-hexagon one finds it as the exhaustive one does (1 % larger,
      // a tenth of a dB less) in seven eighths of the time. 4 x 4 transforms
      // suit 2 x 2 dots better than 8 x 8 ones (a sixth smaller).
      Ffmpeg().av_dict_set(&options, "preset", "veryfast", 0);
      Ffmpeg().av_dict_set(&options, settings.lossless ? "qp" : "crf", settings.lossless ? "0" : "26", 0);
      Ffmpeg().av_dict_set(&options, "x264-params", "rc-lookahead=10:bframes=0:me=umh:merange=16:weightp=0:no-8x8dct=1",
                           0);
    } else if (video_name == "libvpx-vp9") {
      Ffmpeg().av_dict_set(&options, "deadline", "realtime", 0);
      Ffmpeg().av_dict_set(&options, "cpu-used", "8", 0);
      Ffmpeg().av_dict_set(&options, "row-mt", "1", 0);
      Ffmpeg().av_dict_set(&options, "tile-columns", "2", 0);
      // Realtime encoding looks at no frame ahead, so frames held for it
      // only cost memory (a third of it, the packets the same).
      Ffmpeg().av_dict_set(&options, "lag-in-frames", "0", 0);
      if (settings.lossless) {
        Ffmpeg().av_dict_set(&options, "lossless", "1", 0);
      } else {
        Ffmpeg().av_dict_set(&options, "crf", "32", 0);
        video->bit_rate = 0;
      }
    }
    const int result = Ffmpeg().avcodec_open2(video, video_codec, &options);
    Ffmpeg().av_dict_free(&options);
    if (result < 0) return refuse("opening " + video_name, result, video);
    const std::vector<uint8_t> headers(video->extradata, video->extradata + video->extradata_size);
    if (!extradata.empty() && headers != extradata)
      return refuse("the segments' encoders disagree on the stream's headers", AVERROR_BUG, video);
    return video;
  }

  // A new segment for frames from the next on; the oldest one, when as
  // many as there are workers are under way, is written first.
  bool StartSegment() {
    while (segments.size() >= workers)
      if (!WriteSegment()) return false;
    segments.push_back(std::make_unique<VideoSegment>([this](std::string* why) { return OpenVideo(why); }, colours,
                                                      settings.width, settings.height, settings.scale));
    return true;
  }

  // Waits for the oldest segment and writes its packets.
  bool WriteSegment() {
    std::unique_ptr<VideoSegment> segment = std::move(segments.front());
    segments.pop_front();
    if (!segment->Wait()) {
      if (!failed) problem = segment->problem();
      failed = true;
      return false;
    }
    for (AVPacket* segment_packet : segment->packets()) {
      if (failed) return false;
      Ffmpeg().av_packet_ref(packet, segment_packet);
      Ffmpeg().av_packet_rescale_ts(packet, AVRational{1, settings.fps}, video_stream->time_base);
      packet->stream_index = video_stream->index;
      video_written_us = std::max<int64_t>(
          video_written_us, Ffmpeg().av_rescale_q(packet->dts, video_stream->time_base, AVRational{1, 1000000}));
      const int result = Ffmpeg().av_interleaved_write_frame(format, packet);
      if (result < 0) return Fail("writing", result);
      if (!WriteSound(false)) return false;
    }
    return true;
  }

  // The picture from frame `at` on. Key frames come by time, not by count,
  // since a still picture makes no frames; each starts a segment. A
  // segment of one frame is never followed by another key frame: two key
  // frames in a row must differ in a number each segment's encoder starts
  // alike. The last picture once more at the end is never one.
  bool AddPicture(const IndexedImage& image, long long at, bool repeat) {
    const bool key = segments.empty() || (!repeat && at - key_at >= KeyInterval() && segments.back()->frames() > 1);
    int first = 0, count = image.height;
    if (key) {
      if (!segments.empty()) segments.back()->End(at);
      if (!StartSegment()) return false;
      key_at = at;
    } else {
      const size_t row = static_cast<size_t>(image.width);
      while (count > 0 && std::memcmp(image.pixels.data() + first * row, shown.pixels.data() + first * row, row) == 0) {
        ++first;
        --count;
      }
      while (count > 0 && std::memcmp(image.pixels.data() + (first + count - 1) * row,
                                      shown.pixels.data() + (first + count - 1) * row, row) == 0)
        --count;
    }
    segments.back()->Add(image, at, first, count);
    if (key) {
      shown = image;
    } else {
      const size_t from = static_cast<size_t>(first) * image.width, size = static_cast<size_t>(count) * image.width;
      std::memcpy(shown.pixels.data() + from, image.pixels.data() + from, size);
    }
    last_at = at;
    return true;
  }
  long long KeyInterval() const { return static_cast<long long>(settings.fps) * kKeySeconds; }
  bool SendSound(const float* samples_in, int count) {
    int result = Ffmpeg().av_frame_make_writable(sound);
    if (result < 0) return Fail("the sound frame", result);
    const uint8_t* in[] = {reinterpret_cast<const uint8_t*>(samples_in)};
    result = Ffmpeg().swr_convert(resampler, sound->data, count, in, count);
    if (result < 0) return Fail("converting the sound", result);
    sound->nb_samples = count;
    sound->pts = samples;
    samples += count;
    return EncodeSound(sound);
  }
};

VideoEncoder::VideoEncoder(std::unique_ptr<State> state) : state_(std::move(state)) {}
VideoEncoder::~VideoEncoder() = default;

std::unique_ptr<VideoEncoder> VideoEncoder::Open(const VideoSettings& settings, const PicturePalette& palette,
                                                 VideoSink& sink, std::string* problem) {
  if (!Ffmpeg().problem.empty()) {
    *problem = Ffmpeg().problem;
    return nullptr;
  }
  // FFmpeg's libraries talk on standard error by default; only their
  // errors belong there.
  Ffmpeg().av_log_set_level(AV_LOG_ERROR);
  auto state = std::make_unique<State>();
  State& s = *state;
  s.settings = settings;
  for (size_t i = 0; i < palette.size() && i < 256; ++i) s.colours[i] = YuvOf(palette[i]);
  const bool mp4 = settings.container == VideoContainer::kMp4;
  const std::string video_name = !settings.video_encoder.empty() ? settings.video_encoder
                                 : mp4                           ? "libx264"
                                                                 : "libvpx-vp9";
  const std::string audio_name = !settings.audio_encoder.empty() ? settings.audio_encoder : mp4 ? "aac" : "libopus";
  const char* extension = mp4 ? ".mp4" : ".webm";
  const auto refuse = [&](const std::string& why) {
    *problem = why;
    return std::unique_ptr<VideoEncoder>();
  };
  const AVCodec* video_codec = Ffmpeg().avcodec_find_encoder_by_name(video_name.c_str());
  if (!video_codec)
    return refuse("the installed FFmpeg libraries have no " + video_name + " encoder, which " + extension + " needs");
  const AVCodec* audio_codec = nullptr;
  if (settings.audio) {
    audio_codec = Ffmpeg().avcodec_find_encoder_by_name(audio_name.c_str());
    if (!audio_codec)
      return refuse("the installed FFmpeg libraries have no " + audio_name + " encoder, which " + extension +
                    " needs for sound");
  }
  const auto fail = [&](const std::string& what, int error) {
    s.Fail(what, error);
    return refuse(s.problem);
  };

  int result = Ffmpeg().avformat_alloc_output_context2(&s.format, nullptr, mp4 ? "mp4" : "webm",
                                                       mp4 ? "ansireel.mp4" : "ansireel.webm");
  if (result < 0 || !s.format) return fail("the container", result < 0 ? result : AVERROR(ENOMEM));
  s.format->opaque = &sink;
  s.format->io_open = OpenAgain;
  s.format->io_close2 = CloseAgain;
  s.io = OpenCursor(sink, false);
  if (!s.io) return fail("the output", AVERROR(ENOMEM));
  s.format->pb = s.io;
  s.format->flags |= AVFMT_FLAG_CUSTOM_IO;
  // WebM's segment has a random identity unless asked for none: the same
  // input then gives the same file. (MP4 has no such thing.)
  if (!mp4) s.format->flags |= AVFMT_FLAG_BITEXACT;
  const auto tag = [&](const char* key, const std::string& value) {
    if (!value.empty()) Ffmpeg().av_dict_set(&s.format->metadata, key, value.c_str(), 0);
  };
  tag("title", settings.title);
  tag("artist", settings.artist);
  tag("comment", settings.comment);

  // The picture: even sizes for the halved colour planes.
  const bool halved = !settings.lossless;
  s.width = settings.width * settings.scale;
  s.height = settings.height * settings.scale;
  if (halved) {
    s.width += s.width % 2;
    s.height += s.height % 2;
  }
  s.video_codec = video_codec;
  s.video_name = video_name;
  // One encoder opened here gives the stream its headers, which each
  // segment's encoder must then repeat.
  AVCodecContext* first = s.OpenVideo(&s.problem);
  if (!first) return refuse(s.problem);
  s.video_stream = Ffmpeg().avformat_new_stream(s.format, nullptr);
  result = s.video_stream ? Ffmpeg().avcodec_parameters_from_context(s.video_stream->codecpar, first) : AVERROR(ENOMEM);
  s.extradata.assign(first->extradata, first->extradata + first->extradata_size);
  Ffmpeg().avcodec_free_context(&first);
  if (result < 0) return fail("the video stream", result);
  s.video_stream->time_base = AVRational{1, settings.fps};
  s.video_stream->avg_frame_rate = AVRational{settings.fps, 1};
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  s.workers = settings.segment_workers > 0 ? static_cast<size_t>(settings.segment_workers)
                                           : std::clamp<size_t>(cores / kSegmentThreads, 1, kMostSegments);

  if (audio_codec) {
    s.audio = Ffmpeg().avcodec_alloc_context3(audio_codec);
    if (!s.audio) return fail("the sound encoder", AVERROR(ENOMEM));
    s.audio->sample_rate = kVideoSampleRate;
    Ffmpeg().av_channel_layout_default(&s.audio->ch_layout, 1);
    s.audio->sample_fmt = audio_codec->sample_fmts ? audio_codec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
    s.audio->bit_rate = mp4 ? 96000 : 64000;
    s.audio->time_base = AVRational{1, kVideoSampleRate};
    if (s.format->oformat->flags & AVFMT_GLOBALHEADER) s.audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    result = Ffmpeg().avcodec_open2(s.audio, audio_codec, nullptr);
    if (result < 0) return fail("opening " + audio_name, result);
    s.audio_stream = Ffmpeg().avformat_new_stream(s.format, nullptr);
    if (!s.audio_stream) return fail("the sound stream", AVERROR(ENOMEM));
    s.audio_stream->time_base = s.audio->time_base;
    result = Ffmpeg().avcodec_parameters_from_context(s.audio_stream->codecpar, s.audio);
    if (result < 0) return fail("the sound stream", result);
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    result = Ffmpeg().swr_alloc_set_opts2(&s.resampler, &s.audio->ch_layout, s.audio->sample_fmt, kVideoSampleRate,
                                          &mono, AV_SAMPLE_FMT_FLT, kVideoSampleRate, 0, nullptr);
    if (result < 0 || (result = Ffmpeg().swr_init(s.resampler)) < 0) return fail("the sound conversion", result);
    s.sound = Ffmpeg().av_frame_alloc();
    if (!s.sound) return fail("the sound frame", AVERROR(ENOMEM));
    s.sound->format = s.audio->sample_fmt;
    s.sound->sample_rate = kVideoSampleRate;
    s.sound->nb_samples = s.audio->frame_size > 0 ? s.audio->frame_size : 1024;
    Ffmpeg().av_channel_layout_copy(&s.sound->ch_layout, &s.audio->ch_layout);
    result = Ffmpeg().av_frame_get_buffer(s.sound, 0);
    if (result < 0) return fail("the sound frame", result);
  }

  s.packet = Ffmpeg().av_packet_alloc();
  if (!s.packet) return fail("the frames", AVERROR(ENOMEM));

  AVDictionary* muxer_options = nullptr;
  if (mp4) Ffmpeg().av_dict_set(&muxer_options, "movflags", "+faststart", 0);
  result = Ffmpeg().avformat_write_header(s.format, &muxer_options);
  Ffmpeg().av_dict_free(&muxer_options);
  if (result < 0) return fail("the container's header", result);
  return std::unique_ptr<VideoEncoder>(new VideoEncoder(std::move(state)));
}

bool VideoEncoder::AddFrame(const IndexedImage& picture, long long at) {
  State& s = *state_;
  return !s.failed && s.AddPicture(picture, at, false);
}

bool VideoEncoder::AddSamples(const float* samples, size_t count) {
  State& s = *state_;
  if (!s.audio || s.failed) return !s.failed;
  s.pending.insert(s.pending.end(), samples, samples + count);
  const size_t frame = static_cast<size_t>(s.sound->nb_samples);
  size_t at = 0;
  for (; s.pending.size() - at >= frame; at += frame)
    if (!s.SendSound(s.pending.data() + at, static_cast<int>(frame))) return false;
  s.pending.erase(s.pending.begin(), s.pending.begin() + static_cast<ptrdiff_t>(at));
  return true;
}

bool VideoEncoder::Finish(long long end) {
  State& s = *state_;
  // The last picture is one long frame, and once more at the very end:
  // players that take a video's length from its last frame's time get it
  // right too.
  if (!s.failed && s.last_at >= 0 && s.last_at < end - 1) s.AddPicture(s.shown, end - 1, true);
  if (!s.failed && !s.segments.empty()) s.segments.back()->End(end);
  if (s.audio && !s.pending.empty()) {
    // The last audio frame is filled up with silence.
    s.pending.resize(static_cast<size_t>(s.sound->nb_samples), 0.0f);
    s.SendSound(s.pending.data(), s.sound->nb_samples);
    s.pending.clear();
  }
  if (s.audio) s.EncodeSound(nullptr);
  while (!s.segments.empty() && !s.failed) s.WriteSegment();
  s.WriteSound(true);
  if (s.failed) return false;
  const int result = Ffmpeg().av_write_trailer(s.format);
  if (result < 0) return s.Fail("the container's end", result);
  Ffmpeg().avio_flush(s.io);
  if (s.io->error < 0) return s.Fail("writing", s.io->error);
  return true;
}

const std::string& VideoEncoder::problem() const { return state_->problem; }

}  // namespace ansireel
