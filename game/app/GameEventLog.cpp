// GameEventLog: screens from the view controller, kicks and results from the current mode.
#include "app/GameEventLog.h"

#include <cstdio>

#include "app/ZubViewController.h"
#include "gameplay/GameModeBase.h"

// Subscribed to one mode's events for as long as it lives.
class GameEventLog::ModeListener {
 public:
  ModeListener(GameEventLog& log, const GameEvents& events) : log_(log), events_(events) { Subscribe(true); }
  ~ModeListener() { Subscribe(false); }
  ModeListener(const ModeListener&) = delete;
  ModeListener& operator=(const ModeListener&) = delete;

  void NewKick(const KickInfo& kick) {
    char line[96];
    std::snprintf(line, sizeof line, "kick %.3f %.3f %.3f", kick.position.x, kick.position.y,
                  kick.position.z);
    log_.Note(line);
  }
  void Goal(const KickInfo&) { log_.Note("goal"); }
  void Miss(const KickInfo&) { log_.Note("miss"); }
  void GameOver() { log_.Note("game over"); }

 private:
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
  GameEvents events_;
};

GameEventLog::GameEventLog(ZubViewController& controller) : controller_(controller) {
  ZubViewController::ScreenObserver observer;
  observer.built = [this](int mode, ZubPhase& screen, int quote) {
    Note("screen " + std::to_string(mode) + " quote " + std::to_string(quote));
    if (auto* game_mode = dynamic_cast<GameModeBase*>(&screen)) {
      mode_listener_ = std::make_unique<ModeListener>(*this, game_mode->GetGameEvents());
    }
  };
  observer.released = [this](ZubPhase&, int quote) {
    mode_listener_.reset();
    Note("released quote " + std::to_string(quote));
  };
  controller_.SetScreenObserver(std::move(observer));
}

GameEventLog::~GameEventLog() {
  controller_.SetScreenObserver({});
  mode_listener_.reset();
}

void GameEventLog::Note(const std::string& line) { lines_.push_back(std::to_string(frame_) + " " + line); }
