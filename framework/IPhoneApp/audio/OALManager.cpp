// OALManager: slots, sources, the deferred frees and the session and background handling.
#include "framework/IPhoneApp/audio/OALManager.h"

#include <AL/alc.h>
#include <sched.h>

#include <cmath>
#include <cstdio>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/files/VyrFileSystem.h"
#include "framework/IPhoneApp/audio/OALAudioData.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSession.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/ns/runloop/Timer.h"

// Plays sound effects through fixed tables of buffer slots and source slots on one OpenAL device.
// loadSoundBuffer shares a slot between loads of the same file and counts them, and startSound
// ties a buffer slot to a source slot. The last freeSoundBuffer stops those sources, deletes the
// buffer and parks its samples until a timer drops them. The device opens on another thread, and
// device() waits for it and makes it current, so it comes before the first OpenAL call.
// Interruptions and moves to and from the background share one suspend and resume path.
std::atomic<bool> OALManager::otherAppPlaying_{false};

namespace {

using plat::AudioSession;

// Error lines go to standard output, as the device build printed them.
void PrintError(const char* format, unsigned value) {
  std::printf(format, value);
  std::fflush(stdout);
}

// Hands samples to a buffer: without copying when OpenAL offers the static-buffer extension, with
// a copy otherwise (the data is kept for the grace time either way).
void AttachSamples(ALuint buffer, const OALAudioData& audio) {
  using BufferDataStatic = void (*)(ALuint, ALenum, ALvoid*, ALsizei, ALsizei);
  // Looked up on the first call and kept for the rest of the run.
  static const auto bufferDataStatic =
      reinterpret_cast<BufferDataStatic>(alGetProcAddress("alBufferDataStatic"));
  // The cast is needed because the extension's signature takes a pointer to non-const data.
  auto* data = const_cast<int16_t*>(audio.samples.data());
  if (bufferDataStatic != nullptr) {
    bufferDataStatic(buffer, audio.format, data, audio.ByteSize(), audio.frequency);
  } else {
    alBufferData(buffer, audio.format, data, audio.ByteSize(), audio.frequency);
  }
}

}  // namespace

OALManager::~OALManager() {
  // A delayed enableAL may still be waiting on the run loop, and it would call into a destroyed
  // object.
  ns::RunLoop::main().cancelPerformRequests(this);
  teardownOpenAL();
  {
    // Must follow teardownOpenAL, which frees buffers and so adds entries here and may start the
    // timer. The device is gone by now, so the samples need not wait out their grace time.
    std::lock_guard lock(delayedFreeMutex_);
    delayedFrees_.clear();
    if (delayedFreeTimer_) delayedFreeTimer_->invalidate();
    delayedFreeTimer_ = nullptr;
  }
  AudioSession::shared().setActive(false);
  // The listener set in initWithDefault captures this, so it must not outlive the object.
  AudioSession::shared().clearInterruptionListener();
}

// The order matters: the session must exist before it is asked about other audio, and that answer
// picks the category set before activation. A failing step is printed and the rest still runs, so
// effects may work without a working session.
void OALManager::initWithDefault(const std::string& /*name*/) {
  AudioSession& session = AudioSession::shared();
  int32_t status = session.initialize([this](uint32_t state) { interruptionListener(state); });
  if (status != 0) std::printf("Error initializing audio session! %d\n", status);
  updateIsOtherAppPlayingAudio();
  setCategoryForOtherAudio();
  status = session.setActive(true);
  if (status != 0) std::printf("Error setting audio session active! %d\n", status);
  std::fflush(stdout);
  initOpenAL();
}

// Ambient lets another application's audio go on alongside the game, while solo ambient silences
// it. The flag is the one last stored by updateIsOtherAppPlayingAudio, so call that first for a
// current choice.
void OALManager::setCategoryForOtherAudio() {
  const int32_t status = AudioSession::shared().setCategory(
      isOtherAppPlayingAudio() ? AudioSession::kCategoryAmbient : AudioSession::kCategorySoloAmbient);
  if (status != 0) std::printf("Error setting audio session category! %d\n", status);
}

void OALManager::initOpenAL() {
  currentPause_ = false;
  device_.reset();
  const plat::AudioDevice::Kind kind = plat::AudioDevice::kindForNewDevices();
  // Opening runs on its own thread so that start-up does not wait for it. The lambda takes just
  // the device kind, read beforehand on this thread, and does not touch the manager.
  opening_ = std::async(std::launch::async, [kind] { return plat::AudioDevice::open(kind); });
  sources_.fill(kNoName);
  buffers_.fill(kNoName);
  sourceBufferIdx_.fill(-1);
  isPlaying_.fill(false);
}

// The first call after initOpenAL blocks until the open has finished. get() leaves the future
// invalid, so later calls return the stored pointer at once. Null means that the open failed or
// was never started, and callers must check for it.
plat::AudioDevice* OALManager::device() {
  if (!opening_.valid()) return device_.get();
  device_ = opening_.get();
  if (device_ != nullptr) {
    device_->makeCurrent();
    alDopplerFactor(10.0f);
    // Drops an error left by the set-up so that it is not blamed on a later call.
    alGetError();
  }
  return device_.get();
}

void OALManager::teardownOpenAL() {
  if (device() == nullptr) return;
  // Buffers and sources can only be deleted in their context, which a background move left off.
  device_->makeCurrent();
  // Buffers go before sources: freeAll stops the sounds and detaches their buffers, which still
  // needs the source names.
  freeAll();
  // Sources are kept when a sound ends and used again, so this is where they are finally deleted.
  for (ALuint& source : sources_) {
    if (source != kNoName) alDeleteSources(1, &source);
    source = kNoName;
  }
  device_.reset();
}

// A file loaded twice gives the same slot with a use count of 2 and needs two calls of
// freeSoundBuffer. The gain of the first load stays in force; a later defaultGain for the same
// file is ignored.
int OALManager::loadSoundBuffer(const std::string& file, float defaultGain) {
  if (file.empty()) return -1;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const auto index = static_cast<std::size_t>(slot);
    if (bufferFileNames_[index] == file) {
      ++bufferUsage_[index];
      return slot;
    }
  }
  int freeSlot = -1;
  for (int slot = 0; slot < kSlotCount && freeSlot < 0; ++slot) {
    const auto index = static_cast<std::size_t>(slot);
    // A buffer that its free could not delete still holds the slot: it goes first, or the slot waits.
    if (bufferFileNames_[index].empty() && (!bufferData_[index] || releaseBuffer(slot))) freeSlot = slot;
  }
  if (freeSlot < 0 || !initBuffer(file, freeSlot, defaultGain)) return -1;
  // The name is stored after initBuffer has succeeded, so a failed load leaves the slot free and
  // is not found as a loaded file.
  bufferFileNames_[static_cast<std::size_t>(freeSlot)] = file;
  bufferUsage_[static_cast<std::size_t>(freeSlot)] = 1;
  return freeSlot;
}

bool OALManager::initBuffer(const std::string& file, int slot, float defaultGain) {
  if (!validSlot(slot) || device() == nullptr) return false;
  if (!VyrFileSystem::FileExists(file.c_str())) {
    std::printf("Could not find file!");
    std::fflush(stdout);
    return false;
  }
  std::optional<OALAudioData> audio = OALAudioData::Load(file.c_str());
  if (!audio) return false;
  ALenum error = alGetError();
  if (error != AL_NO_ERROR) {
    PrintError("error loading sound: %x\n", static_cast<unsigned>(error));
    return false;
  }
  const auto index = static_cast<std::size_t>(slot);
  alGenBuffers(1, &buffers_[index]);
  error = alGetError();
  if (error != AL_NO_ERROR) {
    buffers_[index] = kNoName;
    PrintError("Error Generating Buffers: %x", static_cast<unsigned>(error));
    return false;
  }
  AttachSamples(buffers_[index], *audio);
  error = alGetError();
  if (error != AL_NO_ERROR) {
    // Takes back the buffer made above, so that a failed attach leaves the slot as empty as
    // before.
    alDeleteBuffers(1, &buffers_[index]);
    buffers_[index] = kNoName;
    PrintError("error attaching audio to buffer: %x\n", static_cast<unsigned>(error));
    return false;
  }
  // Moving the vector keeps its memory block, so the address given to alBufferDataStatic stays
  // valid. Copying it and dropping the original would not.
  bufferData_[index] = std::move(audio->samples);
  bufferDefaultGain_[index] = defaultGain;
  return true;
}

void OALManager::freeSoundBuffer(int slot) {
  if (!validSlot(slot)) return;
  const auto index = static_cast<std::size_t>(slot);
  // With two uses the count falls to 1 and the sound stays loaded. With one use it falls to 0 and
  // the slot is released.
  if (--bufferUsage_[index] >= 1) return;
  // An unused slot goes from 0 to -1 above; this puts it back to 0 so that the next load counts
  // correctly.
  bufferUsage_[index] = 0;
  // Sounds must stop before the release, because OpenAL does not let the buffer of a playing or
  // paused source be changed.
  stopSoundsFromBuffer(slot);
  bufferFileNames_[index].clear();
  // If the release fails, the slot keeps its data but has no name, and loadSoundBuffer tries the
  // release again when it looks for a free slot.
  if (bufferData_[index]) releaseBuffer(slot);
}

// Expects a slot with bufferData_ set, which its callers check. On success the samples move to the
// waiting list and the slot is empty; on failure the buffer and its data are unchanged, so the
// call can be repeated.
bool OALManager::releaseBuffer(int slot) {
  const auto index = static_cast<std::size_t>(slot);
  detachBuffer(buffers_[index]);
  bool deleted = false;
  for (int attempt = 0; attempt < kDeleteBufferAttempts && !deleted; ++attempt) {
    if (attempt > 0) sched_yield();
    // OpenAL keeps an error until it is read, so an old one is cleared here; otherwise it would
    // look as if this delete had failed.
    alGetError();
    alDeleteBuffers(1, &buffers_[index]);
    deleted = alGetError() == AL_NO_ERROR;
  }
  if (!deleted) return false;  // the buffer and its data stay as they are
  buffers_[index] = kNoName;
  std::lock_guard lock(delayedFreeMutex_);
  delayedFrees_.push_back({std::move(*bufferData_[index]), ns::RunLoop::main().now()});
  // Moving the samples out leaves the optional set, just with an empty vector. The reset is what
  // marks the slot as holding no data.
  bufferData_[index].reset();
  // One timer serves the whole list, so frees that follow while it runs do not start another.
  if (!delayedFreeTimer_) {
    delayedFreeTimer_ = ns::Timer::scheduledTimer(
        kFreeGraceSeconds, false, [this](ns::Timer&) { delayedBufferFree(); }, ns::RunLoop::main());
  }
  return true;
}

void OALManager::detachBuffer(ALuint buffer) {
  // OpenAL refuses to delete a buffer that a source still holds, stopped or not.
  for (ALuint source : sources_) {
    if (source == kNoName) continue;
    ALint attached = 0;
    alGetSourcei(source, AL_BUFFER, &attached);
    // Sources that hold other buffers are left alone, as they may still be playing.
    if (static_cast<ALuint>(attached) == buffer) alSourcei(source, AL_BUFFER, 0);
  }
}

void OALManager::freeAll() {
  for (int source = 0; source < kSlotCount; ++source) {
    if (isPlaying_[static_cast<std::size_t>(source)]) stopSound(source);
  }
  // Every use is dropped: a file loaded twice must not outlive the context.
  for (int slot = 0; slot < kSlotCount; ++slot) {
    // The body runs at least once, so a slot with no uses whose earlier delete failed gets another
    // try. A file loaded three times takes three passes.
    do {
      freeSoundBuffer(slot);
    } while (bufferUsage_[static_cast<std::size_t>(slot)] > 0);
  }
}

bool OALManager::freeBuffersPending() const {
  std::lock_guard lock(delayedFreeMutex_);
  return static_cast<bool>(delayedFreeTimer_);
}

void OALManager::delayedBufferFree() {
  std::lock_guard lock(delayedFreeMutex_);
  const double cutoff = ns::RunLoop::main().now() - kFreeGraceSeconds;
  // Entries younger than the grace time stay for the next round. One freed just after the timer
  // started is slightly too young when it fires, so it can wait nearly two grace periods.
  std::erase_if(delayedFrees_, [cutoff](const DelayedFreeInfo& info) { return info.time < cutoff; });
  // Cleared even when nothing is left, because freeBuffersPending reads a set timer as data still
  // waiting.
  if (delayedFreeTimer_) delayedFreeTimer_->invalidate();
  delayedFreeTimer_ = nullptr;
  if (!delayedFrees_.empty()) {
    delayedFreeTimer_ = ns::Timer::scheduledTimer(
        kFreeGraceSeconds, false, [this](ns::Timer&) { delayedBufferFree(); }, ns::RunLoop::main());
  }
}

ALfloat OALManager::sourceGain(int buffer, float gain) const {
  // A gain of 0.5 on a buffer with default gain 0.8 gives 0.4, and muting gives 0. The index is
  // not checked here, so callers must pass a valid buffer slot.
  return (muteEnabled_ ? 0.0f : gain) * bufferDefaultGain_[static_cast<std::size_t>(buffer)];
}

// Takes back the slots of finished sounds, picks the first free one, sets up its source and plays
// it. The position argument is not used. The returned slot is what stopSound, setVolume and
// setPitch expect, and it may be given to another sound once this one has ended.
int OALManager::startSound(int buffer, bool loop, float pitch, float gain, const VyrVector3* /*position*/) {
  if (alSuspended_ || !validSlot(buffer) || device() == nullptr) return -1;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const auto index = static_cast<std::size_t>(slot);
    if (sources_[index] == kNoName || !isPlaying_[index]) continue;
    ALint state = AL_PLAYING;
    alGetSourcei(sources_[index], AL_SOURCE_STATE, &state);
    // Paused and looping sounds are not in the stopped state, so they keep their slots.
    if (state == AL_STOPPED) freeSlot(slot);
  }
  int slot = 0;
  // Stops at the first slot that is not playing or has no source yet. If there is none, the new
  // sound is dropped and no running one is cut off.
  while (slot < kSlotCount && isPlaying_[static_cast<std::size_t>(slot)] &&
         sources_[static_cast<std::size_t>(slot)] != kNoName) {
    ++slot;
  }
  if (slot == kSlotCount) return -1;
  const auto index = static_cast<std::size_t>(slot);
  alGetError();
  if (sources_[index] == kNoName) {
    // A source is made when its slot is first needed and then reused by later sounds.
    alGenSources(1, &sources_[index]);
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
      sources_[index] = kNoName;
      PrintError("Error alGenSources: %x\n", static_cast<unsigned>(error));
      return -1;
    }
  }
  const ALuint source = sources_[index];
  alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  // The distance to a listener at the origin is 5, equal to the reference distance, so OpenAL's
  // default distance model leaves the gain at 1. At distance 6 a mono sound would drop to 5 / (5 +
  // 4 * 1), about 0.56.
  sourcePos_[index] = {0.0f, 0.0f, 5.0f};
  alSourcefv(source, AL_POSITION, sourcePos_[index].data());
  alSourcef(source, AL_REFERENCE_DISTANCE, 5.0f);
  alSourcef(source, AL_MAX_DISTANCE, 1000.0f);
  alSourcef(source, AL_ROLLOFF_FACTOR, 4.0f);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffers_[static_cast<std::size_t>(buffer)]));
  alSourcef(source, AL_GAIN, sourceGain(buffer, gain));
  alSourcef(source, AL_PITCH, pitch);
  ALenum error = alGetError();
  // The buffer name is tested too, so a slot with nothing loaded is refused. isPlaying_ is not set
  // yet, so the source slot stays free for the next call.
  if (error != AL_NO_ERROR || buffers_[static_cast<std::size_t>(buffer)] == kNoName) {
    PrintError("Error setting parameters to source: %x\n", static_cast<unsigned>(error));
    return -1;
  }
  sourceBufferIdx_[index] = buffer;
  isPlaying_[index] = true;
  alSourcePlay(source);
  error = alGetError();
  if (error != AL_NO_ERROR) {
    PrintError("error starting source: %x\n", static_cast<unsigned>(error));
    // Undoes the two table entries set just before the play call, so that a failed start does not
    // occupy the slot.
    freeSlot(slot);
    return -1;
  }
  return slot;
}

// Changes the tables alone; the OpenAL source keeps its name and is used again by startSound.
void OALManager::freeSlot(int source) {
  isPlaying_[static_cast<std::size_t>(source)] = false;
  sourceBufferIdx_[static_cast<std::size_t>(source)] = -1;
}

void OALManager::stopSound(int source) {
  if (!validSlot(source) || sources_[static_cast<std::size_t>(source)] == kNoName) return;
  alGetError();
  alSourceStop(sources_[static_cast<std::size_t>(source)]);
  ALenum error = alGetError();
  if (error != AL_NO_ERROR) {
    PrintError("error stopping source: %x\n", static_cast<unsigned>(error));
    // The slot stays marked as playing, so that a later stop can try again.
    return;
  }
  freeSlot(source);
  error = alGetError();
  if (error != AL_NO_ERROR) PrintError("error alDeleteSources: %x\n", static_cast<unsigned>(error));
}

void OALManager::stopAllSounds() {
  for (int source = 0; source < kSlotCount; ++source) {
    if (isPlaying_[static_cast<std::size_t>(source)]) stopSound(source);
  }
}

void OALManager::stopSoundsFromBuffer(int buffer) {
  for (int source = 0; source < kSlotCount; ++source) {
    const auto index = static_cast<std::size_t>(source);
    // Checking isPlaying_ first skips slots whose buffer index is -1.
    if (isPlaying_[index] && sourceBufferIdx_[index] == buffer) stopSound(source);
  }
}

void OALManager::setVolume(int source, float volume) {
  // A playing slot has a source and a valid buffer index, which the gain lookup below relies on.
  if (!isPlaying(source)) return;
  alSourcef(sources_[static_cast<std::size_t>(source)], AL_GAIN,
            sourceGain(sourceBufferIdx_[static_cast<std::size_t>(source)], volume));
}

void OALManager::setPitch(int source, float pitch) {
  if (isPlaying(source)) alSourcef(sources_[static_cast<std::size_t>(source)], AL_PITCH, pitch);
}

void OALManager::setRollOff(int source, float value) {
  if (isPlaying(source)) alSourcef(sources_[static_cast<std::size_t>(source)], AL_ROLLOFF_FACTOR, value);
}

void OALManager::MuteVolume(bool mute) {
  if (mute == muteEnabled_) return;
  muteEnabled_ = mute;
  for (int source = 0; source < kSlotCount; ++source) {
    const auto index = static_cast<std::size_t>(source);
    if (!isPlaying_[index]) continue;
    // Passes a gain of 1, so after unmuting a running sound plays at its buffer's default gain.
    alSourcef(sources_[index], AL_GAIN, sourceGain(sourceBufferIdx_[index], 1.0f));
  }
}

void OALManager::pause(bool pausing) {
  if (pausing == currentPause_) return;
  const ALint from = pausing ? AL_PLAYING : AL_PAUSED;
  for (int source = 0; source < kSlotCount; ++source) {
    const auto index = static_cast<std::size_t>(source);
    if (!isPlaying_[index]) continue;
    // If the query leaves this value unchanged, the source matches neither direction and is
    // skipped.
    ALint state = AL_STOPPED;
    alGetSourcei(sources_[index], AL_SOURCE_STATE, &state);
    // Pausing touches playing sources and resuming touches paused ones, so a sound that has run
    // out is not started again.
    if (state != from) continue;
    if (pausing) {
      alSourcePause(sources_[index]);
    } else {
      alSourcePlay(sources_[index]);
    }
  }
  currentPause_ = pausing;
}

void OALManager::setListenerPos(float x, float y, float z) {
  listenerPos_ = {x, y, z};
  if (device() != nullptr) alListenerfv(AL_POSITION, listenerPos_.data());
}

void OALManager::setListenerRotation(float angle) {
  listenerRotation_ = angle;
  // The first three values are the facing direction, the last three the up vector along z. The
  // angle is in radians, with a quarter turn added: angle 0 faces (0, 1, 0) and a quarter turn
  // faces (-1, 0, 0).
  const float orientation[6] = {std::cos(angle + static_cast<float>(M_PI_2)),
                                std::sin(angle + static_cast<float>(M_PI_2)),
                                0.0f,
                                0.0f,
                                0.0f,
                                1.0f};
  if (device() != nullptr) alListenerfv(AL_ORIENTATION, orientation);
}

bool OALManager::isPlaying(int source) const {
  // Answers from the table without asking OpenAL: a sound that has run out counts as playing until
  // it is stopped or startSound takes back its slot.
  return validSlot(source) && isPlaying_[static_cast<std::size_t>(source)];
}

// Gives the answer of the last update without asking the session again.
bool OALManager::isOtherAppPlayingAudio() { return otherAppPlaying_.load(); }

bool OALManager::updateIsOtherAppPlayingAudio() {
  uint32_t playing = 0;
  const bool answered = AudioSession::shared().getProperty(AudioSession::kPropertyOtherAudioIsPlaying,
                                                           sizeof(playing), &playing) == 0;
  // A failed query counts as no other audio, which leads setCategoryForOtherAudio to the solo
  // category.
  otherAppPlaying_ = answered && playing != 0;
  return otherAppPlaying_;
}

void OALManager::applicationDidEnterBackground() {
  // A return to the foreground that has not enabled OpenAL yet never will: it would bring the sound
  // back while in the background.
  ns::RunLoop::main().cancelPerformRequests(this);
  AudioSession::shared().setCategory(AudioSession::kCategoryAmbient);
  // Fetched before the context is cleared: if the open is still pending, device() makes the
  // context current, which would undo a clear done earlier.
  plat::AudioDevice* opened = device();
  plat::AudioDevice::clearCurrent();
  if (opened != nullptr) opened->suspend();
}

void OALManager::applicationWillEnterForeground(bool delayed) {
  // Without a device there is nothing to resume, so the session is left as it is.
  if (device() == nullptr) return;
  VyrLog::Msg(LOGCHANNEL_SOUND, LOGTYPE_INFO, "Set session prop");
  updateIsOtherAppPlayingAudio();
  setCategoryForOtherAudio();
  VyrLog::Msg(LOGCHANNEL_SOUND, LOGTYPE_INFO, "Set session active");
  AudioSession::shared().setActive(true);
  if (delayed) {
    // Makes startSound refuse new sounds until enableAL has run.
    alSuspended_ = true;
    // The last argument marks the request with this object, which is how cancelPerformRequests
    // finds it on a move to the background or on destruction.
    ns::RunLoop::main().performAfterDelay(
        kDelayedEnableSeconds, [this] { enableAL(); }, this);
  } else {
    enableAL();
  }
  VyrLog::Msg(LOGCHANNEL_SOUND, LOGTYPE_INFO, "Unpause");
  VyrLog::Msg(LOGCHANNEL_SOUND, LOGTYPE_INFO, "End");
}

void OALManager::enableAL() {
  VyrLog::Msg(LOGCHANNEL_SOUND, LOGTYPE_INFO, "Make context current");
  plat::AudioDevice* opened = device();
  if (opened != nullptr) opened->makeCurrent();
  VyrLog::Msg(LOGCHANNEL_SOUND, LOGTYPE_INFO, "Process conext");
  if (opened != nullptr) opened->process();
  // Cleared last, once the context is current and processing again, so that new sounds find a
  // working device.
  alSuspended_ = false;
}

void OALManager::interruptionListener(uint32_t state) {
  if (state == AudioSession::kInterruptionBegins) {
    wasInterrupted_ = true;
    // Sounds are stopped first because the next call takes the context away, and stopping a source
    // needs it.
    stopAllSounds();
    applicationDidEnterBackground();
  } else if (state == AudioSession::kInterruptionEnds) {
    applicationWillEnterForeground(false);
    // applicationWillEnterForeground returns before its own activation when there is no device, so
    // the session is activated here as well, this time with the status printed.
    const int32_t status = AudioSession::shared().setActive(true);
    if (status != 0) {
      std::printf("Error setting audio session active! %d\n", status);
      std::fflush(stdout);
    }
    wasInterrupted_ = false;
  }
}
