// plat::AudioDevice: opening system and loopback devices through OpenAL Soft.
#include "platform/audio/AudioDevice.h"

#include <AL/alext.h>

#include <atomic>

#include "platform/audio/AlsaMessages.h"
#include "platform/plat/system/Log.h"

namespace plat {

namespace {

// Opens an OpenAL device of the requested kind, pairs it with a context and ties the lifetime of
// both to one object. open leaves the context idle until makeCurrent is called. makeCurrent and
// clearCurrent copy each change into a process-wide atomic, which is all hasCurrentContext reads,
// so a context switched by direct OpenAL calls would not show there.
std::atomic<AudioDevice::Kind>& newDeviceKind() {
  static std::atomic<AudioDevice::Kind> kind{AudioDevice::Kind::system};
  return kind;
}

// The context last made current through this class. Kept here so that other threads can ask whether
// audio output is open without an OpenAL call.
std::atomic<ALCcontext*>& currentContext() {
  static std::atomic<ALCcontext*> context{nullptr};
  return context;
}

ALCdevice* openLoopbackDevice() {
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
    Log("audio: OpenAL has no loopback device");
    return nullptr;
  }
  return alcLoopbackOpenDeviceSOFT(nullptr);
}

}  // namespace

void AudioDevice::setKindForNewDevices(Kind kind) { newDeviceKind().store(kind); }
AudioDevice::Kind AudioDevice::kindForNewDevices() { return newDeviceKind().load(); }

std::unique_ptr<AudioDevice> AudioDevice::open(Kind kind) {
  ALCdevice* device = nullptr;
  if (kind == Kind::loopback) {
    device = openLoopbackDevice();
  } else if (kind == Kind::system) {
    // Has to come before alcOpenDevice, which may already make ALSA print its messages.
    RouteAlsaMessagesToLog();
    device = alcOpenDevice(nullptr);
  }
  // Kind::none matches neither branch above and arrives here with a null device, taking the same
  // path as a failed open.
  if (device == nullptr) {
    Log("audio: no sound device could be opened; playing without sound");
    return nullptr;
  }
  // Attribute and value pairs ended by 0. render depends on them: its int16_t output with two
  // samples per frame is this stereo, short format.
  const ALCint loopbackAttributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                       ALC_STEREO_SOFT,
                                       ALC_FORMAT_TYPE_SOFT,
                                       ALC_SHORT_SOFT,
                                       ALC_FREQUENCY,
                                       kLoopbackFrequency,
                                       0};
  ALCcontext* context = alcCreateContext(device, kind == Kind::loopback ? loopbackAttributes : nullptr);
  if (context == nullptr) {
    Log("audio: no OpenAL context could be created (error %x)", alcGetError(device));
    // No AudioDevice owns the device yet, so it must be closed by hand.
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<AudioDevice>(new AudioDevice(kind, device, context));
}

AudioDevice::AudioDevice(Kind kind, ALCdevice* device, ALCcontext* context)
    : kind_(kind), device_(device), context_(context) {}

AudioDevice::~AudioDevice() {
  // Another device's context is left current. The order matters: the context is released, then
  // destroyed, and only then is its device closed.
  if (alcGetCurrentContext() == context_) clearCurrent();
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

bool AudioDevice::makeCurrent() {
  if (alcMakeContextCurrent(context_) != ALC_TRUE) return false;
  // Stored only after OpenAL accepts, so a refusal leaves the previous value in place.
  currentContext().store(context_);
  return true;
}

void AudioDevice::clearCurrent() {
  alcMakeContextCurrent(nullptr);
  currentContext().store(nullptr);
}

bool AudioDevice::hasCurrentContext() { return currentContext().load() != nullptr; }
void AudioDevice::suspend() { alcSuspendContext(context_); }
void AudioDevice::process() { alcProcessContext(context_); }

bool AudioDevice::render(int16_t* out, int frames) {
  if (kind_ != Kind::loopback || frames < 0) return false;
  alcRenderSamplesSOFT(device_, out, frames);
  return true;
}

}  // namespace plat
