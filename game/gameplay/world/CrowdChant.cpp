// CrowdChant: the ambience, queuing and playing the chant segments.
#include "game/gameplay/world/CrowdChant.h"

#include "engine/VyrCore/common/VyrLog.h"
#include "framework/IPhoneApp/audio/AudioManager.h"
#include "framework/IPhoneApp/widgets/JovTouchInput.h"
#include "game/gameplay/world/SoundResourcePlayer.h"

namespace {

// Plays the crowd's ambience and picks chants out of a single music track, driven by Update. A
// chant waits in queued_chant_ until StartNextChant moves it to current_chant_, seeks and
// unpauses; once HasChantEnded reports true, Update starts the queued chant or pauses the track.
constexpr float kRandScale = 1.0f / 2147483648.0f;

}  // namespace

CrowdChant::~CrowdChant() {
  AudioManager::bgStop();
  if (ambient_sound_ >= 0) AudioManager::StopSound(ambient_sound_);
}

bool CrowdChant::IsMuted() { return !AudioManager::GetSoundEnabled(); }

// A paused track counts as loaded, since it rests paused between chants.
bool CrowdChant::IsMusicLoaded() { return AudioManager::bgIsPlaying() || AudioManager::bgIsPaused(); }

void CrowdChant::Init() {
  if (chants_enabled_) {
    AudioManager::bgStop();
    AudioManager::bgPlayFile(kChantMusic, false, true);
    AudioManager::bgSetPaused(true);
  }
  // The handle check keeps a repeated Init from starting a second ambience loop.
  if (ambient_sound_ < 0)
    ambient_sound_ = SoundResourcePlayer::Play(kAmbientSound, true, 1.0f, kAmbientVolume);
}

void CrowdChant::Update(float dt) {
  if (IsMuted()) return;
  delay_ -= dt;
  if (delay_ > 0.0f) return;
  delay_ = 0.0f;
  if (!chants_enabled_) {
    if (ambient_sound_ < 0) Init();
    return;
  }
  if (!IsMusicLoaded()) Init();
  CheckForChantStart(dt);
  if (!HasChantEnded()) return;
  if (queued_chant_ >= 0) {
    // If a finger is down the chant stays queued, and the next Update tries again.
    StartNextChant();
  } else {
    SilenceChant();
  }
}

void CrowdChant::CheckForChantStart(float dt) {
  if (queued_chant_ >= 0) return;
  // Scales the draw to between 0 and 1. At 60 frames per second the chance is (1/60) / 30 = 1/1800
  // a frame, which averages one chant in 30 s.
  const float u = static_cast<float>(draws_()) * kRandScale;
  if (dt / kMeanChantInterval >= u) QueueCrowdReaction(CROWD_RESPONSE);
}

void CrowdChant::QueueCrowdReaction(CrowdReactType type) {
  if (!chants_enabled_) return;
  queued_chant_ = PickRandomOfType(type);
  VyrLog::Msg(LOGCHANNEL_SOUND, LOGTYPE_INFO, "Queued chant %d", queued_chant_);
}

int CrowdChant::PickRandomOfType(CrowdReactType type) {
  int first = -1;
  int last = -1;
  for (int i = 0; i < static_cast<int>(kReactions.size()); ++i) {
    if (kReactions[static_cast<std::size_t>(i)].type != type) continue;
    if (first < 0) first = i;
    last = i;
  }
  if (first < 0) return -1;
  // Picks between the first and last match, so entries of one type must stand next to each other
  // in kReactions.
  return first + static_cast<int>(draws_() % static_cast<unsigned>(last - first + 1));
}

void CrowdChant::StartNextChant() {
  if (!chants_enabled_ || !IsMusicLoaded() || JovTouchInput::Count() > 0 || queued_chant_ < 0) return;
  current_chant_ = queued_chant_;
  queued_chant_ = -1;
  AudioManager::bgSetVolume(kChantVolume);
  AudioManager::bgSetCurrentTime(kReactions[static_cast<std::size_t>(current_chant_)].start);
  AudioManager::bgSetPaused(false);
}

bool CrowdChant::HasChantEnded() const {
  if (!AudioManager::bgIsPlaying() || AudioManager::bgIsPaused() || current_chant_ < 0) return true;
  return AudioManager::bgGetCurrentTime() > kReactions[static_cast<std::size_t>(current_chant_)].end;
}

void CrowdChant::SilenceChant() {
  if (IsMuted()) return;
  // Pausing rather than stopping keeps the track loaded for the next seek.
  AudioManager::bgSetPaused(true);
  current_chant_ = -1;
}

void CrowdChant::SetResponseChantsEnabled(bool on) {
  chants_enabled_ = on;
  if (!on) {
    SilenceChant();
  } else if (IsMusicLoaded()) {
    AudioManager::bgSetPaused(false);
  } else {
    Init();
  }
}

// A later Update with sound on starts the ambience again through Init, so stop updating too if
// silence should last.
void CrowdChant::StopChants() {
  AudioManager::bgStop();
  AudioManager::bgClear();
  if (ambient_sound_ >= 0) AudioManager::StopSound(ambient_sound_);
  ambient_sound_ = -1;
}
