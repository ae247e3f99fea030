// BallIndicator: the markers that show where the last kick crossed the goal line: a miss marker, a
// goal marker, a sweet-goal marker and the sweet-spot burst (which stays fixed at the origin). A
// shown marker fades over a second while its animation loops.
//
// Subscriptions: SetupGameEvents subscribes to goal missed, goal converted and sweet goal
// converted; the destructor removes exactly those, so the lists must outlive the indicator. The
// world is not owned; the markers' models are. Threads: main thread only.
#pragma once

#include <array>
#include <memory>

#include "engine/VyrCore/math/VyrColour.h"
#include "engine/VyrCore/math/VyrVector3.h"
#include "game/gameplay/events/GameEvents.h"

class GameWorld;
class QexPowerVRModel;

class BallIndicator {
 public:
  enum MarkerIndex { kMiss = 0, kGoal = 1, kSweet = 2, kSweetSpotEffect = 3, kMarkerCount = 4 };
  static constexpr VyrVector3 kOffScreenPosition{0.0f, 0.0f, 100.0f};
  static constexpr float kHeightOffset = 0.4f;
  static constexpr float kFrameRate = 30.0f;

  struct Marker {
    std::unique_ptr<QexPowerVRModel> model;
    VyrColour colour{1.0f, 1.0f, 1.0f, 1.0f};
    float alpha = 0.0f;
    float frame = 0.0f;
    float frame_rate = kFrameRate;
    bool fixed = false;
    float scale = 1.0f;
    VyrVector3 position = kOffScreenPosition;
  };

  explicit BallIndicator(GameWorld& world);
  virtual ~BallIndicator();
  BallIndicator(const BallIndicator&) = delete;
  BallIndicator& operator=(const BallIndicator&) = delete;

  void SetupGameEvents(const GameEvents& events);
  virtual void GoalMissed(const KickInfo& kick);
  virtual void GoalConverted(const KickInfo& kick);
  virtual void SweetGoalConverted(const KickInfo& kick);
  // Hides every marker that is not fixed; every alpha to 0.
  void Reset();
  void ShowMarker(int index);
  void Tick(float dt);
  void Draw();
  const Marker& GetMarker(int index) const { return markers_[static_cast<std::size_t>(index)]; }

 private:
  void Subscribe(bool add);

  GameWorld& world_;
  std::array<Marker, kMarkerCount> markers_;
  GameEvents events_;
  bool subscribed_ = false;
};
