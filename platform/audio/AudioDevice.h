// plat::AudioDevice: one OpenAL output device with its context. A system device plays through the
// configured OpenAL driver (ALSOFT_DRIVERS=null for headless runs); a loopback device
// (ALC_SOFT_loopback) produces nothing on its own and is mixed only when render() asks, so tests can
// hear exactly what was played. Which kind open() makes is a process-wide choice tests set.
//
// Owns the device and the context; destroying it destroys the context (made not current first when
// it is) and closes the device. Threads: main thread only, except open, which any thread may call,
// and hasCurrentContext, which any thread may ask (it makes no OpenAL call).
#pragma once

#include <AL/alc.h>

#include <cstdint>
#include <memory>

namespace plat {

class AudioDevice {
 public:
  // none: open() finds no device, as on a machine without audio output.
  enum class Kind { system, loopback, none };

  // Output format of loopback devices: stereo, signed 16-bit, this many frames per second.
  static constexpr int kLoopbackFrequency = 44100;

  // The kind later open() calls make; system at start.
  static void setKindForNewDevices(Kind kind);
  static Kind kindForNewDevices();

  // Opens the default device of the kind (the chosen one by default) and creates a context on it
  // (not yet current). Null, with a log line, when there is no device or no context. Any thread.
  static std::unique_ptr<AudioDevice> open(Kind kind = kindForNewDevices());

  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  ~AudioDevice();

  ALCcontext* context() const { return context_; }
  bool isLoopback() const { return kind_ == Kind::loopback; }

  // Makes the context current (process-wide). False when OpenAL refuses.
  bool makeCurrent();
  // Leaves no context current.
  static void clearCurrent();
  // True when a context made current here still is.
  static bool hasCurrentContext();
  // Stops and restarts the context's processing.
  void suspend();
  void process();

  // Loopback devices only: mixes `frames` stereo frames into out (2 * frames samples). False for a
  // system device.
  bool render(int16_t* out, int frames);

 private:
  AudioDevice(Kind kind, ALCdevice* device, ALCcontext* context);

  const Kind kind_;
  ALCdevice* const device_;
  ALCcontext* const context_;
};

}  // namespace plat
