// GameEventLog: screens from the view controller, kicks and results from the current mode.
#include "game/app/GameEventLog.h"

#include <cstdio>
#include <functional>

#include "game/app/ZubViewController.h"
#include "game/gameplay/modes/GameModeBase.h"
#include "game/gameplay/modes/HorseMode.h"
#include "game/gameplay/world/GameWorld.h"

namespace {

// The blockers' positions, in the world's object order, hashed: equal levels give equal values.
std::size_t BlockersFingerprint(const GameWorld& world) {
  std::string positions;
  for (int i = 0; i < world.GetNumObjects(); ++i) {
    const GameObject* object = world.GetObject(i);
    if (object->type != GameWorld::kBlockerType) continue;
    char position[64];
    // Three decimals decide equality: 1.0001 and 1.0004 both print as 1.000 and count as the same
    // spot.
    std::snprintf(position, sizeof position, "%.3f %.3f %.3f;", object->position.x, object->position.y,
                  object->position.z);
    positions += position;
  }
  // The hash depends on the standard library, so values compare only between runs built with the
  // same one. A level without blockers still gives a value, that of the empty text.
  return std::hash<std::string>{}(positions);
}

}  // namespace

// Subscribed to one mode's events for as long as it lives.
class GameEventLog::ModeListener {
 public:
  ModeListener(GameEventLog& log, GameModeBase& mode)
      : log_(log), mode_(mode), events_(mode.GetGameEvents()) {
    Subscribe(true);
  }
  // Unsubscribing uses the mode's events, so the listener must go before the mode does.
  ~ModeListener() { Subscribe(false); }
  ModeListener(const ModeListener&) = delete;
  ModeListener& operator=(const ModeListener&) = delete;

  void NewKick(const KickInfo& kick) {
    char line[160];
    // The level is read as the event arrives, so the fingerprint shows the blockers as they stand
    // at this kick.
    std::snprintf(line, sizeof line, "kick %.3f %.3f %.3f by %d level %zx", kick.position.x, kick.position.y,
                  kick.position.z, kick.player, BlockersFingerprint(mode_.GetWorld()));
    log_.Note(line);
  }
  void Goal(const KickInfo&) { log_.Note("goal"); }
  void Miss(const KickInfo&) { log_.Note("miss"); }
  void GameOver() {
    // Letters exist only in HorseMode; another mode's end is logged without them.
    const auto* horse = dynamic_cast<const HorseMode*>(&mode_);
    if (horse == nullptr) {
      log_.Note("game over");
      return;
    }
    log_.Note("game over letters " + std::to_string(horse->GetLetters(0)) + " " +
              std::to_string(horse->GetLetters(1)));
  }

 private:
  // Adding and removing walk the same list of event and method pairs, so a pair added here is also
  // undone by the destructor.
  void Subscribe(bool add) {
    const auto apply = [this, add](auto* event, auto method) {
      if (add) {
        SubscribeIfPresent(event, this, method);
      } else {
        UnsubscribeIfPresent(event, this, method);
      }
    };
    apply(events_.world.new_kick, &ModeListener::NewKick);
    apply(events_.world.goal_converted, &ModeListener::Goal);
    apply(events_.world.goal_missed, &ModeListener::Miss);
    apply(events_.mode.game_over, &ModeListener::GameOver);
  }

  GameEventLog& log_;
  GameModeBase& mode_;
  GameEvents events_;
};

GameEventLog::GameEventLog(ZubViewController& controller) : controller_(controller) {
  ZubViewController::ScreenObserver observer;
  // The screen's line is noted before the listener subscribes, so it precedes the kicks and
  // results of that screen. A screen that is no GameModeBase gets no listener.
  observer.built = [this](int mode, ZubPhase& screen, int quote) {
    Note("screen " + std::to_string(mode) + " quote " + std::to_string(quote));
    if (const auto* horse = dynamic_cast<const HorseMode*>(&screen); horse != nullptr && horse->IsInMatch())
      Note("online as " + std::to_string(horse->GetLocalPlayer()));
    if (auto* game_mode = dynamic_cast<GameModeBase*>(&screen))
      mode_listener_ = std::make_unique<ModeListener>(*this, *game_mode);
  };
  observer.released = [this](ZubPhase&, int quote) {
    // Ends the subscriptions while the screen, passed in by reference, still exists.
    mode_listener_.reset();
    Note("released quote " + std::to_string(quote));
  };
  controller_.SetScreenObserver(std::move(observer));
}

GameEventLog::~GameEventLog() {
  // The observer's callbacks hold this log's address, so the controller must drop them before the
  // log is gone.
  controller_.SetScreenObserver({});
  mode_listener_.reset();
}

// The frame is the one last given to SetFrame: after SetFrame(120), "goal" is stored as "120
// goal". Before the first call it is 0.
void GameEventLog::Note(const std::string& line) { lines_.push_back(std::to_string(frame_) + " " + line); }
