#include "render/video_encoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "render/ffmpeg_library.h"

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

struct Yuv {
  uint8_t y, u, v;
};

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

struct VideoEncoder::State {
  VideoSettings settings;
  Yuv colours[256] = {};
  AVFormatContext* format = nullptr;
  AVIOContext* io = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  AVStream* video_stream = nullptr;
  AVStream* audio_stream = nullptr;
  AVFrame* picture = nullptr;
  AVFrame* sound = nullptr;
  AVPacket* packet = nullptr;
  SwrContext* resampler = nullptr;
  std::vector<float> pending;  // samples not yet a whole audio frame
  IndexedImage shown;          // the picture the frame holds
  // The frame in `picture`, sent once the next one's time tells how long
  // it lasts; -1: none.
  long long pending_at = -1;
  long long key_at = 0;  // the last key frame
  // Frames sent and how long they last, until their packets come.
  std::map<int64_t, int64_t> spans;
  long long samples = 0;
  bool failed = false;
  std::string problem;

  ~State() {
    Ffmpeg().avcodec_free_context(&video);
    Ffmpeg().avcodec_free_context(&audio);
    Ffmpeg().av_frame_free(&picture);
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
  bool Encode(AVCodecContext* codec, AVStream* stream, const AVFrame* frame) {
    if (failed) return false;
    int result = Ffmpeg().avcodec_send_frame(codec, frame);
    if (result < 0) return Fail("sending a frame", result);
    for (;;) {
      result = Ffmpeg().avcodec_receive_packet(codec, packet);
      if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return true;
      if (result < 0) return Fail("encoding", result);
      if (codec == video) {
        const auto span = spans.find(packet->pts);
        if (span != spans.end()) {
          packet->duration = span->second;
          spans.erase(span);
        }
      }
      Ffmpeg().av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      result = Ffmpeg().av_interleaved_write_frame(format, packet);
      if (result < 0) return Fail("writing", result);
    }
  }

  // The frame holds the picture before (`shown`): only the rows of dots
  // that changed since are converted again.
  void Convert(const IndexedImage& image) {
    const bool all = shown.width != image.width || shown.height != image.height;
    const int scale = settings.scale;
    const bool halved = picture->format == AV_PIX_FMT_YUV420P;
    for (int sy = 0; sy < image.height; ++sy) {
      const uint8_t* dots = image.pixels.data() + static_cast<size_t>(sy) * image.width;
      if (!all && std::memcmp(dots, shown.pixels.data() + static_cast<size_t>(sy) * image.width,
                              static_cast<size_t>(image.width)) == 0)
        continue;
      for (int dy = 0; dy < scale; ++dy) {
        uint8_t* row = picture->data[0] + static_cast<ptrdiff_t>(sy * scale + dy) * picture->linesize[0];
        if (dy > 0) {
          std::memcpy(row, row - picture->linesize[0], static_cast<size_t>(image.width * scale));
          continue;
        }
        for (int x = 0; x < image.width; ++x)
          std::memset(row + x * scale, colours[dots[x]].y, static_cast<size_t>(scale));
      }
      if (!halved) {
        for (int dy = 0; dy < scale; ++dy) {
          const int y = sy * scale + dy;
          uint8_t* u = picture->data[1] + static_cast<ptrdiff_t>(y) * picture->linesize[1];
          uint8_t* v = picture->data[2] + static_cast<ptrdiff_t>(y) * picture->linesize[2];
          for (int x = 0; x < image.width; ++x) {
            std::memset(u + x * scale, colours[dots[x]].u, static_cast<size_t>(scale));
            std::memset(v + x * scale, colours[dots[x]].v, static_cast<size_t>(scale));
          }
        }
        continue;
      }
      // Halved planes: each sample stands for 2 x 2 dots of the frame,
      // averaged; at an even scale they are all one dot's colour.
      for (int y = sy * scale / 2; y < ((sy + 1) * scale + 1) / 2; ++y) ConvertChromaRow(image, y);
    }
    shown = image;
  }

  void ConvertChromaRow(const IndexedImage& image, int cy) {
    const int scale = settings.scale;
    uint8_t* u = picture->data[1] + static_cast<ptrdiff_t>(cy) * picture->linesize[1];
    uint8_t* v = picture->data[2] + static_cast<ptrdiff_t>(cy) * picture->linesize[2];
    const int chroma_width = (picture->width + 1) / 2;
    const auto index_at = [&](int x, int y) -> uint8_t {
      const int sx = std::min(x / scale, image.width - 1), sy = std::min(y / scale, image.height - 1);
      return image.At(sx, sy);
    };
    if (scale % 2 == 0) {
      const uint8_t* dots = image.pixels.data() + static_cast<size_t>(2 * cy / scale) * image.width;
      for (int cx = 0; cx < chroma_width; ++cx) {
        const Yuv c = colours[dots[2 * cx / scale]];
        u[cx] = c.u;
        v[cx] = c.v;
      }
      return;
    }
    for (int cx = 0; cx < chroma_width; ++cx) {
      int su = 0, sv = 0;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          const Yuv c = colours[index_at(2 * cx + dx, 2 * cy + dy)];
          su += c.u;
          sv += c.v;
        }
      u[cx] = static_cast<uint8_t>((su + 2) / 4);
      v[cx] = static_cast<uint8_t>((sv + 2) / 4);
    }
  }

  // The frame in `picture`, lasting until frame `next`. Key frames come by
  // time, not by count, since a still picture makes no frames; the last
  // picture once more at the end is never one.
  bool SendPending(long long next, bool repeat = false) {
    picture->pts = pending_at;
    const bool key = pending_at == 0 || (!repeat && pending_at - key_at >= KeyInterval());
    if (key) key_at = pending_at;
    picture->pict_type = key ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
    spans[pending_at] = next - pending_at;
    return Encode(video, video_stream, picture);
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
    return Encode(audio, audio_stream, sound);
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
  const auto tag = [&](const char* key, const std::string& value) {
    if (!value.empty()) Ffmpeg().av_dict_set(&s.format->metadata, key, value.c_str(), 0);
  };
  tag("title", settings.title);
  tag("artist", settings.artist);
  tag("comment", settings.comment);

  // The picture: even sizes for the halved colour planes.
  const bool halved = !settings.lossless;
  int width = settings.width * settings.scale, height = settings.height * settings.scale;
  if (halved) {
    width += width % 2;
    height += height % 2;
  }
  s.video = Ffmpeg().avcodec_alloc_context3(video_codec);
  if (!s.video) return fail("the video encoder", AVERROR(ENOMEM));
  s.video->width = width;
  s.video->height = height;
  s.video->pix_fmt = halved ? AV_PIX_FMT_YUV420P : AV_PIX_FMT_YUV444P;
  s.video->time_base = AVRational{1, settings.fps};
  s.video->framerate = AVRational{settings.fps, 1};
  // Counted in frames, which come only with changes: the key frames by
  // time (SendPending) come first.
  s.video->gop_size = settings.fps * kKeySeconds;
  s.video->colorspace = AVCOL_SPC_BT709;
  s.video->color_primaries = AVCOL_PRI_BT709;
  s.video->color_trc = AVCOL_TRC_BT709;
  s.video->color_range = AVCOL_RANGE_MPEG;
  if (s.format->oformat->flags & AVFMT_GLOBALHEADER) s.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  AVDictionary* video_options = nullptr;
  if (video_name == "libx264") {
    // Measured on drawings (bench/video_bench.cc). No B-frames: a frame's
    // time in MP4 is then its decoding time too, so the long frames of a
    // still picture have their true lengths, and B-frames saved 3 %. A new
    // cell is most often the one beside it again, which only an exhaustive
    // search a cell wide finds (a third smaller); 4 x 4 transforms suit
    // 2 x 2 dots better than 8 x 8 ones (a sixth smaller).
    Ffmpeg().av_dict_set(&video_options, "preset", "veryfast", 0);
    Ffmpeg().av_dict_set(&video_options, settings.lossless ? "qp" : "crf", settings.lossless ? "0" : "26", 0);
    Ffmpeg().av_dict_set(&video_options, "x264-params",
                         "rc-lookahead=10:bframes=0:me=esa:merange=16:weightp=0:no-8x8dct=1", 0);
    // Past 8 threads x264 waits on itself more than it works on these
    // small changes, and on a busy machine more threads only queue.
    s.video->thread_count = 8;
  } else if (video_name == "libvpx-vp9") {
    Ffmpeg().av_dict_set(&video_options, "deadline", "realtime", 0);
    Ffmpeg().av_dict_set(&video_options, "cpu-used", "8", 0);
    Ffmpeg().av_dict_set(&video_options, "row-mt", "1", 0);
    Ffmpeg().av_dict_set(&video_options, "tile-columns", "2", 0);
    if (settings.lossless) {
      Ffmpeg().av_dict_set(&video_options, "lossless", "1", 0);
    } else {
      Ffmpeg().av_dict_set(&video_options, "crf", "32", 0);
      s.video->bit_rate = 0;
    }
    s.video->thread_count = 0;
  }
  result = Ffmpeg().avcodec_open2(s.video, video_codec, &video_options);
  Ffmpeg().av_dict_free(&video_options);
  if (result < 0) return fail("opening " + video_name, result);
  s.video_stream = Ffmpeg().avformat_new_stream(s.format, nullptr);
  if (!s.video_stream) return fail("the video stream", AVERROR(ENOMEM));
  s.video_stream->time_base = s.video->time_base;
  s.video_stream->avg_frame_rate = s.video->framerate;
  result = Ffmpeg().avcodec_parameters_from_context(s.video_stream->codecpar, s.video);
  if (result < 0) return fail("the video stream", result);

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

  s.picture = Ffmpeg().av_frame_alloc();
  s.packet = Ffmpeg().av_packet_alloc();
  if (!s.picture || !s.packet) return fail("the frames", AVERROR(ENOMEM));
  s.picture->format = s.video->pix_fmt;
  s.picture->width = width;
  s.picture->height = height;
  result = Ffmpeg().av_frame_get_buffer(s.picture, 0);
  if (result < 0) return fail("the frames", result);
  // Colour 0 where no dot falls (the padding to even sizes).
  const int chroma_height = halved ? height / 2 : height;
  for (int plane = 0; plane < 3; ++plane) {
    const uint8_t value = plane == 0 ? s.colours[0].y : plane == 1 ? s.colours[0].u : s.colours[0].v;
    std::memset(s.picture->data[plane], value,
                static_cast<size_t>(s.picture->linesize[plane]) * (plane == 0 ? height : chroma_height));
  }

  AVDictionary* muxer_options = nullptr;
  if (mp4) Ffmpeg().av_dict_set(&muxer_options, "movflags", "+faststart", 0);
  result = Ffmpeg().avformat_write_header(s.format, &muxer_options);
  Ffmpeg().av_dict_free(&muxer_options);
  if (result < 0) return fail("the container's header", result);
  return std::unique_ptr<VideoEncoder>(new VideoEncoder(std::move(state)));
}

bool VideoEncoder::AddFrame(const IndexedImage& picture, long long at) {
  State& s = *state_;
  if (s.failed) return false;
  if (s.pending_at >= 0 && !s.SendPending(at)) return false;
  // The encoder may still hold the frame before.
  const int result = Ffmpeg().av_frame_make_writable(s.picture);
  if (result < 0) return s.Fail("the frame", result);
  s.Convert(picture);
  s.pending_at = at;
  return true;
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
  bool repeat = false;
  if (s.pending_at >= 0 && s.pending_at < end - 1 && s.SendPending(end - 1)) {
    s.pending_at = end - 1;
    repeat = true;
  }
  if (s.pending_at >= 0) s.SendPending(end, repeat);
  if (s.audio && !s.pending.empty()) {
    // The last audio frame is filled up with silence.
    s.pending.resize(static_cast<size_t>(s.sound->nb_samples), 0.0f);
    s.SendSound(s.pending.data(), s.sound->nb_samples);
    s.pending.clear();
  }
  s.Encode(s.video, s.video_stream, nullptr);
  if (s.audio) s.Encode(s.audio, s.audio_stream, nullptr);
  if (s.failed) return false;
  const int result = Ffmpeg().av_write_trailer(s.format);
  if (result < 0) return s.Fail("the container's end", result);
  Ffmpeg().avio_flush(s.io);
  if (s.io->error < 0) return s.Fail("writing", s.io->error);
  return true;
}

const std::string& VideoEncoder::problem() const { return state_->problem; }

}  // namespace ansireel
