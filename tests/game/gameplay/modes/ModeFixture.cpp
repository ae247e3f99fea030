// ModeFixture: hosting a mode, its extra log lines, and the kicks.
#include "tests/game/gameplay/modes/ModeFixture.h"

#include "framework/IPhoneApp/audio/AudioManager.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/frontend/hud/InGameHUD.h"
#include "game/frontend/resources/GameSounds.h"
#include "tests/game/context/SwipeScript.h"

// Notes the mode's own events into the runner's log.
class ModeEventRecorder {
 public:
  // Subscribes this object's methods to the mode's event lists. From here until the destructor,
  // both the runner and the mode have to stay alive.
  ModeEventRecorder(ScenarioRunner& runner, const GameModeEvents& events) : runner_(runner), events_(events) {
    Subscribe(true);
  }
  ~ModeEventRecorder() { Subscribe(false); }
  // The subscriptions hold this object's address, so a copy would not be subscribed itself, yet
  // its destructor would still try to unsubscribe.
  ModeEventRecorder(const ModeEventRecorder&) = delete;
  ModeEventRecorder& operator=(const ModeEventRecorder&) = delete;

 private:
  // Tests look these lines up by their beginning, so the wording in this and the next methods is
  // relied on outside the class.
  void Restart() { runner_.Note("event Restart"); }
  void ScoreChanged(const ScoreInfo& info) {
    runner_.Note("event ScoreChanged " + std::to_string(info.score));
  }
  void Multiplier(int multiplier) { runner_.Note("event Multiplier " + std::to_string(multiplier)); }
  void GameOver() { runner_.Note("event GameOver"); }
  // The new count comes first and the previous one second: "1 0" means one life now and none
  // before.
  void LivesChanged(const LivesInfo& info) {
    runner_.Note("event LivesChanged " + std::to_string(info.lives) + " " +
                 std::to_string(info.previous_lives));
  }
  // Subscribing and unsubscribing go through the same list below, so an event added there is also
  // removed in the destructor. The lambda is generic because the handlers take different
  // arguments.
  void Subscribe(bool add) {
    const auto apply = [this, add](auto* event, auto method) {
      if (add) {
        SubscribeIfPresent(event, this, method);
      } else {
        UnsubscribeIfPresent(event, this, method);
      }
    };
    apply(events_.restart, &ModeEventRecorder::Restart);
    apply(events_.score_changed, &ModeEventRecorder::ScoreChanged);
    apply(events_.multiplier_changed, &ModeEventRecorder::Multiplier);
    apply(events_.game_over, &ModeEventRecorder::GameOver);
    apply(events_.lives_changed, &ModeEventRecorder::LivesChanged);
  }

  ScenarioRunner& runner_;
  // A copy of the struct of pointers, so it does not depend on the constructor's argument living
  // on. The event lists it points to still have to outlive the recorder.
  GameModeEvents events_;
};

// The constructor and destructor are defined here because the header only declares
// ModeEventRecorder, and the unique_ptr to it needs the full class.
ModeFixture::ModeFixture() = default;
ModeFixture::~ModeFixture() = default;

void ModeFixture::SetUp() {
  ASSERT_TRUE(ScenarioRunner::StartGame());
  VyrZuraDuzav::EnableAchievements(true);
  // Notes how many social calls there are already, so that SocialCount leaves out those made by
  // earlier tests.
  social_baseline_ = GameTestContext::Get().social().calls().size();
  ForgetStoredProgress();
}

void ModeFixture::ForgetStoredProgress() {
  // A value stored by one test would otherwise be read by the next. A mode that stores something
  // under a new key needs that key added here.
  for (const char* key :
       {"classic_high_score", "classic_high_score_key", "last_arcade_death", "practice_feature_reminder_count",
        "timeattack_high_score", "timeattack_high_score_key", "skillshot_high_score", "skillshot_high_score_key",
        "targetpractice_high_score", "targetpractice_high_score_key"})
    IPhoneApplication::RemoveStoredValueForKey(key);
}

void ModeFixture::DrainAchievementsQueue() {
  VyrZuraDuzav::EnableAchievementsQueue(true);
  VyrZuraDuzav::ProcessAchievementsQueue();
  VyrZuraDuzav::EnableAchievementsQueue(false);
  // The baseline moves past the calls just sent, so flushed achievements are not counted as the
  // test's own.
  social_baseline_ = GameTestContext::Get().social().calls().size();
}

void ModeFixture::TearDown() {
  Stop();
  // A test that fails between pressing and releasing the button would otherwise leave it pressed
  // for the next one.
  GameTestContext::Get().SetBackButtonPressed(false);
  AudioManager::StopAllSounds();
}

// The order matters. The recorder unsubscribes from the mode's lists and writes to the runner, so
// it goes first. The runner's callbacks use the mode, so the mode goes last.
void ModeFixture::Stop() {
  recorder_.reset();
  runner.reset();
  mode_.reset();
}

// Runs after the mode is built and initialised, so events raised during construction, such as a
// restart in the constructor, are not in the log.
void ModeFixture::Host() {
  runner = std::make_unique<ScenarioRunner>();
  runner->RecordEvents(mode_->GetGameEvents());
  recorder_ = std::make_unique<ModeEventRecorder>(*runner, mode_->GetGameEvents().mode);
  for (const SoundEffectDefinition* effect : kGameSoundEffects) runner->WatchSound(*effect);
  runner->Host(
      [this](float dt) {
        // Tick returns 0 while the mode stays on screen. Any other number is the screen it asks
        // for.
        const int screen = mode_->Tick(dt);
        if (screen != 0) runner->Note("screen " + std::to_string(screen));
      },
      [this](float width, float height) { mode_->Draw(width, height); });
}

int ModeFixture::SocialCount(const std::string& prefix) const {
  const std::vector<std::string>& calls = GameTestContext::Get().social().calls();
  int count = 0;
  // Matching the beginning lets a caller name just the call or add as many of its arguments as it
  // wants to pin.
  for (std::size_t i = social_baseline_; i < calls.size(); ++i) count += calls[i].starts_with(prefix) ? 1 : 0;
  return count;
}

bool ModeFixture::WaitForBall() {
  return RunUntil([this] { return World().IsBallPlaced(); });
}

bool ModeFixture::KickWith(const std::string& script, const std::string& until) {
  if (!WaitForBall()) return false;
  // Counted before the swipe, so a line left by an earlier kick does not end the wait. With one
  // finished kick in the log, the wait runs until there are two.
  const int before = Count(until);
  if (!runner->Play(script, 1)) return false;
  return RunUntil([this, &until, before] { return Count(until) > before; });
}

bool ModeFixture::KickExample(int index, const std::string& until) {
  return KickWith(SwipeScript::Swipe(SwipeScript::ExampleKickPoints(index)), until);
}

bool ModeFixture::WaitForPopupsToClear() {
  return RunUntil([this] { return VisiblePopup() == InGameHUD::kNoVisiblePopup; });
}

bool ModeFixture::KickWide(const std::string& until) {
  // Up and to the right at 45 degrees from the ball: armed within the ball's column, aimed wide.
  static const VyrVector2 kWide[] = {{160, 43}, {172, 58}, {184, 73}, {196, 88}, {208, 103}, {216, 113}};
  return KickWith(SwipeScript::Swipe(kWide), until);
}

// The ball is moved first, so that whatever handles the goal finds it at the crossing. The record
// is read again for each event and therefore includes what the events before it changed.
// Everything happens inside this call, without a frame being played.
void ModeFixture::ScoreAt(const VyrVector3& crossing) {
  World().GetBall().SetPosition(crossing);
  const GameEvents events = mode_->GetGameEvents();
  (*events.world.goal_converted)(World().GetKickInfo());
  (*events.world.tracker_info)(Record());
  (*events.world.kick_finished)(Record());
}

void ModeFixture::Miss() {
  const GameEvents events = mode_->GetGameEvents();
  (*events.world.goal_missed)(World().GetKickInfo());
  (*events.world.tracker_info)(Record());
  (*events.world.kick_finished)(Record());
}

int ModeFixture::VisiblePopup() {
  // Set beforehand so that the result is still meaningful if the HUD reports no popup and leaves
  // the argument alone.
  int popup = InGameHUD::kNoVisiblePopup;
  mode_->GetHUD().IsPopupVisible(popup);
  return popup;
}

// Returning the log's size for no match keeps the result usable as the start of another search,
// which then finds nothing either.
std::size_t ModeFixture::IndexOf(const std::string& text, std::size_t from) const {
  const std::vector<std::string>& log = runner->Log();
  for (std::size_t i = from; i < log.size(); ++i) {
    if (log[i].find(text) != std::string::npos) return i;
  }
  return log.size();
}
