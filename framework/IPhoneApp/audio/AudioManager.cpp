// AudioManager: the process-wide sound state and the guard that ignores calls outside Init and
// Shutdown.
#include "framework/IPhoneApp/audio/AudioManager.h"

#include <memory>

#include "engine/VyrCore/common/VyrLog.h"
#include "framework/IPhoneApp/audio/BackgroundAudio.h"
#include "framework/IPhoneApp/audio/OALManager.h"
#include "framework/IPhoneApp/audio/OggPlayer.h"
#include "platform/audio/AudioSession.h"
#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/runloop/RunLoop.h"

namespace {

// Holds the sound state of the process and forwards calls to the OpenAL manager for effects and to
// the BackgroundAudio singleton for music. The state is built on first use, but the manager exists
// only between Init and Shutdown. Calls that need it fetch it through one guard, which logs a
// warning and yields null, and they then do nothing or return a neutral value such as -1, false or
// 0. The sound switch is restored from the user defaults by Init and written back by Shutdown.
struct AudioState {
  std::unique_ptr<OALManager> manager;
  std::unique_ptr<OggPlayer> oggPlayer;  // made by the first Init, kept for the rest of the run
  bool soundEnabled = true;
};

AudioState& State() {
  // Statics go in the reverse order of their making: the session and the main run loop, which the
  // OpenAL manager uses when it goes, are made first.
  static AudioState state = [] {
    plat::AudioSession::shared();
    ns::RunLoop::main();
    return AudioState{};
  }();
  return state;
}

// The OpenAL manager, or null with a warning naming the ignored call.
OALManager* Manager(const char* call) {
  OALManager* manager = State().manager.get();
  if (manager == nullptr) {
    VyrLog::Msg(LOGCHANNEL_SOUND, LOGTYPE_WARN, "AudioManager::%s ignored: audio is not initialised", call);
  }
  return manager;
}

}  // namespace

// A second call without a Shutdown between them keeps the running manager. After a Shutdown a new
// manager is made, while the Ogg player from the first Init is used again.
void AudioManager::Init() {
  AudioState& state = State();
  if (state.manager != nullptr) {
    VyrLog::Msg(LOGCHANNEL_SOUND, LOGTYPE_WARN, "AudioManager::Init ignored: audio is initialised");
    return;
  }
  state.manager = std::make_unique<OALManager>();
  state.manager->initWithDefault("default.wav");
  if (state.oggPlayer == nullptr) state.oggPlayer = std::make_unique<OggPlayer>();
  // Must come after the manager is stored, since restoring passes through the guard. It also
  // applies the saved switch to the new manager, the music and the Ogg player.
  RestoreSoundEnabledSetting();
}

void AudioManager::Shutdown() {
  if (Manager("Shutdown") == nullptr) return;
  // Saved while the manager still exists; after the reset below, the guard would ignore the call
  // and the setting would not be written.
  SaveSoundEnabledSetting();
  // The music's source lives in the OpenAL manager's context: it goes first.
  BackgroundAudio::sharedInstance().clear();
  State().manager.reset();
}

bool AudioManager::IsInitialised() { return State().manager != nullptr; }

bool AudioManager::GetSoundEnabled() { return State().soundEnabled; }

// Switching off mutes and pauses effects, pauses music and stops the Ogg streams. Switching on
// resumes effects and music, but starts no Ogg stream again. The choice reaches the user defaults
// only through SaveSoundEnabledSetting, which Shutdown also calls.
void AudioManager::SetSoundEnabled(bool on) {
  if (Manager("SetSoundEnabled") == nullptr) return;
  SetSoundEffectsEnabled(on);
  bgSetPaused(!on);
  if (!on && State().oggPlayer != nullptr) State().oggPlayer->StopAllStreams();
  State().soundEnabled = on;
}

// Leaves soundEnabled as it is, so StartSound still passes requests on after effects alone are
// switched off here.
void AudioManager::SetSoundEffectsEnabled(bool on) {
  OALManager* manager = Manager("SetSoundEffectsEnabled");
  if (manager == nullptr) return;
  manager->MuteVolume(!on);
  manager->pause(!on);
}

void AudioManager::SaveSoundEnabledSetting() {
  if (Manager("SaveSoundEnabledSetting") == nullptr) return;
  ns::UserDefaults& defaults = ns::UserDefaults::standardUserDefaults();
  // The stored value is inverted, as the key records sound being off. With soundEnabled false,
  // true is stored, and restoring turns that into SetSoundEnabled(false).
  defaults.setBool(!State().soundEnabled, kSoundOffKey);
  defaults.synchronize();
}

void AudioManager::RestoreSoundEnabledSetting() {
  if (Manager("RestoreSoundEnabledSetting") == nullptr) return;
  SetSoundEnabled(!ns::UserDefaults::standardUserDefaults().boolForKey(kSoundOffKey));
}

int AudioManager::LoadSound(const VyrString& file, float gain) {
  OALManager* manager = Manager("LoadSound");
  return manager == nullptr ? -1 : manager->loadSoundBuffer(std::string(file), gain);
}

// Returns -1 both when audio is not initialised and when sound is switched off; only the first
// case logs a warning. LoadSound, by contrast, still loads while sound is off.
int AudioManager::StartSound(int buffer, bool loop, float pitch, float gain, const VyrVector3* position) {
  OALManager* manager = Manager("StartSound");
  if (manager == nullptr || !State().soundEnabled) return -1;
  return manager->startSound(buffer, loop, pitch, gain, position);
}

void AudioManager::StopSound(int source) {
  OALManager* manager = Manager("StopSound");
  // The check lets a caller pass on the -1 of a StartSound that played nothing.
  if (manager != nullptr && source >= 0) manager->stopSound(source);
}

void AudioManager::StopAllSounds() {
  if (OALManager* manager = Manager("StopAllSounds")) manager->stopAllSounds();
}

void AudioManager::FreeSound(int buffer) {
  if (OALManager* manager = Manager("FreeSound")) manager->freeSoundBuffer(buffer);
}

// Without a manager nothing can be pending, so the answer is false.
bool AudioManager::FreeBuffersPending() {
  OALManager* manager = Manager("FreeBuffersPending");
  return manager != nullptr && manager->freeBuffersPending();
}

void AudioManager::ApplicationSuspended() {
  if (OALManager* manager = Manager("ApplicationSuspended")) manager->applicationDidEnterBackground();
}

void AudioManager::ApplicationResumed(bool delayed) {
  if (OALManager* manager = Manager("ApplicationResumed")) manager->applicationWillEnterForeground(delayed);
}

void AudioManager::bgPlayFile(const VyrString& file, bool async, bool force) {
  OALManager* manager = Manager("bgPlayFile");
  if (manager == nullptr) return;
  // The force argument skips only the test for another app's audio. With sound switched off, a
  // forced call still plays nothing, and the request is not kept for later.
  if (!State().soundEnabled || (!force && OALManager::isOtherAppPlayingAudio())) return;
  // Music plays in the effects' context: the device must be open and current first.
  manager->device();
  if (async) {
    BackgroundAudio::sharedInstance().playFileAsync(std::string(file), nullptr);
  } else {
    BackgroundAudio::sharedInstance().playFile(std::string(file));
  }
}

void AudioManager::bgStop() {
  if (Manager("bgStop") != nullptr) BackgroundAudio::sharedInstance().stop();
}

void AudioManager::bgClear() {
  if (Manager("bgClear") != nullptr) BackgroundAudio::sharedInstance().clear();
}

void AudioManager::bgFadeThenStop(float seconds) {
  if (Manager("bgFadeThenStop") != nullptr) BackgroundAudio::sharedInstance().fadeThenStop(seconds);
}

void AudioManager::bgSetPaused(bool paused) {
  if (Manager("bgSetPaused") != nullptr) BackgroundAudio::sharedInstance().setPaused(paused);
}

// The guard comes first, so outside Init and Shutdown the answer is false and the music singleton
// is not touched.
bool AudioManager::bgIsPaused() {
  return Manager("bgIsPaused") != nullptr && BackgroundAudio::sharedInstance().paused();
}

bool AudioManager::bgIsPlaying() {
  return Manager("bgIsPlaying") != nullptr && BackgroundAudio::sharedInstance().playing();
}

void AudioManager::bgSetVolume(float volume) {
  if (Manager("bgSetVolume") != nullptr) BackgroundAudio::sharedInstance().setGain(volume);
}

void AudioManager::bgSetNumberOfLoops(int loops) {
  if (Manager("bgSetNumberOfLoops") != nullptr) BackgroundAudio::sharedInstance().setNumberOfLoops(loops);
}

// Outside Init and Shutdown this gives 0, the same value as music at its very start; bgIsPlaying
// or IsInitialised can tell them apart.
float AudioManager::bgGetCurrentTime() {
  if (Manager("bgGetCurrentTime") == nullptr) return 0.0f;
  return static_cast<float>(BackgroundAudio::sharedInstance().currentTime());
}

void AudioManager::bgSetCurrentTime(float seconds) {
  if (Manager("bgSetCurrentTime") != nullptr) BackgroundAudio::sharedInstance().setCurrentTime(seconds);
}

// Null outside Init and Shutdown, without the guard's warning. The state keeps ownership: callers
// must not delete the pointer or hold it past Shutdown, which destroys the manager.
OALManager* AudioManager::GetOALManager() { return State().manager.get(); }
