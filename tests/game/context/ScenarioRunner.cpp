// ScenarioRunner: the hosted screen, the recorders and the per-frame checks.
#include "tests/game/context/ScenarioRunner.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "framework/GameCore3D/objects/PhaseBase.h"
#include "framework/IPhoneApp/audio/AudioManager.h"
#include "framework/IPhoneApp/audio/OALManager.h"
#include "framework/IPhoneApp/audio/OALSoundResource.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/frontend/common/Statistics.h"
#include "game/frontend/resources/SoundEffectDefinition.h"
#include "game/gameplay/world/GloryCam.h"

namespace {

// Runs a test's tick and draw as the game's current screen and turns what each frame did into log
// lines. Play and RunUntil advance one frame at a time and then call AfterFrame, which polls
// sounds, statistics and social calls for changes since the last look. Game events arrive by
// subscription while the frame runs, so they stand before that frame's polled lines. StartGame
// comes before the first runner; Host, RecordEvents and WatchSound come before the frames they are
// to affect.
constexpr int kScenarioScreen = 2;
constexpr int kIdleScreen = 1;
// Sources 0 to 63 are polled; a sound on a higher index would go unnoticed.
constexpr int kSources = 64;

class ScenarioPhase : public PhaseBase {
 public:
  ScenarioPhase(ScenarioRunner::TickFunction tick, ScenarioRunner::DrawFunction draw)
      : tick_(std::move(tick)), draw_(std::move(draw)) {}
  int Tick(float dt) override {
    // Called unchecked, unlike the draw function: an empty tick would throw
    // std::bad_function_call.
    tick_(dt);
    return 0;
  }
  void Draw(float width, float height) override {
    if (draw_) draw_(width, height);
  }

 private:
  ScenarioRunner::TickFunction tick_;
  ScenarioRunner::DrawFunction draw_;
};

std::string Vector(const VyrVector3& v) {
  char text[96];
  // Three decimals, so (1.5, 0, -2) reads "(1.500 0.000 -2.000)"; snprintf cuts a longer text to
  // fit the buffer.
  std::snprintf(text, sizeof text, "(%.3f %.3f %.3f)", v.x, v.y, v.z);
  return text;
}

std::string Kick(const KickInfo& kick) {
  return "player " + std::to_string(kick.player) + " at " + Vector(kick.position) + " wind " +
         Vector(kick.wind);
}

std::string Record(const GoalTrackerInfo& info) {
  return "kicks " + std::to_string(info.kicks) + " goals " + std::to_string(info.goals) + " converted " +
         std::to_string(info.converted ? 1 : 0);
}

int PlayingSources(const OALManager& manager) {
  int playing = 0;
  for (int source = 0; source < kSources; ++source) playing += manager.isPlaying(source) ? 1 : 0;
  return playing;
}

}  // namespace

// One member function per event type, each writing its line into the runner's log.
class ScenarioRunner::EventRecorder {
 public:
  // Keeps its own copy of the event pointers, so the destructor unsubscribes from the same lists
  // even if the caller's GameEvents is gone by then. The lists themselves must still exist.
  EventRecorder(ScenarioRunner& runner, const GameEvents& events) : runner_(runner), events_(events) {
    Subscribe(true);
  }
  ~EventRecorder() { Subscribe(false); }

  void GoalConverted(const KickInfo& kick) { runner_.Note("event GoalConverted " + Kick(kick)); }
  void GoalMissed(const KickInfo& kick) { runner_.Note("event GoalMissed " + Kick(kick)); }
  void NewKick(const KickInfo& kick) { runner_.Note("event NewKick " + Kick(kick)); }
  void TrackerInfo(const GoalTrackerInfo& info) { runner_.Note("event TrackerInfo " + Record(info)); }
  void KickFinished(const GoalTrackerInfo& info) { runner_.Note("event KickFinished " + Record(info)); }
  void BallKicked() { runner_.Note("event BallKicked"); }
  void KillStreak(int player) { runner_.Note("event KillStreak " + std::to_string(player)); }
  void ObstacleHit() { runner_.Note("event ObstacleHit"); }
  void GloryCamEnabled(const GloryCameraInfo& info) {
    runner_.Note(std::string("event GloryCamEnabled ") + (info.enabled ? "true" : "false"));
  }
  void KickTimedOut() { runner_.Note("event KickTimedOut"); }
  void SweetGoalConverted(const KickInfo& kick) { runner_.Note("event SweetGoalConverted " + Kick(kick)); }
  void SweetGoalNotConverted(const KickInfo& kick) {
    runner_.Note("event SweetGoalNotConverted " + Kick(kick));
  }

 private:
  // One table serves both directions, so an event added here is also removed on destruction. A
  // missing removal would leave a list calling a dead recorder.
  void Subscribe(bool add) {
    // A generic lambda, because the events differ in their arguments and so do the matching member
    // functions.
    const auto apply = [this, add](auto* event, auto method) {
      if (add) {
        SubscribeIfPresent(event, this, method);
      } else {
        UnsubscribeIfPresent(event, this, method);
      }
    };
    const GameWorldEvents& w = events_.world;
    apply(w.goal_converted, &EventRecorder::GoalConverted);
    apply(w.goal_missed, &EventRecorder::GoalMissed);
    apply(w.new_kick, &EventRecorder::NewKick);
    apply(w.tracker_info, &EventRecorder::TrackerInfo);
    apply(w.kick_finished, &EventRecorder::KickFinished);
    apply(w.ball_kicked, &EventRecorder::BallKicked);
    apply(w.kill_streak, &EventRecorder::KillStreak);
    apply(w.obstacle_hit, &EventRecorder::ObstacleHit);
    apply(w.glory_camera_enabled, &EventRecorder::GloryCamEnabled);
    apply(w.kick_timed_out, &EventRecorder::KickTimedOut);
    apply(events_.mode.sweet_goal_converted, &EventRecorder::SweetGoalConverted);
    apply(events_.mode.sweet_goal_not_converted, &EventRecorder::SweetGoalNotConverted);
  }

  ScenarioRunner& runner_;
  GameEvents events_;
};

// A sound is known by the buffers of its takes.
struct ScenarioRunner::WatchedSound {
  std::string name;
  std::vector<std::string> resources;
};

bool ScenarioRunner::StartGame() {
  // Only the audio kind is given; the GL version and the scale keep their default of 1.
  GameTestContext::Configure({plat::AudioDevice::Kind::loopback});
  if (!GameTestContext::Get().started()) return false;
  AudioManager::StopAllSounds();
  // The game is shared by the whole process, so an earlier suite may have initialised the bridge
  // already.
  if (!VyrZuraDuzav::isInitialized())
    VyrZuraDuzav::Initialise("Short", "Display", "Qz0vDtJ4nFr0HrW8kOgAm", "secret",
                             VyrZuraDuzav::NOTIFICATION_POSITION_DEFAULT, true,
                             VyrZuraDuzav::CONFIG_ORIENTATION_PORTRAIT, false);
  // A stored value outlasts the test that set it, so it is put to a known state here.
  IPhoneApplication::SetStoredBoolForKey(GloryCam::kSettingKey, false);
  return true;
}

ScenarioRunner::ScenarioRunner() : game_(GameTestContext::Get()) {
  const Statistics& statistics = Statistics::GetInstance();
  // The counters go on across tests, so their present values are the baseline and only later
  // changes are logged. The order must match the values array in CheckStatistics, which pairs them
  // by index.
  statistics_ = {{"total_kicks", statistics.total_kicks},
                 {"session_kicks", statistics.session_kicks},
                 {"total_crossbar_hits", statistics.total_crossbar_hits},
                 {"num_blockers_struck", statistics.num_blockers_struck}};
  // Starts past the calls already recorded, so those of earlier tests stay out of this log.
  social_calls_seen_ = game_.HasFakeSocialClient() ? game_.social().calls().size() : 0;
}

ScenarioRunner::~ScenarioRunner() {
  // Lets go of touch 0 in case the script ended with it still down.
  game_.Touch(plat::TouchListener::Phase::Cancelled, 0, 0.0f, 0.0f);
  // Replaces the hosted phase, whose functions may refer to objects of the test that are about to
  // go.
  game_.SwitchScreen(kIdleScreen, nullptr);
  // Run directly and not through Play, so this last frame adds no polled lines.
  game_.RunFrames(1);
}

void ScenarioRunner::Host(TickFunction tick, DrawFunction draw) {
  // The factory keeps the functions and each phase gets copies, so state they captured by value
  // starts afresh with every phase built.
  game_.SwitchScreen(kScenarioScreen, [tick = std::move(tick), draw = std::move(draw)](int) {
    return std::make_unique<ScenarioPhase>(tick, draw);
  });
}

void ScenarioRunner::RecordEvents(const GameEvents& events) {
  // A runner has one recorder: a second call replaces the first, and events from the earlier lists
  // are no longer logged.
  events_ = std::make_unique<EventRecorder>(*this, events);
}

void ScenarioRunner::WatchSound(const SoundEffectDefinition& effect) {
  WatchedSound sound{effect.name, {}};
  // Takes are numbered from 1, so a variation count of 3 asks for files 1, 2 and 3.
  for (int take = 1; take <= effect.variation_count; ++take)
    sound.resources.push_back(effect.VariationFile(take).c_str());
  sounds_.push_back(std::move(sound));
}

void ScenarioRunner::WatchSound(const std::string& name) { sounds_.push_back({name, {name}}); }

bool ScenarioRunner::Play(const std::string& script, int frames) {
  // A malformed script returns before any frame runs, leaving the log and the frame number as they
  // were.
  if (!game_.LoadTouchScript(script)) return false;
  for (int i = 0; i < frames; ++i) {
    game_.RunFrames(1);
    AfterFrame();
  }
  return true;
}

bool ScenarioRunner::RunUntil(const std::function<bool()>& done, int limit) {
  for (int i = 0; i < limit; ++i) {
    game_.RunFrames(1);
    AfterFrame();
    // Asked after the frame's lines are logged and the number has moved on: after the very first
    // frame the log says 0 while Frame() gives 1. A condition that already holds still costs one
    // frame, and a limit of 0 returns false without asking.
    if (done()) return true;
  }
  return false;
}

// A note made between frames carries the number of the frame about to run.
void ScenarioRunner::Note(const std::string& line) { log_.push_back(std::to_string(frame_) + " " + line); }

std::vector<std::string> ScenarioRunner::Lines(const std::string& prefix) const {
  std::vector<std::string> lines;
  for (const std::string& line : log_) {
    // Cuts at the first space only: "12 event BallKicked" becomes "event BallKicked".
    const std::string text = line.substr(line.find(' ') + 1);
    // Searching backwards from position 0 can match only at the start; an empty prefix matches
    // every line.
    if (text.rfind(prefix, 0) == 0) lines.push_back(text);
  }
  return lines;
}

int ScenarioRunner::FrameOf(const std::string& prefix) const {
  for (const std::string& line : log_) {
    const std::size_t space = line.find(' ');
    // Compares in place just after the frame number; a line shorter than the prefix simply does
    // not match.
    if (line.compare(space + 1, prefix.size(), prefix) == 0) return std::stoi(line.substr(0, space));
  }
  return -1;
}

void ScenarioRunner::AfterFrame() {
  CheckSounds();
  CheckStatistics();
  CheckSocialCalls();
  // Moves on last, so the polled lines share their number with the events raised during the same
  // frame.
  ++frame_;
}

void ScenarioRunner::CheckSounds() {
  OALManager* manager = AudioManager::GetOALManager();
  if (manager == nullptr) return;
  for (const WatchedSound& sound : sounds_) {
    // Counted anew for each sound, since stopping the one before has already lowered the total.
    const int before = PlayingSources(*manager);
    for (const std::string& resource : sound.resources) {
      auto* take = VyrCast<OALSoundResource>(VyrGlobalResourceSet::FetchResource(resource.c_str()));
      // Stopping is the test itself: if fewer sources play afterwards, one of them was playing
      // this take. It also silences the sound, so it is not reported again next frame and a new
      // start shows up as new.
      if (take != nullptr) manager->stopSoundsFromBuffer(take->GetBufferId());
    }
    // With 5 sources playing, 2 of them this sound, 3 remain and one line is written; several
    // takes started in one frame still give a single line.
    if (PlayingSources(*manager) < before) Note("sound " + sound.name);
  }
}

void ScenarioRunner::CheckStatistics() {
  const Statistics& statistics = Statistics::GetInstance();
  // Same order as the baseline list built in the constructor.
  const int values[] = {statistics.total_kicks, statistics.session_kicks, statistics.total_crossbar_hits,
                        statistics.num_blockers_struck};
  for (std::size_t i = 0; i < statistics_.size(); ++i) {
    const int change = values[i] - statistics_[i].second;
    if (change == 0) continue;
    statistics_[i].second = values[i];
    // A negative number brings its own sign, so 3 more reads "+3" and 3 fewer "-3".
    Note(std::string("stat ") + statistics_[i].first + (change > 0 ? " +" : " ") + std::to_string(change));
  }
}

void ScenarioRunner::CheckSocialCalls() {
  if (!game_.HasFakeSocialClient()) return;
  const std::vector<std::string>& calls = game_.social().calls();
  // The index is kept between frames, so each recorded call is logged once, in the order it was
  // made.
  for (; social_calls_seen_ < calls.size(); ++social_calls_seen_) Note("social " + calls[social_calls_seen_]);
}
