#include "terminal/speaker.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>

namespace ansireel {

namespace {

constexpr int kSampleRate = 48000;
// About 5 ms a buffer: a tone starts and stops within a few milliseconds.
constexpr int kBufferSamples = 256;

long long NowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void FillSquareWave(void* user, Uint8* stream, int length_bytes) {
  static_cast<SquareWave*>(user)->Fill(reinterpret_cast<int16_t*>(stream),
                                       length_bytes / static_cast<int>(sizeof(int16_t)));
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

// SDL2's audio calls, looked up when a speaker that sounds is opened: SDL2
// and the fifty libraries it brings are loaded only by a run that sounds,
// never by the headless ones or with sound off. The library stays loaded
// until the program ends (its threads may outlive the device by a moment).
struct Speaker::Sdl {
  decltype(&SDL_SetHint) set_hint = nullptr;
  decltype(&SDL_InitSubSystem) init_subsystem = nullptr;
  decltype(&SDL_QuitSubSystem) quit_subsystem = nullptr;
  decltype(&SDL_OpenAudioDevice) open_audio_device = nullptr;
  decltype(&SDL_PauseAudioDevice) pause_audio_device = nullptr;
  decltype(&SDL_CloseAudioDevice) close_audio_device = nullptr;

  bool Load() {
    void* library = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    Find(library, "SDL_SetHint", set_hint);
    Find(library, "SDL_InitSubSystem", init_subsystem);
    Find(library, "SDL_QuitSubSystem", quit_subsystem);
    Find(library, "SDL_OpenAudioDevice", open_audio_device);
    Find(library, "SDL_PauseAudioDevice", pause_audio_device);
    Find(library, "SDL_CloseAudioDevice", close_audio_device);
    return set_hint && init_subsystem && quit_subsystem && open_audio_device && pause_audio_device &&
           close_audio_device;
  }

 private:
  template <typename Function>
  static void Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
  }
};

Speaker::Speaker(bool enabled) {
  if (!enabled) return;
  QuietStandardError quiet;
  auto sdl = std::make_unique<Sdl>();
  if (!sdl->Load()) return;
  sdl_ = std::move(sdl);
  // The program watches its own signals.
  sdl_->set_hint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (sdl_->init_subsystem(SDL_INIT_AUDIO) != 0) return;
  sdl_started_ = true;
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kBufferSamples;
  want.callback = FillSquareWave;
  want.userdata = &wave_;
  SDL_AudioSpec have{};
  device_ = sdl_->open_audio_device(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) return;
  wave_.set_sample_rate(have.freq > 0 ? have.freq : kSampleRate);
  sdl_->pause_audio_device(device_, 0);
}

Speaker::~Speaker() {
  if (device_ != 0) sdl_->close_audio_device(device_);
  if (sdl_started_) sdl_->quit_subsystem(SDL_INIT_AUDIO);
}

void Speaker::ToneOn(int frequency_hz) {
  if (device_ != 0) wave_.ToneOn(frequency_hz, NowUs());
}

void Speaker::ToneOff() {
  if (device_ != 0) wave_.ToneOff(NowUs());
}

}  // namespace ansireel
