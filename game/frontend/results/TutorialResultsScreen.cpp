// TutorialResultsScreen: the tutorial's closing page.
#include "game/frontend/results/TutorialResultsScreen.h"

#include "framework/IPhoneApp/ui/JovImage.h"
#include "framework/IPhoneApp/ui/JovLabel.h"
#include "game/frontend/menus/MenuLayout.h"

// Builds a closing page with a text and a next button in place of result lines. It asks for the
// non-scoring layout, so it must add the line container to the page itself.
TutorialResultsScreen::TutorialResultsScreen() {
  InitCommonElements("rm_htp_heading", "mm_next", false);
  auto* overlay = new JovImage("rm_htp_bgoverlay");
  overlay->SetAlignment(VyrVector3(0.5f, 0.5f, 0.0f));
  overlay->SetPosition(VyrVector3(119.0f, 263.0f, 0.0f));
  GetLineContainer()->AddObject(overlay);
  GetRoot()->AddObject(GetLineContainer());

  auto* banner = new JovImage("in_game_help_go");
  banner->SetVisible(false, false);
  // Replaces the game-over banner made by InitCommonElements, which is destroyed here; the new one
  // is hidden but must exist because Draw uses it.
  SetBanner(banner);

  auto* over = new JovLabel("[ID_TUTORIAL_OVER]", "zubnfo", 20.0f, true);
  over->SetDimensions(VyrVector3(320.0f, 120.0f, 0.0f));
  over->SetAlignment(VyrVector3(0.5f, 0.5f, 0.0f));
  over->SetTextAlignment(VyrVector3(0.5f, 0.5f, 0.0f));
  over->SetPosition(VyrVector3(160.0f, 175.0f, 0.0f));
  over->SetRotation(VyrVector3(0.0f, 0.0f, MENU_ROTATION));
  GetRoot()->AddObject(over);

  InitQuoteScreen();
  DeactivatePage();
}

// Skipping the base version leaves out the banner fades; the page moves from 0.2 to 0.7 s.
void TutorialResultsScreen::SlideOn(RestartableGame* mode) { SlidePageOn(mode, kSlideDelay); }
