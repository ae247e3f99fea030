// The world's effects: crowd chants, the markers, the ball trail, ball types and flames.
#include <cstdlib>

#include "engine/VyrCore/math/VyrMath.h"
#include "framework/IPhoneApp/audio/AudioManager.h"
#include "framework/IPhoneApp/widgets/JovTouchInput.h"
#include "game/frontend/resources/GameSounds.h"
#include "game/gameplay/flight/Kx8BallExtrapolationNode.h"
#include "game/gameplay/flight/Kx8BallExtrapolator.h"
#include "game/gameplay/world/CrowdChant.h"
#include "game/gameplay/world/FlameParticles.h"
#include "tests/game/gameplay/world/ScriptedKickFactory.h"
#include "tests/game/gameplay/world/WorldFixture.h"

namespace {

using EffectsTest = WorldFixture;

// A ball played along a straight flight buffer for `positions` frames.
class PathBall {
 public:
  // Allocates kSpare nodes more than the frames to be played, so the ticks end before the path
  // does. For 40 positions there are 44 nodes, and the ticks add up to 3.95 s, short of node 42,
  // the last valid one, at 4.2 s.
  explicit PathBall(int positions)
      : buffer_(Kx8BallExtrapolator::CreateExtrapolationBuffer(positions + kSpare)) {
    for (int i = 0; i < positions + kSpare; ++i) {
      // The last node alone is marked invalid and so closes the path.
      buffer_[i].valid = i + 1 < positions + kSpare;
      buffer_[i].time = static_cast<float>(i) * kStep;
      // Constant height and even steps in x and z make a drawn position easy to predict from its
      // index.
      buffer_[i].position = VyrVector3(0.1f * static_cast<float>(i), 1.0f, 20.0f - static_cast<float>(i));
    }
    ball.SetBuffer(&buffer_[0]);
    // The first tick is half a step, so the summed time falls midway between two nodes (0.05,
    // 0.15, 0.25 s) and float rounding cannot carry a sample over a node.
    for (int i = 0; i < positions; ++i) ball.Tick(i == 0 ? kStep / 2 : kStep);
  }
  static constexpr float kStep = 0.1f;
  static constexpr int kSpare = 4;
  Ball ball;

 private:
  // Owns the nodes. The ball is handed a plain pointer to the first one, so the array has to stay
  // in place while the ball is in use.
  std::unique_ptr<Kx8BallExtrapolationNode[]> buffer_;
};

// Gives 0 for an empty strip, so an upper bound on the result also holds when nothing was built.
// The cast gives std::max two arguments of type int.
int HighestAlpha(const std::vector<BallTrail::Vertex>& strip) {
  int highest = 0;
  for (const BallTrail::Vertex& vertex : strip)
    highest = std::max(highest, static_cast<int>(vertex.colour[3]));
  return highest;
}

}  // namespace

// The first number after seeding is noted, the seed is set again, and the same number must still
// come next after the updates. A single draw by the crowd would shift the sequence.
TEST_F(EffectsTest, WithSoundOffTheCrowdChangesNothingAndDrawsNoRandomNumber) {
  CrowdChant crowd;
  crowd.SetDelay(0.5f);
  AudioManager::SetSoundEnabled(false);
  VyrMath::SeedRand(99);
  const int expected = std::rand();
  VyrMath::SeedRand(99);
  // Two minutes of updates against a delay of half a second, so a running countdown would show.
  for (int i = 0; i < 120; ++i) crowd.Update(1.0f);
  EXPECT_EQ(std::rand(), expected);
  EXPECT_EQ(crowd.GetQueuedChant(), -1);
  EXPECT_EQ(crowd.GetCurrentChant(), -1);
  EXPECT_EQ(crowd.GetAmbientSound(), -1);
  EXPECT_FLOAT_EQ(crowd.GetDelay(), 0.5f);
  // The sound switch is static and outlives this test. The checks above are EXPECTs, which carry
  // on after a failure, so this line is still reached.
  AudioManager::SetSoundEnabled(true);
}

// The queued chant is followed through its life: held back by a touch, moved from queued to
// current once the finger lifts, then silenced. An index of -1 means there is none.
TEST_F(EffectsTest, AQueuedChantWaitsWhileAFingerTouches) {
  CrowdChant crowd;
  crowd.Init();
  ASSERT_TRUE(AudioManager::bgIsPlaying() || AudioManager::bgIsPaused()) << "the chant music did not load";
  EXPECT_GE(crowd.GetAmbientSound(), 0);
  crowd.QueueCrowdReaction(CrowdChant::CROWD_RESPONSE);
  const int queued = crowd.GetQueuedChant();
  // A queued chant is an index into kReactions, so both ends of the range are checked.
  ASSERT_GE(queued, 0);
  ASSERT_LT(queued, static_cast<int>(CrowdChant::kReactions.size()));
  runner->Game().Touch(plat::TouchListener::Phase::Began, 3, 160.0f, 240.0f);
  // One frame has to pass before the touch is counted; the next line makes sure of it, or the
  // refusal below would prove nothing.
  runner->Play("", 1);
  ASSERT_GT(JovTouchInput::Count(), 0);
  crowd.StartNextChant();
  EXPECT_EQ(crowd.GetCurrentChant(), -1);
  EXPECT_EQ(crowd.GetQueuedChant(), queued);
  runner->Game().Touch(plat::TouchListener::Phase::Ended, 3, 160.0f, 240.0f);
  // The lifted finger also needs a frame to be taken in before the chant may start.
  runner->Play("", 1);
  crowd.StartNextChant();
  EXPECT_EQ(crowd.GetCurrentChant(), queued);
  EXPECT_EQ(crowd.GetQueuedChant(), -1);
  EXPECT_FALSE(crowd.HasChantEnded());
  crowd.SilenceChant();
  EXPECT_TRUE(crowd.HasChantEnded());
  crowd.StopChants();
  // SilenceChant ends the chant; StopChants also gives up the ambient sound taken in Init.
  EXPECT_EQ(crowd.GetAmbientSound(), -1);
}

TEST_F(EffectsTest, ChantsArePickedAmongTheirType) {
  CrowdChant crowd;
  for (int i = 0; i < 50; ++i) {
    // The pick is random, so it is repeated 50 times; the reactions of this type hold indices 0 to
    // 5.
    const int chant = crowd.PickRandomOfType(CrowdChant::CROWD_RESPONSE);
    EXPECT_GE(chant, 0);
    EXPECT_LT(chant, 6);
  }
  // A value the type can hold that no reaction has.
  EXPECT_EQ(crowd.PickRandomOfType(static_cast<CrowdChant::CrowdReactType>(0)), -1);
}

// How long a chant plays follows the music's clock; the game's random sequence must not.
TEST_F(EffectsTest, TheCrowdNeverDrawsFromTheGamesGenerator) {
  CrowdChant crowd;
  VyrMath::SeedRand(99);
  const int expected = std::rand();
  VyrMath::SeedRand(99);
  bool chanted = false;
  for (int i = 0; i < 120; ++i) {
    crowd.Update(1.0f);
    // Gathered during the loop, because a chant may have ended by the last update.
    chanted = chanted || crowd.GetCurrentChant() >= 0;
  }
  // Without a chant having started, the unchanged random number below would say nothing about
  // choosing one.
  EXPECT_TRUE(chanted) << "a chant was queued and started";
  EXPECT_EQ(std::rand(), expected);
  crowd.StopChants();
}

TEST_F(EffectsTest, MarkersShowWhereTheBallCrossedForMissGoalAndSweetGoal) {
  const GameEvents events = owner->events();
  // A point just behind the goal line, where z is negative.
  world->GetBall().last_event_position = VyrVector3(2.0f, 1.5f, -0.2f);
  const KickInfo kick(0, VyrVector3(1.0f, 0.11f, 12.0f), VyrVector3::ZERO);
  // One event to raise and the markers that must be visible afterwards; the rest must be hidden.
  struct Case {
    KickEvent* event;
    std::vector<int> shown;
  };
  const Case cases[] = {
      {events.world.goal_missed, {BallIndicator::kMiss}},
      {events.world.goal_converted, {BallIndicator::kGoal}},
      {events.mode.sweet_goal_converted, {BallIndicator::kSweet, BallIndicator::kSweetSpotEffect}}};
  const BallIndicator& markers = world->GetBallIndicator();
  // The world is not reset between cases, so each event must also hide what the one before it
  // showed: the goal has to clear the miss marker.
  for (const Case& c : cases) {
    (*c.event)(kick);
    for (int i = 0; i < BallIndicator::kMarkerCount; ++i) {
      const bool shown = std::find(c.shown.begin(), c.shown.end(), i) != c.shown.end();
      const BallIndicator::Marker& marker = markers.GetMarker(i);
      EXPECT_EQ(marker.alpha, shown ? 1.0f : 0.0f) << i;
      if (i == BallIndicator::kSweetSpotEffect) {
        EXPECT_EQ(marker.position, VyrVector3::ZERO) << "the burst stays in its place";
      } else if (shown) {
        // The marker keeps x and y of the crossing but stands at z 0.2, on the pitch side of the
        // line.
        EXPECT_EQ(marker.position, VyrVector3(2.0f, 1.5f, 0.2f));
      } else {
        EXPECT_EQ(marker.position, BallIndicator::kOffScreenPosition) << i;
      }
    }
  }
  // 30 frames are half a second, which takes alpha from 1 to about 0.5.
  runner->Play("", 30);
  EXPECT_NEAR(markers.GetMarker(BallIndicator::kSweet).alpha, 0.5f, 0.02f);
  world->Reset();
  EXPECT_EQ(markers.GetMarker(BallIndicator::kSweet).alpha, 0.0f);
}

TEST_F(EffectsTest, TheTrailUsesTheLastThirtyPositionsAtItsIntensity) {
  BallTrail& trail = world->GetBallTrail();
  CameraSystem camera;
  camera.SetPosition(VyrVector3(0.0f, 2.0f, 30.0f));
  camera.SetTarget(VyrVector3::ZERO);
  // With an identity view matrix the trail's axis, taken from elements 4 to 6, is plain up.
  camera.SetViewMatrix(VyrMatrix::IDENTITY);
  trail.SetCameraSystem(camera);
  EXPECT_EQ(trail.GetViewAxis(), VyrVector3(0.0f, 1.0f, 0.0f));

  const PathBall long_path(40);
  ASSERT_EQ(long_path.ball.GetDrawnPositions().size(), 40u);
  const std::vector<BallTrail::Vertex> strip = trail.BuildStrip(long_path.ball, 0.5f);
  // Two vertices for each of the last 30 positions.
  ASSERT_EQ(strip.size(), 60u);
  // Of 40 positions the last 30 begin at index 10, so this is the oldest one still in the strip.
  const VyrVector3 first = long_path.ball.GetDrawnPositions()[10];
  // A pair of vertices lies either side of its position: their mean is the position, their
  // distance the width of the trail.
  EXPECT_NEAR((strip[0].position + strip[1].position).x * 0.5f, first.x, 1e-5f);
  EXPECT_NEAR((strip[0].position - strip[1].position).Magnitude(), 0.22f, 1e-5f);
  EXPECT_EQ(strip[0].colour[3], 0) << "the oldest end fades out";
  EXPECT_EQ(strip.back().v, 1.0f);
  // Half of 255 is 127.5, so 128 allows for rounding.
  EXPECT_LE(HighestAlpha(strip), 128);

  // A single position has no length to draw a strip along.
  EXPECT_TRUE(trail.BuildStrip(PathBall(1).ball, 0.5f).empty());
  const std::vector<BallTrail::Vertex> faint = trail.BuildStrip(long_path.ball, 0.1f);
  EXPECT_LE(HighestAlpha(faint), 51) << "intensity 0.1 is raised to 0.2 at most";
  // Unraised, intensity 0.1 could reach only about 26, so a value above 40 shows the floor at
  // work.
  EXPECT_GT(HighestAlpha(faint), 40);
}

TEST_F(EffectsTest, TheWorldGivesTheTrailItsCameraWhenItDraws) {
  ScriptedKickFactory factory;
  owner->factory_override = &factory;
  world->SetupNewKick(kDemoSpot, VyrVector3::ZERO);
  runner->Play("", 3);
  factory.kicked = true;
  runner->Play("", 10);
  world->Draw(320.0f, 480.0f);
  const VyrMatrix& view = world->GetCamera().GetViewMatrix();
  EXPECT_EQ(world->GetBallTrail().GetViewAxis(), VyrVector3(view.m[4], view.m[5], view.m[6]));
  // Rules out two zero vectors agreeing in the check above.
  EXPECT_GT(world->GetBallTrail().GetViewAxis().Magnitude(), 0.5f);
}

TEST_F(EffectsTest, BallTypesChooseTheirFlameParticles) {
  for (int type : {0, 1, 2}) {
    world->SetBallType(type);
    EXPECT_NE(world->GetFlameParticles(), nullptr) << type;
  }
  world->SetBallType(3);
  EXPECT_EQ(world->GetFlameParticles(), nullptr);
  // Type 3 has no particles, and enabling flames does not create them, so users of
  // GetFlameParticles must allow for null.
  world->EnableFlames();
  runner->Play("", 30);
  EXPECT_EQ(world->GetFlameParticles(), nullptr);
}

TEST_F(EffectsTest, FlamesStartTheirIdleLoopOnceAndSwitchTheKickSound) {
  world->EnableFlames();
  const int idle = world->GetFireIdleSound();
  EXPECT_GE(idle, 0);
  // A second call must keep the handle of the loop already playing; the log below confirms that
  // one start was made.
  world->EnableFlames();
  EXPECT_EQ(world->GetFireIdleSound(), idle);
  // Addresses are compared, so it must be this very sound object and not an equal one.
  EXPECT_EQ(&world->GetKickSound(), &SOUND_BALL_FIRE_KICK);
  EXPECT_TRUE(world->AreFlamesEnabled());
  runner->Play("", 12);
  EXPECT_EQ(runner->Lines("sound SOUND_BALL_FIRE_IDLE").size(), 1u);
  ASSERT_NE(world->GetFlameParticles(), nullptr);
  EXPECT_GT(world->GetFlameParticles()->GetCount(), 0);
  world->DisableFlames();
  EXPECT_EQ(world->GetFireIdleSound(), -1);
  EXPECT_EQ(&world->GetKickSound(), &SOUND_BALL_KICK);
  EXPECT_FALSE(world->AreFlamesEnabled());
}

TEST_F(EffectsTest, FlameParticlesRiseAndSlowSideways) {
  FlameParticles particles("flameparticle");
  ParticleSystem::Particle particle;
  particle.velocity = VyrVector3(1.0f, 0.0f, -2.0f);
  particle.life = 0.8f;
  // Called directly, with no time step passed in: the changes below are amounts per call.
  EXPECT_FLOAT_EQ(particles.TickParticle(&particle), 0.4f);
  EXPECT_FLOAT_EQ(particle.velocity.y, 0.02f);
  // Both sideways parts shrink by the same factor, 0.95: 1 becomes 0.95 and -2 becomes -1.9.
  EXPECT_FLOAT_EQ(particle.velocity.x, 0.95f);
  EXPECT_FLOAT_EQ(particle.velocity.z, -1.9f);
}

TEST_F(EffectsTest, TheSweetSpotPulsesOnlyWhileShown) {
  SweetSpotIndicator& spot = world->GetSweetSpotIndicator();
  runner->Play("", 10);
  // Time spent hidden must not count, or the phase would start ahead once the spot is shown.
  EXPECT_EQ(spot.GetPhase(), 0.0f);
  spot.SetShown(true);
  runner->Play("", 30);  // 0.5 s at 30 a second: over the top and back
  EXPECT_NEAR(spot.GetPhase(), 15.0f, 0.1f);
  // Works out at about 0.5906.
  EXPECT_NEAR(spot.GetAlpha(), 0.7f * (3.0f - 1.5f) * 0.5625f, 1e-3f);
}
