// FFmpeg's libraries, loaded the first time a video is made rather than when
// the program starts: they and what they pull in are well over a hundred
// shared objects, which every other command would pay for at each start.
// The video code calls them through this table, by their own names.
#pragma once

#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/mathematics.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
}

namespace ansireel {

// clang-format off
#define ANSIREEL_FFMPEG_FUNCTIONS(X)                                                        \
  X(av_channel_layout_copy)     X(av_channel_layout_default) X(av_dict_free)               \
  X(av_dict_set)                X(av_frame_alloc)            X(av_frame_free)              \
  X(av_frame_get_buffer)        X(av_frame_make_writable)    X(av_free)                    \
  X(av_freep)                   X(av_interleaved_write_frame) X(av_log_set_level)          \
  X(av_malloc)                  X(av_packet_alloc)           X(av_packet_free)             \
  X(av_packet_rescale_ts)       X(av_strerror)               X(av_write_trailer)           \
  X(av_packet_clone)            X(av_packet_ref)             X(av_packet_unref)            \
  X(av_rescale_q)                                                                          \
  X(avcodec_alloc_context3)     X(avcodec_find_encoder_by_name) X(avcodec_free_context)    \
  X(avcodec_open2)              X(avcodec_parameters_from_context) X(avcodec_receive_packet) \
  X(avcodec_send_frame)         X(avformat_alloc_output_context2) X(avformat_free_context) \
  X(avformat_new_stream)        X(avformat_write_header)     X(avio_alloc_context)         \
  X(avio_context_free)          X(avio_flush)                X(swr_alloc_set_opts2)        \
  X(swr_convert)                X(swr_free)                  X(swr_init)
// clang-format on

struct FfmpegLibrary {
#define ANSIREEL_FFMPEG_POINTER(name) decltype(&::name) name = nullptr;
  ANSIREEL_FFMPEG_FUNCTIONS(ANSIREEL_FFMPEG_POINTER)
#undef ANSIREEL_FFMPEG_POINTER
  // Why the libraries could not be loaded; empty once every function is
  // there.
  std::string problem;
};

// The table, loaded on the first call (the libraries stay loaded: an
// encoder's threads may still be ending when a render returns). Never
// changes after that, so any thread may read it.
const FfmpegLibrary& Ffmpeg();

}  // namespace ansireel
