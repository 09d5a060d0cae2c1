/*
 * Reads a media file into memory as RGB pictures with millisecond times plus a run of float
 * samples, and measures how far two such pictures differ. DecodeVideo opens the container, sets up
 * a decoder for the pictures and one for the sound, and hands each packet to the decoder of its
 * stream. After a packet is accepted that decoder is drained at once, pictures passing through
 * swscale and sound through swresample. A single packet and a single frame are reused for the
 * whole run, and a null packet at the end makes each decoder give up what it still holds.
 */
#include "render/video_decode.h"

#include <cstdlib>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace ansireel::testing {
namespace {

struct Decoder {
  AVCodecContext* context = nullptr;
  int stream = -1;
  // Also runs when Open found no stream: the context is then still null, which
  // avcodec_free_context accepts.
  ~Decoder() { avcodec_free_context(&context); }
  bool Open(AVFormatContext* format, AVMediaType type) {
    stream = av_find_best_stream(format, type, -1, -1, nullptr, 0);
    if (stream < 0) return false;
    const AVCodec* codec = avcodec_find_decoder(format->streams[stream]->codecpar->codec_id);
    context = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(context, format->streams[stream]->codecpar);
    // Gives the decoder the unit of the packets' timestamps, which the codec parameters do not
    // carry; it is set before the codec is opened.
    context->pkt_timebase = format->streams[stream]->time_base;
    return avcodec_open2(context, codec, nullptr) >= 0;
  }
};

RgbPicture ToRgbPicture(const AVFrame* frame) {
  // Only BT.709 is told apart; any other tag, an unspecified one included, takes swscale's default
  // matrix.
  const int colorspace = frame->colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_DEFAULT;
  SwsContext* sws = sws_getContext(frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                   frame->width, frame->height, AV_PIX_FMT_RGB24, SWS_POINT | SWS_ACCURATE_RND |
                                   SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr);
  // The stream's matrix and range into full-range RGB.
  sws_setColorspaceDetails(sws, sws_getCoefficients(colorspace), frame->color_range == AVCOL_RANGE_JPEG,
                           sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
  std::vector<uint8_t> rgb(static_cast<size_t>(frame->width) * frame->height * 3);
  uint8_t* planes[] = {rgb.data()};
  const int strides[] = {frame->width * 3};
  sws_scale(sws, frame->data, frame->linesize, 0, frame->height, planes, strides);
  sws_freeContext(sws);
  RgbPicture picture{frame->width, frame->height, {}};
  picture.pixels.resize(static_cast<size_t>(frame->width) * frame->height);
  // Packs three bytes into 0xRRGGBB, so 1, 2, 3 become 0x010203; Compare relies on this layout for
  // its shifts.
  for (size_t i = 0; i < picture.pixels.size(); ++i)
    picture.pixels[i] = static_cast<uint32_t>(rgb[3 * i] << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2]);
  return picture;
}

}  // namespace

DecodedVideo DecodeVideo(const std::string& path) {
  DecodedVideo video;
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) {
    video.error = "cannot open " + path;
    return video;
  }
  // Closes the container on each return from here on, the early one without a video stream
  // included.
  std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> closer(format,
                                                                       [](AVFormatContext* f) { avformat_close_input(&f); });
  avformat_find_stream_info(format, nullptr);
  Decoder pictures, sound;
  if (!pictures.Open(format, AVMEDIA_TYPE_VIDEO)) {
    video.error = "no video stream";
    return video;
  }
  video.has_audio = sound.Open(format, AVMEDIA_TYPE_AUDIO);
  SwrContext* swr = nullptr;
  if (video.has_audio) {
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    swr_alloc_set_opts2(&swr, &mono, AV_SAMPLE_FMT_FLT, 48000, &sound.context->ch_layout, sound.context->sample_fmt,
                        sound.context->sample_rate, 0, nullptr);
    swr_init(swr);
  }
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  const AVRational video_base = format->streams[pictures.stream]->time_base;
  const auto drain = [&](Decoder& decoder) {
    // One packet may yield no frame or several; a negative result, for more input wanted or the
    // end reached, stops the loop.
    while (avcodec_receive_frame(decoder.context, frame) >= 0) {
      if (&decoder == &pictures) {
        video.frames.push_back(ToRgbPicture(frame));
        video.frame_ms.push_back(av_rescale_q(frame->best_effort_timestamp, video_base, AVRational{1, 1000}));
      } else {
        // The spare room is for output longer than the input: 1024 samples at 44.1 kHz make about
        // 1115 at 48 kHz.
        std::vector<float> out(static_cast<size_t>(frame->nb_samples) + 256);
        uint8_t* planes[] = {reinterpret_cast<uint8_t*>(out.data())};
        const int n = swr_convert(swr, planes, static_cast<int>(out.size()),
                                  const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
        if (n > 0) video.samples.insert(video.samples.end(), out.begin(), out.begin() + n);
      }
    }
  };
  while (av_read_frame(format, packet) >= 0) {
    // Packets of other streams, such as subtitles, get no decoder and are dropped.
    Decoder* decoder = packet->stream_index == pictures.stream ? &pictures
                       : video.has_audio && packet->stream_index == sound.stream ? &sound
                                                                                 : nullptr;
    if (decoder && avcodec_send_packet(decoder->context, packet) >= 0) drain(*decoder);
    av_packet_unref(packet);
  }
  // Decoders hold frames back for reordering; without this flush the last pictures would be
  // missing.
  avcodec_send_packet(pictures.context, nullptr);
  drain(pictures);
  if (video.has_audio) {
    avcodec_send_packet(sound.context, nullptr);
    drain(sound);
  }
  av_frame_free(&frame);
  av_packet_free(&packet);
  swr_free(&swr);
  video.ok = true;
  return video;
}

PictureDifference Compare(const RgbPicture& a, const RgbPicture& b) {
  PictureDifference difference;
  if (a.width != b.width || a.height != b.height) return difference;
  // Replaces the -1 kept for unequal sizes, so identical pictures give 0.
  difference.largest = 0;
  double sum = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i)
    for (int shift : {16, 8, 0}) {
      const int d = std::abs(static_cast<int>(a.pixels[i] >> shift & 255) - static_cast<int>(b.pixels[i] >> shift & 255));
      difference.largest = std::max(difference.largest, d);
      sum += d;
    }
  // Three channels count per pixel: a single channel off by 6 in a picture of two pixels gives 6 /
  // 6 = 1.
  difference.mean = a.pixels.empty() ? 0 : sum / (3.0 * static_cast<double>(a.pixels.size()));
  return difference;
}

}  // namespace ansireel::testing
