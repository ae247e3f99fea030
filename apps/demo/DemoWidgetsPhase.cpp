// DemoWidgetsPhase: building the widgets, their textures from the pack, drawing and the printed calls.
#include "apps/demo/DemoWidgetsPhase.h"

#include <GLES/gl.h>

#include <cstdio>
#include <string>

#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrGfx/VyrTextureResourceFile.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "framework/IPhoneApp/ui/JovHelperFunctions.h"
#include "framework/IPhoneApp/ui/JovImage.h"
#include "framework/IPhoneApp/ui/JovRenderer.h"
#include "framework/IPhoneApp/widgets/JovScrollPane.h"
#include "framework/IPhoneApp/widgets/JovToggleBehaviour.h"
#include "framework/IPhoneApp/widgets/JovUserScrollBehaviour.h"

namespace {

// Builds a screen of touch widgets in two object trees, ticks both every frame and draws the
// second one clipped to a rectangle. The constructor registers the textures before it builds the
// widgets that name them. Button calls come back to the phase as the widgets' delegate and are
// printed with the current frame count.
constexpr const char* kTextures[] = {"button_normal", "button_pressed", "toggle_0",         "toggle_1", "toggle_2",
                                     "scrollbar_top", "scrollbar_middle", "scrollbar_bottom", "panel"};
// The pane: 140 × 220 points with its lower left corner at (90, 170), over five half-size panels.
constexpr float kPaneX = 90.0f;
constexpr float kPaneY = 170.0f;
constexpr float kPaneWidth = 140.0f;
constexpr float kPaneHeight = 220.0f;
constexpr int kColumnPanels = 5;
// Five panels at 120 points make a column 600 high; the pane shows 220 of it, so 380 points are
// left to scroll through.
constexpr float kPanelStep = 120.0f;
// The dragged panel slides along y = 30 between x = 10 and x = 170.
constexpr float kDragY = 30.0f;
constexpr float kSnapX[] = {10.0f, 90.0f, 170.0f};

// Registers the pack's interface images once; each loads on its first reference.
void RegisterTextures() {
  for (const char* name : kTextures) {
    // A name the global set already holds is skipped, so building this screen a second time does
    // not register it again.
    if (VyrGlobalResourceSet::FetchResource(name) != nullptr) continue;
    new VyrTextureResourceFile(-1, name, VyrFilePath((std::string("ui/images/") + name).c_str()), false, true, false);
  }
}

JovImage* HalfSizePanel() {
  auto* panel = new JovImage("panel");
  panel->SetScale({0.5f, 0.5f, 1.0f});
  return panel;
}

}  // namespace

DemoWidgetsPhase::DemoWidgetsPhase() : root_(std::make_unique<JovObject>()), pane_layer_(std::make_unique<JovObject>()) {
  RegisterTextures();
  BuildButtons();
  BuildScrollPane();
  BuildDragPanel();
  std::printf("widgets: built\n");
}

// The resting places are printed first, because pane_, drag_panel_ and toggle_ are plain pointers
// to things that live in the two trees, which the resets release.
DemoWidgetsPhase::~DemoWidgetsPhase() {
  std::printf("widgets: final pane content y %.2f, drag panel at (%.2f, %.2f), toggle state %d\n",
              pane_->GetContent()->GetPosition().y, drag_panel_->GetPosition().x, drag_panel_->GetPosition().y,
              toggle_->GetToggle());
  root_.reset();
  pane_layer_.reset();
  // The renderer holds GL objects of this context: let it go while the context is current.
  JovObject::SetCurrentRenderer(nullptr);
}

void DemoWidgetsPhase::BuildButtons() {
  JovObject* button = JovHelperFunctions::CreateButton("button_pressed", "button_normal", this, kButtonId);
  button->SetAlignment({0.5f, 0.5f, 0.0f});
  button->SetPosition({80.0f, 432.0f, 0.0f});
  root_->AddObject(button);

  VyrVector<VyrString> states;
  for (const char* state : {"toggle_0", "toggle_1", "toggle_2"}) states.push_back(state);
  JovObject* toggle = JovHelperFunctions::CreateToggleButton(states, this, kToggleId, 0);
  toggle->SetAlignment({0.5f, 0.5f, 0.0f});
  toggle->SetPosition({240.0f, 432.0f, 0.0f});
  // The cast is unchecked: it relies on CreateToggleButton putting the toggle behaviour in slot 0
  // of the object it returns.
  toggle_ = static_cast<JovToggleBehaviour*>(toggle->GetBehaviour(0));
  root_->AddObject(toggle);
}

void DemoWidgetsPhase::BuildScrollPane() {
  pane_ = new JovScrollPane(true);
  pane_->SetDimensions({kPaneWidth, kPaneHeight, 0.0f});
  pane_->SetPosition({kPaneX, kPaneY, 0.0f});
  auto* column = new JovObject();
  column->SetDimensions({kPaneWidth, kPanelStep * kColumnPanels, 0.0f});
  for (int i = 0; i < kColumnPanels; ++i) {
    JovImage* panel = HalfSizePanel();
    // The panels start at 10, 130, 250, 370 and 490 within the column.
    panel->SetPosition({0.0f, 10.0f + kPanelStep * static_cast<float>(i), 0.0f});
    column->AddObject(panel);
  }
  pane_->AddObject(column);
  // Only x is set here, to 70; y keeps whatever value the column has after joining the pane.
  column->SetPosition({kPaneWidth * 0.5f, column->GetPosition().y, 0.0f});
  pane_->AddScrollBar("scrollbar_top", "scrollbar_middle", "scrollbar_bottom", 2.0f);
  pane_layer_->AddObject(pane_);
}

void DemoWidgetsPhase::BuildDragPanel() {
  drag_panel_ = HalfSizePanel();
  drag_panel_->SetPosition({kSnapX[0], kDragY, 0.0f});
  root_->AddObject(drag_panel_);
  // A line from the first snap point to the last.
  JovObject::JovBox bounds{};
  // Corners 0 and 2 share the left end and corners 1 and 3 the right end, so the box has no height
  // and allows 160 points of travel in x.
  bounds.corners[0] = bounds.corners[2] = {kSnapX[0], kDragY, 0.0f};
  bounds.corners[1] = bounds.corners[3] = {kSnapX[2], kDragY, 0.0f};
  JovUserScrollBehaviour* drag =
      JovHelperFunctions::CreateUserScrollObject(bounds, {1.0f, 0.0f, 0.0f}, drag_panel_, nullptr, 1.0f);
  for (float x : kSnapX) drag->AddSnapPoint({x, kDragY, 0.0f});
  drag_panel_->Enable();
}

int DemoWidgetsPhase::Tick(float dt) {
  root_->Tick(dt);
  pane_layer_->Tick(dt);
  // Raised after both trees have ticked, so a button call made during the first Tick prints frame
  // 0, and one made between the first and second prints frame 1.
  ++frame_;
  return 0;
}

void DemoWidgetsPhase::Draw(float /*width*/, float /*height*/) {
  glClearColor(0.12f, 0.16f, 0.22f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  JovHelperFunctions::BeginFullscreenDraw();
  root_->DrawTopLevelObject();
  const VyrPoint<float> pixels = IPhoneApplication::GetFramebufferSize();
  // The scissor box is in framebuffer pixels from the lower left, while the pane is in points. One
  // factor, taken from the widths, serves both axes: 640 pixels over 320 points gives 2, and the
  // box becomes 280 by 440 at (180, 340).
  const float scale = pixels.x / IPhoneApplication::GetContentSize().x;
  glEnable(GL_SCISSOR_TEST);
  glScissor(static_cast<GLint>(kPaneX * scale), static_cast<GLint>(kPaneY * scale),
            static_cast<GLsizei>(kPaneWidth * scale), static_cast<GLsizei>(kPaneHeight * scale));
  pane_layer_->DrawTopLevelObject();
  // Left on, the scissor would also clip later drawing, including the glClear of the next frame.
  glDisable(GL_SCISSOR_TEST);
  JovHelperFunctions::EndFullscreenDraw();
}

void DemoWidgetsPhase::ButtonPressed(int button) { PrintCall("ButtonPressed", button); }

void DemoWidgetsPhase::ButtonReleased(int button) { PrintCall("ButtonReleased", button); }

void DemoWidgetsPhase::PrintCall(const char* call, int button) const {
  std::printf("widgets: frame %d %s(%d)\n", frame_, call, button);
}
