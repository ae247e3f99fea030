// GameWorld: what the player sees: the cameras following a kick, the glory camera's gating, the
// flaming ball, ball types, lighting and the drawing order of the pitch.
#include <GLES/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "framework/GameCore3D/models/QexPowerVRModel.h"
#include "framework/IPhoneApp/audio/AudioManager.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "game/frontend/resources/GameSounds.h"
#include "game/gameplay/events/ScoreInfo.h"
#include "game/gameplay/flight/Kx8BallExtrapolationNode.h"
#include "game/gameplay/flight/Kx8BallExtrapolatorHelper.h"
#include "game/gameplay/kick/KickParameterFactory.h"
#include "game/gameplay/world/FlameParticles.h"
#include "game/gameplay/world/GameWorld.h"
#include "game/gameplay/world/GameWorldOwner.h"
#include "game/gameplay/world/SoundResourcePlayer.h"

namespace {

// Turns the state of the current kick into a picture, with the goal line at z = 0 and kicks coming
// from positive z. TickCamera moves two filtered cameras, one for the eye and one for the point
// looked at, and copies both into camera_, which Draw uses unless the glory camera is running.
// ToggleGloryCam starts that shot once CanEnableGloryCam finds the kick worth it. SetBallType,
// EnableFlames and DisableFlames set the models, sounds and flags that DrawEffects reads later.
// Drawing relies on a strict order of passes, since each helper changes OpenGL state that the next
// pass inherits.
constexpr float kNearestFovDistance = 15.0f;
// Negative, so the angle shrinks with distance: 40 degrees are lost over the 35 units from 15 to
// 50.
constexpr float kFovDistanceSpan = -35.0f;
constexpr float kFovNarrowing = 40.0f;
constexpr float kCurveCameraLimit = 11.2725f;
constexpr VyrVector3 kGoalLookPoint{0.0f, 3.0f, 0.0f};
constexpr float kBallLeadMargin = 2.0f;
constexpr float kLookAngleNarrow = 55.0f;
constexpr float kLookAngleWide = 60.0f;
constexpr float kNearKickDepth = 35.0f;
constexpr float kGloryKickDepth = 20.0f;
constexpr float kGloryDrawBudget = 5.0f;
constexpr float kNearMissHalfWidth = 8.015f;
constexpr float kNearMissHeight = 3.038f;
constexpr float kFlameInterval = 0.1f;
constexpr float kFlameSpeed = 0.5f;
constexpr float kFlameLife = 1.0f;
constexpr float kTrailIntensityScale = 1.0f / 30.0f;
constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

struct BallTypeModels {
  const char* ball;
  const char* shadow;
  const char* shells;
  const char* particle;
};

// Indexed directly by the ball type, so the rows must stay in the order of the BALL_TYPE
// constants, and a new type needs its own row.
constexpr BallTypeModels kBallTypes[] = {
    {"ball", "ballshadow", "flameshells", "flameparticle"},
    {"ball_red", "ballshadow", "flameshells", "flameparticle"},
    {"ball_blue", "ballshadow", "flameshells_blue", "flameparticle_blue"},
};

// iOS may terminate an app that issues OpenGL ES calls in the background, so Draw asks this again
// between passes and not just once per frame.
bool IsSuspended() { return IPhoneApplication::GetApplicationSuspended(); }

}  // namespace

// Works in two steps: the kick's distance gives a narrow angle t, then the ball's progress blends
// between t and 60. A kick from 32.5 gives t = 60 - 17.5 * 40 / 35 = 40. With the camera 40 from
// the goal on the ground, a ball at z = 20 gives r = 0.5 and 50 degrees; at the goal line r is 0
// and the angle is 40. The view thus closes in as the ball flies.
float GameWorld::CalculateNewFOV() const {
  const float d = std::max(ball_.kick_position.Magnitude(), kNearestFovDistance);
  const float t = 60.0f + (d - kNearestFovDistance) * kFovNarrowing / kFovDistanceSpan;
  VyrVector3 ground = main_camera_.GetTransform().GetPosition();
  ground.y = 0.0f;
  const float distance = ground.Magnitude();
  // The zero test avoids a division by zero with the camera above the origin, and a ball behind
  // the line counts as z = 0.
  const float r = distance > 0.0f ? std::max(ball_.GetPosition().z, 0.0f) / distance : 0.0f;
  return t + (60.0f - t) * r;
}

// The filters advance first and camera_ copies the result; the targets chosen below therefore show
// from the next tick on. Before the kick the angle and look point are set outright, so the aiming
// view has no lag; afterwards only targets are set and the filters ease toward them.
void GameWorld::TickCamera(float dt) {
  main_camera_.Tick(dt);
  look_at_camera_.Tick(dt);
  camera_.SetPosition(main_camera_.GetTransform().GetPosition());
  camera_.SetTarget(look_at_camera_.GetTransform().GetPosition());
  const float fov = std::min(CalculateNewFOV(), kWidestFieldOfView);
  KickParameterFactory& factory = owner_.GetKickFactory();
  const bool kicked = factory.Kicked();
  const VyrVector3& ball = ball_.GetPosition();
  const bool terrible = simulation_.IsTerribleKick();
  if (kicked) {
    // The eye stops once the ball reaches the goal line. For a shot with curve points it also
    // stops when the ball is behind its kick spot, or when a terrible kick strays more than
    // 11.2725 sideways.
    const bool hold_camera = (curve_count_ != 0 && std::fabs(ball.x) > kCurveCameraLimit && terrible) ||
                             ball.z <= 0.0f || (curve_count_ != 0 && ball.z > ball_.kick_position.z);
    if (hold_camera) {
      FilteredTransform& transform = main_camera_.GetTransform();
      // Making the present position the target leaves the filter no distance to cover, which halts
      // the camera where it is.
      transform.SetTargetPosition(transform.GetPosition());
    } else {
      main_camera_.SetTargetFieldOfView(fov);
    }
  } else {
    main_camera_.SetFieldOfView(fov);
  }
  // The weight is the goal's share of the look point, the ball has the rest. For a ball at (0, 0,
  // 20), 0.9 looks at (0, 2.7, 2), close to the goal, while 0.3 looks at (0, 0.9, 14), close to
  // the ball. A near miss is tested first and so wins over a terrible kick.
  float weight = 0.9f;
  if (simulation_.IsNearMiss()) {
    weight = 0.6f;
  } else if (terrible) {
    weight = 0.3f;
  } else if (!simulation_.IsGoalBound()) {
    weight = 0.4f;
  }
  const VyrVector3 look = kGoalLookPoint * weight + ball * (1.0f - weight);
  const VyrVector3 to_look = (look - main_camera_.GetTransform().GetPosition()).Unit();
  // The angle is measured from the x axis, so 90 means no sideways turn. The clamp keeps a
  // rounding error just past 1 from making acos return NaN.
  const float angle = std::acos(std::clamp(to_look.x, -1.0f, 1.0f)) * kDegreesPerRadian;
  if (!kicked) {
    look_at_camera_.GetTransform().SetPosition(look);
    return;
  }
  const float off_centre = std::fabs(90.0f - angle);
  // The look point follows while the ball is in front of its kick spot, at most 2 units farther
  // from the goal than that spot, and less than 60 degrees to the side. Kicks from z = 35 or
  // deeper have the tighter limit of 55 degrees.
  const bool follow = ball.Magnitude() <= ball_.kick_position.Magnitude() + kBallLeadMargin &&
                      (off_centre < kLookAngleNarrow || ball_.kick_position.z < kNearKickDepth) &&
                      off_centre < kLookAngleWide && angle < 180.0f && ball.z < ball_.kick_position.z;
  if (follow) {
    look_at_camera_.GetTransform().SetTargetPosition(look);
  } else {
    StopCameraMovement();
  }
}

void GameWorld::StopCameraMovement() {
  FilteredTransform& transform = look_at_camera_.GetTransform();
  transform.SetTargetPosition(transform.GetPosition());
}

// Tests run from cheap to costly. Inside the trigger zone, a kick from deeper than 20 qualifies at
// once, as does one with extreme curve or with the score level with a best not yet passed. Other
// kicks are judged by their predicted crossing: a goal must be a sweet one, a miss must pass
// within 8.015 sideways and 3.038 in height.
bool GameWorld::CanEnableGloryCam() const {
  if (!glory_cam_.IsInTriggerZone(ball_.GetPosition())) return false;
  // A shot never starts before the kick: slowing the aim down would be of no use to anyone.
  if (ball_.GetBuffer() == nullptr || !ball_.GetBuffer()->valid) return false;
  if (ball_.kick_position.z > kGloryKickDepth) return true;
  const ScoreInfo* score = owner_.GetScoreInfo(0);
  if ((score != nullptr && score->score == score->best && !score->passed_starting_best) ||
      after_touch_.IsExtremeCurve())
    return true;
  // The crossing can be predicted only from a node still in front of the line, so a missing node
  // or a ball already across ends the test here.
  if (tick_info_.before == nullptr || tick_info_.before->position.z <= 0.0f || goal_line_crossed_)
    return false;
  const VyrVector3 crossing = Kx8BallExtrapolatorHelper::GetPositionOnZAxis(tick_info_.before);
  if (simulation_.IsGoalBound()) return owner_.IsSweetGoal(crossing);
  return std::fabs(crossing.x) <= kNearMissHalfWidth && std::fabs(crossing.y) <= kNearMissHeight;
}

void GameWorld::ToggleGloryCam() {
  if (glory_cam_.IsEnabled() || glory_cam_tapped_off_ || !glory_cam_.CanTurnOn() || !CanEnableGloryCam())
    return;
  // Each use lowers the limit on the draw: 5 for the first and second shot, 2.5 after two uses,
  // 1.25 after four. The max avoids dividing by zero before the first use.
  if (owner_.GetGloryDraw() > kGloryDrawBudget / static_cast<float>(std::max(glory_cam_uses_, 1))) return;
  ++glory_cam_uses_;
  const VyrVector3 crossing = tick_info_.before != nullptr
                                  ? Kx8BallExtrapolatorHelper::GetPositionOnZAxis(tick_info_.before)
                                  : VyrVector3();
  // The shot is picked before enabling, so that Draw has a camera name to bind as soon as
  // IsEnabled is true.
  glory_cam_.PickCannedCam(ball_.kick_position, crossing, owner_.GetKickFactory().GetScreenKickDirection());
  glory_cam_.SetEnabled(true);
  glory_camera_enabled_event_(GloryCameraInfo{true});
}

void GameWorld::EnableFlames() {
  flames_enabled_ = true;
  // A negative handle means no loop is playing. Repeated calls therefore don't stack loops, and a
  // start that failed with -1 is tried again on the next call.
  if (fire_idle_sound_ < 0)
    fire_idle_sound_ = SoundResourcePlayer::Play("SOUND_BALL_FIRE_IDLE", true, 1.0f, 1.0f, nullptr);
  kick_sound_ = &SOUND_BALL_FIRE_KICK;
}

void GameWorld::DisableFlames() {
  flames_enabled_ = false;
  if (ball_.GetModel() != nullptr) ball_.GetModel()->SetColour(VyrColour(1.0f, 1.0f, 1.0f, 1.0f));
  if (fire_idle_sound_ >= 0) AudioManager::StopSound(fire_idle_sound_);
  fire_idle_sound_ = -1;
  kick_sound_ = &SOUND_BALL_KICK;
}

// Releases at most one particle per call. The timer restarts at 0.1 instead of adding to what is
// left, so a long frame causes no burst.
void GameWorld::ReleaseFlameParticles(float dt) {
  particle_timer_ -= dt;
  if (particle_timer_ > 0.0f) return;
  const int r1 = std::rand();
  const int r2 = std::rand();
  // x runs from about -1 to 1 and y from 0.1 to about 1.1, so sparks always rise. Masked values of
  // 255 and 256 give x = 0 and y = 0.6, straight up. Normalising then gives all sparks the same
  // speed.
  VyrVector3 direction(static_cast<float>((r1 & 511) - 255) / 256.0f,
                       0.1f + static_cast<float>(r2 & 511) / 512.0f, 0.0001f);
  direction.Normalise();
  if (flame_particles_ != nullptr)
    flame_particles_->AddParticle(ball_.GetPosition(), direction * kFlameSpeed, 0, -1, kFlameLife);
  particle_timer_ = kFlameInterval;
}

// An unknown type drops the old particles but leaves the ball's model alone; the users of
// flame_particles_ check for null.
void GameWorld::SetBallType(int type) {
  flame_particles_.reset();
  if (type < BALL_TYPE_WHITE || type > BALL_TYPE_BLUE) return;
  const BallTypeModels& models = kBallTypes[type];
  ball_.SetModel(models.ball, models.shadow, models.shells);
  flame_particles_ = std::make_unique<FlameParticles>(models.particle);
}

void GameWorld::SetupLighting() {
  if (IPhoneApplication::GetOpenGLVersion() != 1) return;
  static constexpr GLfloat kAmbient[] = {0.5f, 0.5f, 0.5f, 1.0f};
  static constexpr GLfloat kDiffuse[] = {0.5f, 0.5f, 0.5f, 1.0f};
  static constexpr GLfloat kSpecular[] = {0.0f, 0.0f, 0.0f, 1.0f};
  // The fourth component 0 makes this a directional light. OpenGL ES transforms it by the
  // modelview matrix current at this call, so the moment of the call matters.
  static constexpr GLfloat kDirection[] = {0.707f, 0.707f, 0.0f, 0.0f};
  glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 0.0f);
  glLightfv(GL_LIGHT0, GL_AMBIENT, kAmbient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, kDiffuse);
  glLightfv(GL_LIGHT0, GL_SPECULAR, kSpecular);
  glLightfv(GL_LIGHT0, GL_POSITION, kDirection);
  glEnable(GL_LIGHT0);
}

void GameWorld::Draw(float, float) {
  if (IPhoneApplication::GetOpenGLVersion() != 1) return;
  glDisable(GL_BLEND);
  glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
  // glClear obeys the depth mask, so old depths would survive if writes were off. Draw turns them
  // on again before each later return.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (glory_cam_.IsEnabled()) {
    glory_cam_.ApplyCannedCam();
  } else {
    // TickCamera copies only position and target into camera_, so the eased angle is fetched here.
    camera_.SetFieldOfView(main_camera_.GetFieldOfView());
    camera_.SetPerspectiveProjection();
    camera_.SetupCameraMatrix();
  }
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // The sky writes no depth, so whatever follows is drawn over it however near the sky model is.
  glDepthMask(GL_FALSE);
  sky_->Render();
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  field_->Render();
  if (IsSuspended()) return;
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  // With the depth test off, the shadow can't be cut up by the pitch drawn just before it.
  glDisable(GL_DEPTH_TEST);
  ball_.DrawShadow();
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  if (IsSuspended()) return;
  DrawBalls();
  if (IsSuspended()) return;
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
  markings_->Render();
  glDepthMask(GL_TRUE);
  // The net's current frame comes from the simulation, so the model shows the same moment as the
  // physics.
  posts_->SetFrame(simulation_.GetGoalNet().GetFrame());
  posts_->Render();
  glDepthMask(GL_FALSE);
  sweet_spot_indicator_.Draw();
  ball_indicator_.Draw();
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glEnableClientState(GL_VERTEX_ARRAY);
  DrawObstacles();
  // Flames and trail are laid over the finished scene without a depth test. DrawEffects leaves
  // additive blending set, hence the blend function is put back after it.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  DrawEffects(tick_info_.dt);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_BLEND);
}

// Leaves lighting on, which Draw turns off before the markings. A fully opaque dead ball is drawn
// like the live one; a fading one is blended without depth writes, so it can't hide what is drawn
// behind it later.
void GameWorld::DrawBalls() {
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  ball_.Draw();
  QexPowerVRModel* dead = dead_ball_.GetModel();
  if (dead == nullptr || dead_ball_alpha_ <= 0.0f) return;
  dead->SetColour(VyrColour(1.0f, 1.0f, 1.0f, dead_ball_alpha_));
  if (dead_ball_alpha_ >= 1.0f) {
    dead_ball_.Draw();
    return;
  }
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  dead_ball_.Draw();
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Transparent objects write no depth, so their drawing order alone decides how they overlap, which
// is why they are sorted first. The closing lines restore depth writes and the GL_LESS test for
// the next frame.
void GameWorld::DrawObstacles() {
  if (depth_sort_objects_) ZSortObjects();
  glPushMatrix();
  glDepthMask(GL_FALSE);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glDepthFunc(GL_LEQUAL);
  PreTransparentObjectDraw();
  for (int i = 0; i < GetNumObjects(); ++i) GetObject(i)->DrawTransparency();
  PostTransparentObjectDraw();
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glDisable(GL_LIGHTING);
  glPopMatrix();
  glDisable(GL_CULL_FACE);
}

// Additive blending brightens what lies beneath, so overlapping sparks need no sorting. Particles
// are drawn even with the flames off, so those already released can finish; the trail waits for
// the kick. An after-touch intensity of 15 draws it at 0.5.
void GameWorld::DrawEffects(float dt) {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  if (flame_particles_ != nullptr) flame_particles_->TickAndDraw(false, camera_.GetCameraRotation(), dt);
  if (flames_enabled_) ball_.DrawFlameShells(dt);
  if (!owner_.GetKickFactory().Kicked()) return;
  ball_trail_.SetCameraSystem(camera_);
  ball_trail_.SetColour(flames_enabled_ ? VyrColour(1.0f, 0.7f, 0.3f, 1.0f)
                                        : VyrColour(1.0f, 1.0f, 1.0f, 1.0f));
  ball_trail_.Draw(ball_, after_touch_.GetIntensity() * kTrailIntensityScale);
}
