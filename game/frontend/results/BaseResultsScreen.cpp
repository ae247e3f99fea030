// BaseResultsScreen: the shared page, slides and buttons of the results screens.
#include "game/frontend/results/BaseResultsScreen.h"

#include "framework/IPhoneApp/functors/JovColourFunctor.h"
#include "framework/IPhoneApp/functors/JovPositionFunctor.h"
#include "framework/IPhoneApp/functors/JovVisibleFunctor.h"
#include "framework/IPhoneApp/ui/JovHelperFunctions.h"
#include "framework/IPhoneApp/ui/JovImage.h"
#include "framework/IPhoneApp/ui/JovLabel.h"
#include "game/frontend/menus/MenuLayout.h"
#include "game/frontend/menus/QuotePage.h"
#include "game/frontend/menus/RestartableGame.h"
#include "game/frontend/resources/MenuSound.h"

namespace {

// Builds a results page and runs it from the banner to the exit. Subclass constructors call
// InitCommonElements first, since it creates the page that later calls add to, then add their
// lines and finish with DeactivatePage. Movement and fades are functors queued on the page and the
// banner, so they advance through Tick; IsOnScreen reads the page's queues to decide whether Draw
// still has work.
constexpr float kHiddenY = -512.0f;
constexpr float kShownY = -32.0f;
// One page height above the shown place: -32 + 512 = 480.
constexpr float kResultsAsideY = 480.0f;
constexpr float kBannerFade = 0.2f;
constexpr float kHideAfterPlayAgain = 0.7f;
constexpr int kMainMenuScreen = 1;

void AddResultsImage(JovObject* parent, const char* name, const VyrVector3& alignment,
                     const VyrVector3& position) {
  auto* image = new JovImage(name);
  image->SetAlignment(alignment);
  image->SetPosition(position);
  parent->AddObject(image);
}

}  // namespace

BaseResultsScreen::~BaseResultsScreen() = default;

// Adding half a hundredth before truncating rounds the time, and taking both parts from the same t
// lets the carry through: 59.996 becomes 60.001 and prints 01:00:00. 75.5 gives whole 75 and 7550
// - 7500 = 50, so 01:15:50. Minutes are not wrapped into hours; 3600 seconds print 60:00:00.
VyrString BaseResultsScreen::FormatTimePlayed(float seconds) {
  const float t = seconds + 0.005f;
  const int whole = static_cast<int>(t);
  const int hundredths = static_cast<int>(t * 100.0f) - 100 * whole;
  return VyrString(0, "%02d:%02d:%02d", whole / 60, whole % 60, hundredths);
}

void BaseResultsScreen::InitCommonElements(const char* heading_image, const char* exit_image, bool scoring) {
  root_ = std::make_unique<JovObject>();
  root_->SetDimensions(VyrVector3(320.0f, 512.0f, 0.0f));
  root_->SetPosition(VyrVector3(0.0f, kHiddenY, 0.0f));

  // The banner is held apart from the page, so it stays in place while the page slides; Tick and
  // Draw must therefore handle it separately. It starts with alpha 0 for SlideOn to fade in.
  auto* banner = new JovImage("rm_game_over");
  banner->SetColour(VyrColour(1.0f, 1.0f, 1.0f, 0.0f), false);
  banner->SetAlignment(VyrVector3(0.5f, 0.5f, 0.0f));
  banner->SetPosition(VyrVector3(160.0f, 350.0f, 0.0f));
  banner_.reset(banner);

  for (int level : {0, -1}) {
    auto* background = new JovImage("mm_background");
    MenuLayout::PositionBackground(background, level);
    root_->AddObject(background);
  }
  auto* heading = new JovImage(heading_image);
  MenuLayout::PositionHeading(heading);
  root_->AddObject(heading);
  root_->AddObject(MenuLayout::CreateRandomBlurb(0.0f, -1));

  line_container_ = new JovObject();
  MenuLayout::PositionButtonContainer(line_container_, 0.0f);
  JovObject* exit = JovHelperFunctions::CreateButton(exit_image, exit_image, this, kExit);
  MenuLayout::PositionToBaseLine(exit, VyrVector3());
  line_container_->AddObject(exit);
  // Without scoring the container is still outside the page here, and its exit button is not drawn
  // with the page until the subclass adds it.
  if (!scoring) return;
  AddResultsImage(root_.get(), "rm_bgoverlay", VyrVector3(0.0f, 0.0f, 0.0f), VyrVector3(43.0f, 0.0f, 0.0f));
  JovObject* play_again =
      JovHelperFunctions::CreateButton("rm_play_again", "rm_play_again", this, kPlayAgain);
  MenuLayout::PositionMenuButton(play_again, 4, 124.0f, 0, 0.0f);
  line_container_->AddObject(play_again);
  root_->AddObject(line_container_);
}

// Needs the page from InitCommonElements. It also fills quote_label_, which Exit reuses to show a
// newly drawn quote.
void BaseResultsScreen::InitQuoteScreen() {
  quote_id_ = QuotePage::DrawQuoteId();
  root_->AddObject(QuotePage::BuildScreen(quote_id_, &quote_label_));
}

// The name ends at x 152 and the value starts at 168, leaving 8 units on either side of the dots
// centred at 160. Keep the returned label: it is how SlideOn replaces the "0".
JovLabel* BaseResultsScreen::InitResultLine(const char* name, const char* name_font, const char* value_font,
                                            float y) {
  line_container_->AddObject(CreateLabel(name, name_font, VyrVector3(1.0f, 0.5f, 0.0f),
                                         VyrVector3(1.0f, 0.0f, 0.0f), VyrVector3(152.0f, y, 0.0f)));
  JovLabel* value = CreateLabel("0", value_font, VyrVector3(0.0f, 0.5f, 0.0f), VyrVector3(0.0f, 0.0f, 0.0f),
                                VyrVector3(168.0f, y, 0.0f));
  line_container_->AddObject(value);
  AddResultsImage(line_container_, "rm_dots", VyrVector3(0.5f, 0.5f, 0.0f), VyrVector3(160.0f, y, 0.0f));
  return value;
}

JovLabel* BaseResultsScreen::CreateLabel(const VyrString& text, const char* font, const VyrVector3& alignment,
                                         const VyrVector3& text_alignment, const VyrVector3& position) {
  auto* label = new JovLabel(text, font, 20.0f, true);
  label->SetTextAlignment(text_alignment);
  label->SetDimensionsFromText();
  label->SetAlignment(alignment);
  label->SetPosition(position);
  return label;
}

// The size is taken from the text, so it has to be measured again after a change or the label
// would keep the old text's dimensions.
void BaseResultsScreen::SetLabelText(JovLabel* label, const VyrString& text) {
  label->SetText(text);
  label->SetDimensionsFromText();
}

void BaseResultsScreen::DeactivatePage() {
  root_->SetVisible(false, false);
  root_->SetChildrenActive(false);
}

// The fade-out waits 2.2 - 0.2 = 2.0 s and ends at 2.2 s, just as the page begins to move.
void BaseResultsScreen::SlideOn(RestartableGame* mode) {
  banner_->AddFunctor(new JovColourFunctor(VyrColour(1.0f, 1.0f, 1.0f, 1.0f), kBannerFade, 0.0f,
                                           JovBaseFunctor::kOnce, false));
  banner_->AddFunctor(new JovColourFunctor(VyrColour(1.0f, 1.0f, 1.0f, 0.0f), kBannerFade,
                                           kBannerTime - kBannerFade, JovBaseFunctor::kOnce, false));
  SlidePageOn(mode, kBannerTime);
}

// Only the movement waits for the delay: the on-screen flag, the active children and the slide
// sound take effect at once. The flag has to be set now so that Draw shows the banner before the
// page arrives.
void BaseResultsScreen::SlidePageOn(RestartableGame* mode, float delay) {
  mode_ = mode;
  if (!root_) return;
  on_screen_ = true;
  root_->SetVisible(true, false);
  root_->AddFunctor(new JovPositionFunctor(VyrVector3(0.0f, kShownY, 0.0f), kSlideTime, delay));
  root_->SetChildrenActive(true);
  MenuSound::Play(MenuSound::kSlide);
}

void BaseResultsScreen::Tick(float dt) {
  if (root_) root_->Tick(dt);
  if (banner_) banner_->Tick(dt);
  // The countdown may run below zero, which is why IsExitDue tests for zero or less.
  if (exit_armed_) exit_delay_ -= dt;
}

// PlayAgain clears the flag at once, so the page's running and pending functors are what keep it
// drawn while it slides away.
bool BaseResultsScreen::IsOnScreen() const {
  return root_ && (on_screen_ || root_->GetNumberOfFunctors() > 0 || root_->GetNumberOfPendingFunctors() > 0);
}

void BaseResultsScreen::Draw() {
  if (!root_ || !IsOnScreen()) return;
  JovHelperFunctions::BeginFullscreenDraw();
  // The banner is used without a null check: InitCommonElements creates it along with the page,
  // and a subclass calling SetBanner must pass a real object.
  banner_->DrawTopLevelObject();
  root_->DrawTopLevelObject();
  JovHelperFunctions::EndFullscreenDraw();
}

void BaseResultsScreen::ButtonPressed(int /*button*/) { MenuSound::Play(MenuSound::kClick); }

void BaseResultsScreen::ButtonReleased(int button) {
  if (!root_) return;
  if (button == kExit) {
    Exit();
  } else {
    PlayAgain();
  }
}

// The on-screen flag stays set, so the page goes on being drawn with the quote until the mode
// leaves. Deactivating the children keeps a second press from restarting the countdown.
void BaseResultsScreen::Exit() {
  MenuSound::Play(MenuSound::kSlide);
  root_->AddFunctor(new JovPositionFunctor(VyrVector3(0.0f, kResultsAsideY, 0.0f), kSlideTime, 0.0f));
  root_->SetChildrenActive(false);
  quote_id_ = QuotePage::DrawQuoteId();
  QuotePage::ShowQuote(quote_label_, quote_id_);
  exit_armed_ = true;
  requested_screen_ = kMainMenuScreen;
  exit_delay_ = kExitDelay;
}

void BaseResultsScreen::PlayAgain() {
  on_screen_ = false;
  root_->AddFunctor(new JovPositionFunctor(VyrVector3(0.0f, kHiddenY, 0.0f), kSlideTime, 0.0f));
  // The hide comes at 0.7 s, after the 0.5 s slide has ended, so the page does not vanish in
  // mid-movement.
  root_->AddFunctor(new JovVisibleFunctor(false, kHideAfterPlayAgain, false));
  root_->SetChildrenActive(false);
  MenuSound::Play(MenuSound::kSlide);
  // The mode may be null, in which case the page just slides away. ClearResults runs after the
  // restart, so an override sees the mode already restarted.
  if (mode_ != nullptr) mode_->RestartGame();
  ClearResults();
}
