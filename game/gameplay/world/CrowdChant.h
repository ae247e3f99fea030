// CrowdChant: the crowd's looping ambience and its chants. The chants are segments of one music
// file ("crowdchants.m4a"), started paused; about once every 30 s a chant is queued, and it starts
// (seeking to its segment) once no finger touches the screen, then the music pauses at its end.
// With sound off nothing changes, and no random number is drawn.
//
// The chants draw from the crowd's own generator, never from the game's: how long a chant plays
// follows the music's clock, which is the wall clock, and the game's sequence (placing the ball,
// the wind, the levels) must follow the seed and the touches alone.
//
// The mode owns it and calls Update each frame. Threads: main thread only.
#pragma once

#include <array>
#include <random>

class CrowdChant {
 public:
  enum CrowdReactType { CROWD_RESPONSE = 2 };

  struct Reaction {
    int type;
    float start;  // seconds into the music file
    float end;
  };

  static constexpr std::array<Reaction, 6> kReactions{{{CROWD_RESPONSE, 0.0f, 3.48f},
                                                       {CROWD_RESPONSE, 3.48f, 9.9f},
                                                       {CROWD_RESPONSE, 9.9f, 18.0f},
                                                       {CROWD_RESPONSE, 18.0f, 26.0f},
                                                       {CROWD_RESPONSE, 26.0f, 33.1f},
                                                       {CROWD_RESPONSE, 33.1f, 45.4f}}};
  static constexpr const char* kChantMusic = "crowdchants.m4a";
  static constexpr const char* kAmbientSound = "sound/crowdloop.wav";
  static constexpr float kChantVolume = 0.5f;
  static constexpr float kAmbientVolume = 1.0f;
  // A chant is queued on average once in this many seconds.
  static constexpr float kMeanChantInterval = 30.0f;

  CrowdChant() = default;
  ~CrowdChant();
  CrowdChant(const CrowdChant&) = delete;
  CrowdChant& operator=(const CrowdChant&) = delete;

  void Init();
  void Update(float dt);
  void CheckForChantStart(float dt);
  void QueueCrowdReaction(CrowdReactType type);
  // A random chant of `type`, or -1 when the table has none.
  int PickRandomOfType(CrowdReactType type);
  void StartNextChant();
  bool HasChantEnded() const;
  void SilenceChant();
  void SetResponseChantsEnabled(bool on);
  void StopChants();
  static bool IsMuted();

  // Update waits while the delay is positive (the mode holds the crowd off after a resume).
  void SetDelay(float seconds) { delay_ = seconds; }
  int GetCurrentChant() const { return current_chant_; }
  int GetQueuedChant() const { return queued_chant_; }
  int GetAmbientSound() const { return ambient_sound_; }
  float GetDelay() const { return delay_; }

 private:
  static bool IsMusicLoaded();

  // Every crowd starts its draws from the same seed.
  std::minstd_rand draws_;
  bool chants_enabled_ = true;
  int current_chant_ = -1;
  int queued_chant_ = -1;
  int ambient_sound_ = -1;
  float delay_ = 0.0f;
};
