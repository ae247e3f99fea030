// AudioManager: the one door to sound for the game and the framework: effects through the OpenAL
// manager, background music through the music player's shared instance, and the user's sound switch,
// kept in the stored values as "settings:sound_off".
//
// Life: Init makes the OpenAL manager (and, once per run, the Ogg player) and restores the switch;
// Shutdown stores the switch, clears the music (its source lives in the OpenAL context) and releases
// the OpenAL manager. Before Init and after Shutdown every call but Init and GetSoundEnabled is
// ignored with a warning, answering -1 or false.
//
// Threads: main thread only.
#pragma once

#include "engine/VyrCore/math/VyrVector3.h"
#include "engine/VyrCore/strings/VyrString.h"

class OALManager;

class AudioManager {
 public:
  static constexpr const char* kSoundOffKey = "settings:sound_off";

  AudioManager() = delete;

  static void Init();
  static void Shutdown();
  static bool IsInitialised();

  static bool GetSoundEnabled();
  // Effects muted and paused, music paused and Ogg streams stopped when off; the reverse when on.
  static void SetSoundEnabled(bool on);
  static void SetSoundEffectsEnabled(bool on);
  static void SaveSoundEnabledSetting();
  static void RestoreSoundEnabledSetting();

  // The buffer slot of the file, or -1.
  static int LoadSound(const VyrString& file, float gain);
  // The source slot, or -1 when sound is off or nothing could play.
  static int StartSound(int buffer, bool loop, float pitch, float gain, const VyrVector3* position);
  static void StopSound(int source);
  static void StopAllSounds();
  static void FreeSound(int buffer);
  // True while freed sample data waits out its grace time.
  static bool FreeBuffersPending();
  static void ApplicationSuspended();
  static void ApplicationResumed(bool delayed);

  // Starts the file unless sound is off, or (without force) another application plays audio.
  static void bgPlayFile(const VyrString& file, bool async, bool force);
  static void bgStop();
  static void bgClear();
  static void bgFadeThenStop(float seconds);
  static void bgSetPaused(bool paused);
  static bool bgIsPaused();
  static bool bgIsPlaying();
  static void bgSetVolume(float volume);
  static void bgSetNumberOfLoops(int loops);
  static float bgGetCurrentTime();
  static void bgSetCurrentTime(float seconds);

  // The OpenAL manager between Init and Shutdown, else null.
  static OALManager* GetOALManager();
};
