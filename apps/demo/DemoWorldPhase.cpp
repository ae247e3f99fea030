// The world demonstration: object list, asset loading, activation along the pitch, target hits,
// sparks and the debug view's counts.
#include "apps/demo/DemoWorldPhase.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cmath>

#include "apps/demo/DemoWorldMarker.h"
#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrGfx/VyrFontResource.h"
#include "framework/GameCore3D/debug/DebugView.h"
#include "framework/GameCore3D/models/QexPowerVRModel.h"
#include "framework/IPhoneApp/input/QexUIInputAdapteriPhone.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "framework/IPhoneApp/ui/JovRenderer.h"

namespace {

// The demonstration list's types: 0 ball, 1 goal frame, 2 net, 3 blocker, 4 target, 5 pitch marker
// (a texture), 6 camera rig (never an object).
enum DemoType { kBall, kGoal, kNet, kBlocker, kTarget, kMarker, kCameraRig };

std::unique_ptr<GameObject> CreateModelObject(const GameObjectDef& definition) {
  return std::make_unique<GameObject>(definition);
}

std::unique_ptr<GameObject> CreateMarker(const GameObjectDef& definition) {
  return std::make_unique<DemoWorldMarker>(definition);
}

// The rows follow the order of DemoType, so a new type needs its row at the matching place. Where
// both distances are positive the second is larger, which keeps an object at the edge from
// flickering: a target appears within 22 units and stays until it is more than 28 away.
const GameObjectSpec kSpecs[] = {
    {0, 0.0f, 0.0f, &CreateModelObject},     // ball: always there
    {0, 30.0f, 40.0f, &CreateModelObject},   // goal frame
    {0, 30.0f, 40.0f, &CreateModelObject},   // net
    {0, 14.0f, 20.0f, &CreateModelObject},   // blockers
    {0, 22.0f, 28.0f, &CreateModelObject},   // targets
    {1, 8.0f, 12.0f, &CreateMarker},         // pitch markers
    {0, -1.0f, 0.0f, &CreateModelObject},    // camera rig
};

constexpr const char* kFontName = "small";
constexpr const char* kSparkTexture = "marker.png";
constexpr float kNearEnd = 4.0f;
constexpr float kFarEnd = -44.0f;
constexpr float kSpeed = 9.0f;
constexpr float kHitDistance = 2.0f;
constexpr float kNearestCameraToGoal = -15.0f;
constexpr int kActivationBudget = 4;
// From the lowest byte up this is red FF, green C0, blue 20, alpha FF, which is RGBA byte order in
// a little-endian int.
constexpr int kGold = static_cast<int>(0xFF20C0FFu);
constexpr int kPale = static_cast<int>(0xFFFFE0C0u);
// The bit of game_flags that BurstNewObjects uses to mark objects it has already handled.
constexpr int kCreatedFlag = 1;
constexpr int kGlowPasses = (1 << 2) | (1 << 3);

}  // namespace

// Queues the assets without waiting for them; Tick loads them over the following frames. The font
// is the exception, as the debug view needs it from the first frame to show the loading count.
DemoWorldPhase::DemoWorldPhase() : gl_es1_(IPhoneApplication::GetOpenGLVersion() != 2) {
  font_ = VyrGlobalResourceSet::FetchResource(kFontName);
  if (font_ == nullptr) font_ = new VyrFontResource(-1, kFontName, VyrFilePath("fonts/small.xds"), false);
  // The phase's own reference, given back by RemoveRef in the destructor.
  font_->AddRef(false);
  DebugView::Init(kFontName, nullptr);
  debug_root_ = std::make_unique<JovObject>();
  play_position_ = VyrVector3(0.0f, 0.0f, kNearEnd);

  list_ = ObjectList::load(kObjectList);
  VyrVector<VyrString> models;
  VyrVector<VyrString> textures;
  LoadObjListResources(list_.get(), kSpecs, models, textures, false);
  loader_.QueueModelList(models, static_cast<int>(models.size()));
  loader_.QueueTextureList(textures, static_cast<int>(textures.size()));
  resources_ = loader_.CreateResourceList();
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO, "Demo world: %d definitions; %zu models and %zu textures queued",
              list_ != nullptr ? list_->GetNumDefinitions() : 0, models.size(), textures.size());
}

DemoWorldPhase::~DemoWorldPhase() {
  CleanUpObjects();
  sparks_.reset();
  // A tap can end the screen while assets are still queued, so the rest are loaded before the
  // resource list is deleted.
  loader_.LoadAllRemainingAssets();
  AssetLoader::DeleteResourceList(resources_);
  // These are plain pointers to labels in the debug_root_ tree, so they are dropped before the
  // tree goes.
  debug_labels_.clear();
  debug_root_.reset();
  DebugView::Release();
  font_->RemoveRef();
  // The interface renderer holds GL objects of this context: let it go while the context is current.
  JovObject::SetCurrentRenderer(nullptr);
}

int DemoWorldPhase::Tick(float dt) {
  last_dt_ = dt;
  // Once assets_loaded_ is set the loader is no longer ticked. Until then sparks_ is null and the
  // world stands still, while the counts and the tap below already work.
  if (!assets_loaded_ && loader_.Tick(dt) == 1) {
    assets_loaded_ = true;
    sparks_ = std::make_unique<DemoWorldSparks>(kSparkTexture);
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO, "Demo world: %d assets loaded", loader_.GetLoadedCount());
  }
  if (assets_loaded_ && list_ != nullptr) {
    MovePlayPosition(dt);
    ActivateObjectsTick1D(list_.get(), kSpecs, kActivationBudget, 2, play_position_, &cursor_);
    // Hits are judged against the play position just moved, and new objects get their sparks last,
    // in the same frame in which they were activated.
    HitTargets();
    TickObjects(dt);
    BurstNewObjects();
  }
  PrintCounts();

  const QexUIInputAdapteriPhone* adapter = IPhoneApplication::GetInputAdapter();
  const int touches = adapter != nullptr ? adapter->NumTouches() : 0;
  // A tap is a fall from some touches to none: counts of 1, 1, 0 return -1 on the third Tick,
  // while lifting one of two fingers does not.
  const bool tapped = touches_last_frame_ > 0 && touches == 0;
  touches_last_frame_ = touches;
  return tapped ? -1 : 0;
}

void DemoWorldPhase::MovePlayPosition(float dt) {
  play_position_.z += direction_ * kSpeed * dt;
  // A step past either end is pulled back onto it as the direction turns. From -43.9 a step of
  // 0.15 reaches -44.05, which becomes -44, so the next step starts inside the range and does not
  // turn again.
  if (play_position_.z < kFarEnd || play_position_.z > kNearEnd) {
    direction_ = -direction_;
    play_position_.z = play_position_.z < kFarEnd ? kFarEnd : kNearEnd;
  }
}

void DemoWorldPhase::HitTargets() {
  for (int i = 0; i < GetNumObjects(); ++i) {
    GameObject* object = GetObject(i);
    // Only the distance along z counts, not x: a target at z -20 is hit while the play position
    // lies between -22 and -18. This just marks it dead; the count and the gold sparks come from
    // objectKilledCallback.
    if (object->type == kTarget && std::fabs(object->position.z - play_position_.z) < kHitDistance) object->dead = true;
  }
}

void DemoWorldPhase::BurstNewObjects() {
  for (int i = 0; i < GetNumObjects(); ++i) {
    GameObject* object = GetObject(i);
    if ((object->game_flags & kCreatedFlag) != 0) continue;
    // Marked before the type is checked, so the ball is passed over for good as well, though it
    // gets no sparks.
    object->game_flags |= kCreatedFlag;
    if (sparks_ != nullptr && object->type != kBall) sparks_->Burst(object->position, 10, kPale);
  }
}

// Reads the object only during the call and keeps no pointer to it.
void DemoWorldPhase::objectKilledCallback(GameObject* object) {
  ++kills_;
  if (sparks_ != nullptr) sparks_->Burst(object->position, 40, kGold);
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO, "Demo world: target '%s' hit at z %.1f", object->name.c_str(),
              object->position.z);
}

// Recounts the flags of every definition on each Tick, so the figures come from the list itself
// and not from a running total. The lines are only queued here; DrawDebugLines shows them and
// empties the queue.
void DemoWorldPhase::PrintCounts() {
  int active = 0;
  int consumed = 0;
  const int definitions = list_ != nullptr ? list_->GetNumDefinitions() : 0;
  for (int i = 0; i < definitions; ++i) {
    const uint16_t flags = list_->GetDefinition(i).flags;
    active += (flags & ObjectDef::kActive) != 0;
    consumed += (flags & ObjectDef::kConsumed) != 0;
  }
  const float content_height = IPhoneApplication::GetContentSize().y;
  // With 480 points of height the four lines stand at y 460, 440, 420 and 400.
  const int top = static_cast<int>(content_height) - 20;
  DebugView::Printf(8, top, "play z %.1f  objects %d", play_position_.z, GetNumObjects());
  DebugView::Printf(8, top - 20, "defs %d: active %d consumed %d", definitions, active, consumed);
  DebugView::Printf(8, top - 40, "hits %d  sparks %d", kills_, sparks_ != nullptr ? sparks_->GetCount() : 0);
  DebugView::Printf(8, top - 60, "assets %d/%d", loader_.GetLoadedCount(), loader_.GetTotal());
}

void DemoWorldPhase::Draw(float /*width*/, float /*height*/) {
  glClearColor(0.45f, 0.65f, 0.90f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The world uses fixed-function calls, so under GL ES 2 only the backdrop and the debug lines
  // are drawn.
  if (gl_es1_) {
    // The camera follows the play position but stops in front of the goal.
    const float camera_z = std::max(play_position_.z + 7.0f, kNearestCameraToGoal);
    // With the play position at 4 the camera stands at z 11 and looks towards -8; at -30 it would
    // be at -23, but the limit holds it at -15.
    camera_.SetPosition(VyrVector3(0.0f, 2.5f, camera_z));
    camera_.SetTarget(VyrVector3(0.0f, 0.6f, camera_z - 19.0f));
    camera_.SetPerspectiveProjection();
    camera_.SetupCameraMatrix();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    ZSortObjects();
    PreOpaqueObjectDraw();
    // Solid parts go first and write depth, so that the transparent pass below is hidden behind
    // them where it should be.
    for (int i = 0; i < GetNumObjects(); ++i) GetObject(i)->Draw();
    PreTransparentObjectDraw();
    for (int i = 0; i < GetNumObjects(); ++i) {
      GameObject* object = GetObject(i);
      object->DrawTransparency();
      // Glowing targets: the additive and premultiplied passes, which the base object leaves out.
      if (object->model != nullptr) object->model->Render(-1, kGlowPasses);
    }
    // Sparks move on here, not in Tick, by the time step that the latest Tick stored.
    if (sparks_ != nullptr) sparks_->TickAndDraw(false, camera_.GetCameraRotation(), last_dt_);
    PostTransparentObjectDraw();
  }
  DrawDebugLines();
}

void DemoWorldPhase::PreOpaqueObjectDraw() {
  // The pitch: a green ground plane under everything.
  static constexpr GLfloat kGround[] = {-40.0f, 0.0f, 40.0f, 40.0f, 0.0f, 40.0f, -40.0f, 0.0f, -120.0f,
                                        40.0f,  0.0f, -120.0f};
  // With texturing off the plane takes the flat colour set below.
  glDisable(GL_TEXTURE_2D);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, kGround);
  glColor4f(0.22f, 0.55f, 0.22f, 1.0f);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  // Back to white, or the green would tint the textured objects drawn next.
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glEnable(GL_TEXTURE_2D);
}

void DemoWorldPhase::PreTransparentObjectDraw() {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent surfaces are still tested against the solid ones but write no depth, so they do
  // not cut holes in each other.
  glDepthMask(GL_FALSE);
}

void DemoWorldPhase::PostTransparentObjectDraw() {
  // Needed before the next frame as well: glClear leaves the depth buffer untouched while depth
  // writes are off.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // The debug lines drawn next must not be tested against the world's depth.
  glDisable(GL_DEPTH_TEST);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

void DemoWorldPhase::DrawDebugLines() {
  const int prints = DebugView::GetNumPrints();
  // The labels form a pool that grows to the largest number of prints seen and is reused; those
  // beyond the current count are hidden, not deleted.
  while (static_cast<int>(debug_labels_.size()) < prints) {
    auto* label = new JovLabel("", kFontName, 0.0f, false);
    label->SetAlignment({0.0f, 0.0f, 0.0f});
    debug_root_->AddObject(label);
    debug_labels_.push_back(label);
  }
  for (int i = 0; i < static_cast<int>(debug_labels_.size()); ++i) {
    JovLabel* label = debug_labels_[static_cast<std::size_t>(i)];
    label->SetVisible(i < prints, false);
    if (i >= prints) continue;
    const DebugView::Print& print = DebugView::GetPrint(i);
    label->SetText(print.text);
    label->SetDimensionsFromText();
    label->SetPosition({static_cast<float>(print.x), static_cast<float>(print.y), 0.0f});
  }
  // Emptied once the labels have their text, so that the next Tick's lines do not pile up on
  // these.
  DebugView::ClearPrints();
  debug_root_->Tick(last_dt_);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  debug_root_->DrawTopLevelObject();
  glDisable(GL_BLEND);
}
