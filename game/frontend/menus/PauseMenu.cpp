// PauseMenu: layout, slides and buttons of the pause page.
#include "game/frontend/menus/PauseMenu.h"

#include "engine/VyrCore/math/VyrMath.h"
#include "framework/IPhoneApp/audio/AudioManager.h"
#include "framework/IPhoneApp/functors/JovPositionFunctor.h"
#include "framework/IPhoneApp/input/QexUIInputAdapteriPhone.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "framework/IPhoneApp/ui/JovHelperFunctions.h"
#include "framework/IPhoneApp/ui/JovImage.h"
#include "framework/IPhoneApp/ui/JovLabel.h"
#include "framework/IPhoneApp/widgets/JovScrollPane.h"
#include "game/frontend/menus/MenuLayout.h"
#include "game/frontend/menus/QuotePage.h"
#include "game/frontend/menus/RestartableGame.h"
#include "game/frontend/menus/UIStatsUtility.h"
#include "game/frontend/resources/MenuSound.h"

namespace {

// Builds one tall tree of pages at construction, then shows a part of it by sliding the root up or
// down. Button releases pick the slide and switch pages on or off, while Tick runs the timers that
// end the intro, the closing and the exit delay. The menu never changes screen itself: it arms an
// exit, and the owner polls for it. Tick must run each frame, as it also lets the next release
// through.
constexpr float kPageWidth = 320.0f;
constexpr float kOpenY = -32.0f;
constexpr float kClosedY = -768.0f;
// The help page hangs at y -512 in the root, so this puts it at 480 - 512 = -32, just where the
// main page stands when open.
constexpr float kAsideY = 480.0f;
constexpr float kIntroY = 1024.0f;

// Heading and text ids of the how-to-play sections, in order.
constexpr const char* kHelpSections[][2] = {
    {"[ID_HELP_KICKING_HEADING]", "[ID_HELP_KICKING_TEXT]"},
    {"[ID_HELP_PRACTICE_HEADING]", "[ID_HELP_PRACTICE_TEXT]"},
    {"[ID_HELP_SUDDEN_DEATH_HEADING]", "[ID_HELP_SUDDEN_DEATH_TEXT]"},
    {"[ID_HELP_TARGET_MODE_HEADING]", "[ID_HELP_TARGET_MODE_TEXT]"},
    {"[ID_HELP_TIME_ATTACK_HEADING]", "[ID_HELP_TIME_ATTACK_TEXT]"},
    {"[ID_HELP_SKILL_SHOT_HEADING]", "[ID_HELP_SKILL_SHOT_TEXT]"},
    {"[ID_HELP_MULTIPLAYER_HEADING]", "[ID_HELP_MULTIPLAYER_TEXT_IPHONE]"},
};

JovImage* Image(const char* name) { return new JovImage(name); }

}  // namespace

// The quote id is set before the body runs because BuildRoot passes it to the quote screen. `mode`
// may be null; restart checks for it.
PauseMenu::PauseMenu(RestartableGame* mode, int /*unused_quote_id*/)
    : mode_(mode), quote_id_(QuotePage::DrawQuoteId()) {
  BuildRoot();
}

PauseMenu::~PauseMenu() = default;

void PauseMenu::BuildRoot() {
  root_ = std::make_unique<JovObject>();
  root_->SetDimensions(VyrVector3(kPageWidth, 512.0f, 0.0f));
  root_->SetPosition(VyrVector3(0.0f, -512.0f, 0.0f));

  JovImage* lower_background = Image("mm_background");
  MenuLayout::PositionBackground(lower_background, -1);
  root_->AddObject(lower_background);
  JovImage* bottom = Image("pm_bg_bottom");
  bottom->SetAlignment(VyrVector3(0.5f, 0.0f, 0.0f));
  // One unit below the level boundary at 512, so this image overlaps the main background instead
  // of meeting it edge to edge.
  bottom->SetPosition(VyrVector3(160.0f, 511.0f, 0.0f));
  root_->AddObject(bottom);
  help_page_ = BuildHelpPage();
  root_->AddObject(help_page_);
  JovImage* background = Image("mm_background");
  MenuLayout::PositionBackground(background, 0);
  root_->AddObject(background);
  root_->AddObject(MenuLayout::CreateRandomBlurb(0.0f, -1));
  JovImage* overlay = MenuLayout::CreateRandomOverlay(-1);
  MenuLayout::PositionBackground(overlay, 0);
  root_->AddObject(overlay);
  JovImage* heading = Image("pm_heading");
  MenuLayout::PositionHeading(heading);
  root_->AddObject(heading);
  root_->AddObject(BuildButtonContainer());
  quote_screen_ = BuildQuoteScreen();
  root_->AddObject(quote_screen_);

  // The help page starts switched off and hidden; ShowHelp turns it on.
  help_page_->SetChildrenActive(false);
  help_page_->SetChildrenVisible(false, true);
}

JovObject* PauseMenu::BuildButtonContainer() {
  auto* container = new JovObject();
  MenuLayout::PositionButtonContainer(container, 0.0f);

  JovObject* sound = MenuLayout::CreateToggle("pm_sound_on", "pm_sound_off", this, kSoundToggle,
                                              AudioManager::GetSoundEnabled() ? 0 : 1);
  MenuLayout::PositionMenuButton(sound, 0, 100.0f, 0, 0.0f);
  container->AddObject(sound);
  // The stored key means "camera off", so true picks state 1, the off image. A key that reads
  // false shows the camera as on.
  glory_camera_toggle_ =
      MenuLayout::CreateToggle("pm_glorycam_on", "pm_glorycam_off", this, kGloryCameraToggle,
                               IPhoneApplication::GetStoredBoolForKey(kGloryCameraKey) ? 1 : 0);
  MenuLayout::PositionMenuButton(glory_camera_toggle_, 1, 152.0f, 0, 0.0f);
  container->AddObject(glory_camera_toggle_);
  JovObject* how_to_play =
      JovHelperFunctions::CreateButton("mm_how_to_play", "mm_how_to_play", this, kHowToPlay);
  MenuLayout::PositionMenuButton(how_to_play, 2, 138.0f, 0, 0.0f);
  container->AddObject(how_to_play);
  restart_button_ = JovHelperFunctions::CreateButton("pm_restart", "pm_restart", this, kRestart);
  MenuLayout::PositionMenuButton(restart_button_, 3, 96.0f, 0, 0.0f);
  container->AddObject(restart_button_);
  JovObject* quit = JovHelperFunctions::CreateButton("pm_quit", "pm_quit", this, kQuit);
  MenuLayout::PositionMenuButton(quit, 4, 112.0f, 0, 0.0f);
  container->AddObject(quit);
  JovObject* resume = JovHelperFunctions::CreateButton("pm_resume", "pm_resume", this, kResume);
  MenuLayout::PositionToBaseLine(resume, VyrVector3());
  container->AddObject(resume);
  return container;
}

JovObject* PauseMenu::BuildHelpPage() {
  auto* page = new JovObject();
  page->SetDimensions(VyrVector3(kPageWidth, 480.0f, 0.0f));
  page->SetPosition(VyrVector3(0.0f, -512.0f, 0.0f));

  auto* pane = new JovScrollPane(true);
  pane->SetDimensions(VyrVector3(kPageWidth, 260.0f, 0.0f));
  pane->SetAlignment(VyrVector3(0.5f, 0.0f, 0.0f));
  pane->SetPosition(VyrVector3(160.0f, 150.0f, 0.0f));
  auto* text = new JovObject();
  VyrVector<VyrString> headings;
  VyrVector<VyrString> texts;
  // Both lists are filled from the same table row, so heading i belongs to text i.
  for (const auto& section : kHelpSections) {
    headings.push_back(section[0]);
    texts.push_back(section[1]);
  }
  // The text's height is known only once it is loaded, so the dimensions are set from the result.
  // The pane itself shows a window 260 high, from y 150 to 410.
  const float height = UIStatsUtility::LoadText(text, headings, texts);
  text->SetPosition(VyrVector3(160.0f, 0.0f, 0.0f));
  text->SetDimensions(VyrVector3(kPageWidth, height, 0.0f));
  pane->AddObject(text);
  pane->AddScrollBar("hm_scroll_top", "hm_scroll", "hm_scroll_bottom", 0.0f);
  page->AddObject(pane);

  UIStatsUtility::CreateTextViewer(page, "hm_heading", kPageWidth);

  auto* container = new JovObject();
  MenuLayout::PositionButtonContainer(container, 0.0f);
  JovObject* back = JovHelperFunctions::CreateButton("gm_back", "gm_back", this, kBackFromHelp);
  MenuLayout::PositionToBaseLine(back, VyrVector3());
  container->AddObject(back);
  page->AddObject(container);
  return page;
}

JovObject* PauseMenu::BuildQuoteScreen() { return QuotePage::BuildScreen(quote_id_, &quote_label_); }

void PauseMenu::Tick(float dt) {
  // Reset before the back button is read, because that press goes through ButtonReleased and uses
  // up the frame's one release.
  releases_this_frame_ = 0;
  const QexUIInputAdapteriPhone* input = IPhoneApplication::GetInputAdapter();
  if (open_ && input != nullptr && input->GetBackButtonPressed()) {
    ButtonReleased(help_page_->IsVisible() ? kBackFromHelp : kResume);
  }
  root_->Tick(dt);
  // The timers are not clamped: below zero simply means finished. The exit delay counts only once
  // armed.
  intro_timer_ -= dt;
  close_timer_ -= dt;
  if (exit_armed_) exit_delay_ -= dt;
  if (first_frame_) {
    // Set after the countdown above, so the intro gets its full second whatever the first dt was.
    intro_timer_ = kIntroTime;
    first_frame_ = false;
    if (open_) {
      root_->SetPosition(VyrVector3(0.0f, kOpenY, 0.0f));
      root_->Tick(0.0f);
    } else {
      // A 0.5 s wait plus a 0.5 s slide ends at 1.0 s, which is kIntroTime, so Draw stops about
      // when the root arrives. A menu opened before its first Tick gets no such slide.
      root_->AddFunctor(new JovPositionFunctor(VyrVector3(0.0f, kIntroY, 0.0f), kSlideTime, 0.5f));
    }
  }
  // `open_` stays true until the slide time has run out; cleared any earlier, Draw would drop the
  // page in the middle of its slide.
  if (close_timer_ <= 0.0f && closing_) {
    closing_ = false;
    open_ = false;
    root_->SetChildrenVisible(false, false);
  }
}

void PauseMenu::Draw() {
  // The intro timer starts at 0, which is not below zero, so the page is drawn even before the
  // first Tick.
  if (!open_ && intro_timer_ < 0.0f) return;
  root_->DrawTopLevelObject();
  root_->DrawDebug();
}

void PauseMenu::ButtonPressed(int /*button*/) { MenuSound::Play(MenuSound::kClick); }

void PauseMenu::ButtonReleased(int button) {
  // Each call counts, including the owner's kOpen and ids the switch ignores. If restart and quit
  // are released in one frame, only the first to arrive acts.
  if (++releases_this_frame_ > 1) return;
  switch (button) {
    case kResume:
      MenuSound::Play(MenuSound::kSlide);
      Close();
      break;
    case kRestart:
      MenuSound::Play(MenuSound::kSlide);
      if (mode_ != nullptr) mode_->RestartGame();
      Close();
      break;
    case kHowToPlay:
      ShowHelp();
      break;
    case kBackFromHelp:
      // Undoes the root-wide switch-off in ShowHelp; without it the main page's buttons would stay
      // inactive.
      root_->SetChildrenActive(true);
      MenuSound::Play(MenuSound::kSlide);
      root_->AddFunctor(new JovPositionFunctor(VyrVector3(0.0f, kOpenY, 0.0f), kSlideTime, 0.0f));
      break;
    case kOpen:
      Open();
      break;
    case kSoundToggle:
      AudioManager::SetSoundEnabled(!AudioManager::GetSoundEnabled());
      break;
    case kGloryCameraToggle:
      IPhoneApplication::SetStoredBoolForKey(kGloryCameraKey,
                                             !IPhoneApplication::GetStoredBoolForKey(kGloryCameraKey));
      break;
    case kQuit:
      MenuSound::Play(MenuSound::kSlide);
      SlideRoot(kAsideY, 0.0f);
      ShowQuotePage();
      // The slide takes 0.5 s of the 2 s delay, leaving about 1.5 s with the quote at rest.
      // `open_` is still true, so Draw goes on meanwhile.
      ArmExit(kQuitDelay);
      break;
    default:
      break;
  }
}

void PauseMenu::SlideRoot(float target_y, float delay) {
  // Earlier slides are dropped first, or two functors could pull the root towards different
  // targets.
  root_->RemoveAllFunctors();
  root_->RemoveAllBehaviours();
  root_->AddFunctor(new JovPositionFunctor(VyrVector3(0.0f, target_y, 0.0f), kSlideTime, delay));
}

void PauseMenu::Close() {
  SlideRoot(kClosedY, 0.0f);
  root_->SetChildrenActive(false);
  // Matches the length of the slide just started. Tick finishes the closing when it runs out, and
  // until then Open is refused.
  close_timer_ = kSlideTime;
  closing_ = true;
}

void PauseMenu::ShowHelp() {
  MenuSound::Play(MenuSound::kSlide);
  SlideRoot(kAsideY, 0.0f);
  // The help page is one of the root's children, so the root-wide switch-off has to come before
  // its own children are turned on.
  root_->SetChildrenActive(false);
  help_page_->SetChildrenActive(true);
  help_page_->SetChildrenVisible(true, true);
  // Help and quote are both shown with the root at 480, so each hides the other when it appears.
  quote_screen_->SetVisible(false, true);
  help_page_->SetVisible(true, false);
}

void PauseMenu::Open() {
  if (closing_) return;
  MenuSound::Play(MenuSound::kSlide);
  open_ = true;
  closing_ = false;
  // The root may still be at 1024 from the intro, so it is put below the screen first and always
  // slides up from -768 to -32.
  root_->SetPosition(VyrVector3(0.0f, kClosedY, 0.0f));
  SlideRoot(kOpenY, 0.0f);
  root_->SetChildrenActive(true);
  root_->SetChildrenVisible(true, false);
  // Must follow the root-wide call above, which makes the help page visible along with the other
  // children.
  help_page_->SetVisible(false, true);
}

void PauseMenu::ShowQuotePage() {
  root_->SetChildrenActive(false);
  quote_screen_->SetVisible(true, true);
  help_page_->SetChildrenActive(false);
  help_page_->SetVisible(false, true);
  // Replaces the id drawn at construction. The label and GetQuoteID must agree, since the owner
  // takes the id with it when it leaves.
  quote_id_ = QuotePage::DrawQuoteId();
  QuotePage::ShowQuote(quote_label_, quote_id_);
}

void PauseMenu::ArmExit(float delay) {
  exit_delay_ = delay;
  exit_armed_ = true;
  // The exit screen is copied here, so a SetExitScreen call after arming does not change the
  // pending request.
  requested_screen_ = exit_screen_;
}

void PauseMenu::QuitImmediately() {
  // One frame at 60 per second takes about 0.0167 s, more than the 0.01 s delay, so the exit is
  // due after a single such Tick.
  ArmExit(kImmediateQuitDelay);
  // Draw skips a menu that is not open once the intro is over, so the quote page needs this to
  // appear.
  open_ = true;
  root_->RemoveAllFunctors();
  root_->RemoveAllBehaviours();
  root_->SetPosition(VyrVector3(0.0f, kAsideY, 0.0f));
  ShowQuotePage();
  root_->Tick(0.0f);
}

void PauseMenu::RemoveRestartButton() { DeleteControl(restart_button_); }

void PauseMenu::RemoveGloryCamToggle() { DeleteControl(glory_camera_toggle_); }

// Takes the member by reference and nulls it, so a second call does nothing and the getter returns
// null. The other buttons keep their rows, leaving a gap where the control was.
void PauseMenu::DeleteControl(JovObject*& control) {
  if (control == nullptr) return;
  // Detached before the delete, so the parent keeps no pointer to a dead child.
  if (control->GetParent() != nullptr) control->GetParent()->RemoveObject(control);
  delete control;
  control = nullptr;
}
