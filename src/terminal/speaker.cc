#include "terminal/speaker.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace ansireel {

namespace {

constexpr int kSampleRate = 48000;
// About 5 ms a buffer: a tone starts and stops within a few milliseconds.
constexpr int kBufferSamples = 256;
constexpr int16_t kAmplitude = 6000;

long long NowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void FillSquareWave(void* user, Uint8* stream, int length_bytes) {
  auto& wave = *static_cast<Speaker::Wave*>(user);
  auto* out = reinterpret_cast<int16_t*>(stream);
  const int samples = length_bytes / static_cast<int>(sizeof(int16_t));
  int tail = wave.tail_samples.exchange(0);
  const int tail_hz = wave.tail_hz.load();
  const int tone = wave.tone_number.load();
  if (wave.frequency_hz.load() != 0) wave.played_tone.store(tone);
  for (int i = 0; i < samples; ++i) {
    int hz = wave.frequency_hz.load(std::memory_order_relaxed);
    if (hz == 0 && tail > 0) {
      hz = tail_hz;
      --tail;
    }
    if (hz <= 0) {
      out[i] = 0;
      continue;
    }
    wave.phase += static_cast<double>(hz) / wave.sample_rate;
    if (wave.phase >= 1.0) wave.phase -= static_cast<int>(wave.phase);
    out[i] = wave.phase < 0.5 ? kAmplitude : static_cast<int16_t>(-kAmplitude);
  }
}

// Audio libraries report a missing device on standard error; nobody needs
// to see that.
class QuietStandardError {
 public:
  QuietStandardError() {
    const int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null_fd < 0) return;
    saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    ::dup2(null_fd, STDERR_FILENO);
    ::close(null_fd);
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

Speaker::Speaker(bool enabled) {
  if (!enabled) return;
  QuietStandardError quiet;
  // The program watches its own signals.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  sdl_started_ = true;
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kBufferSamples;
  want.callback = FillSquareWave;
  want.userdata = &wave_;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) return;
  wave_.sample_rate = have.freq > 0 ? have.freq : kSampleRate;
  SDL_PauseAudioDevice(device_, 0);
}

Speaker::~Speaker() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (sdl_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Speaker::ToneOn(int frequency_hz) {
  if (device_ == 0) return;
  if (wave_.frequency_hz.load() == 0) {
    on_since_us_ = NowUs();
    wave_.tone_number.fetch_add(1);
  }
  wave_.frequency_hz.store(frequency_hz > 0 ? frequency_hz : 0);
}

void Speaker::ToneOff() {
  if (device_ == 0) return;
  const int hz = wave_.frequency_hz.exchange(0);
  if (hz == 0 || wave_.played_tone.load() == wave_.tone_number.load()) return;
  // Off again before the device's next buffer: owe it what the tone
  // lasted, at most a few buffers.
  const long long lasted = (NowUs() - on_since_us_) * wave_.sample_rate / 1000000;
  wave_.tail_hz.store(hz);
  wave_.tail_samples.store(static_cast<int>(std::min<long long>(lasted, 4 * kBufferSamples)));
}

}  // namespace ansireel
