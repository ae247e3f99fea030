// DemoInterfaceScreen: building, scrolling and drawing the demonstration's interface tree.
#include "apps/demo/DemoInterfaceScreen.h"

#include <GLES/gl.h>

#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrGfx/VyrFontResource.h"
#include "engine/VyrGfx/VyrTextureResourceFile.h"
#include "framework/IPhoneApp/ui/JovHelperFunctions.h"
#include "framework/IPhoneApp/ui/JovImage.h"
#include "framework/IPhoneApp/ui/JovLabel.h"
#include "framework/IPhoneApp/ui/JovRenderer.h"

namespace {

// Builds a tree of interface objects under root_, with a panel near the top edge, a title over it
// and a credits column, then scrolls and draws it. Fonts and the panel texture are fetched or
// created before the objects that name them. Tick moves the credits before it ticks the tree, and
// Draw renders whatever the last Tick left.
constexpr const char* kPanelTexture = "demo_panel";

// Reuses a font already in the global set, otherwise creates it. Either way it adds one reference,
// which the destructor gives back.
VyrResourceBase* ReferenceFont(const char* name) {
  VyrResourceBase* font = VyrGlobalResourceSet::FetchResource(name);
  if (font == nullptr) {
    font = new VyrFontResource(-1, name, VyrFilePath((std::string("fonts/") + name + ".xds").c_str()), false);
  }
  font->AddRef(false);
  return font;
}

}  // namespace

DemoInterfaceScreen::DemoInterfaceScreen(float width, float height) : width_(width), height_(height) {
  fonts_[0] = ReferenceFont("small");
  fonts_[1] = ReferenceFont("large");
  if (VyrGlobalResourceSet::FetchResource(kPanelTexture) == nullptr) {
    new VyrTextureResourceFile(-1, kPanelTexture, VyrFilePath("ui/images/panel"), false, true, false);
  }
  root_ = std::make_unique<JovObject>();
  auto* panel = new JovImage(kPanelTexture);
  panel->SetAlignment({0.5f, 1.0f, 0.0f});
  panel->SetPosition({width * 0.5f, height - 8.0f, 0.0f});
  root_->AddObject(panel);
  auto* title = new JovLabel("[ID_CREDITS_TITLE]", "large", 20.0f, true);
  title->SetAlignment({0.5f, 0.5f, 0.0f});
  // Half the panel's height below its top edge: with height 320 and a panel 100 high, the top is
  // at 312 and the title at 262.
  title->SetPosition({width * 0.5f, height - 8.0f - panel->GetDimensions().y * 0.5f, 0.0f});
  root_->AddObject(title);
  credits_ = JovHelperFunctions::CreateCreditsJovObject("ui/credits.xds", nullptr, width, height);
  root_->AddObject(credits_);
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO, "Demo interface: panel %.0fx%.0f, title '%s', %d credits lines",
              panel->GetDimensions().x, panel->GetDimensions().y, title->GetText().c_str(),
              credits_->GetNumberOfObjects());
}

DemoInterfaceScreen::~DemoInterfaceScreen() {
  // The tree goes first, since its label uses a font released below.
  root_.reset();
  for (VyrResourceBase* font : fonts_) font->RemoveRef();
  // The renderer holds GL objects of this context: let it go while the context is current.
  JovObject::SetCurrentRenderer(nullptr);
}

void DemoInterfaceScreen::Tick(float dt) {
  scroll_ += kCreditsSpeed * dt;
  const float column = credits_->GetDimensions().y;
  // With a column of 600 and a height of 320, y runs from -600 to 320, then starts again: 920
  // points, or 23 seconds.
  if (scroll_ > column + height_) scroll_ = 0.0f;
  credits_->SetPosition({width_ * 0.5f, scroll_ - column, 0.0f});
  root_->Tick(dt);
}

void DemoInterfaceScreen::Draw() {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  root_->DrawTopLevelObject();
  // Leaves blending off for whatever draws next.
  glDisable(GL_BLEND);
}
