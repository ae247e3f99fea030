// HorseResultsScreen: the head-to-head figures and the winner's images.
#include "game/frontend/results/HorseResultsScreen.h"

#include "framework/IPhoneApp/functors/JovBaseFunctor.h"
#include "framework/IPhoneApp/functors/JovScaleFunctor.h"
#include "framework/IPhoneApp/ui/JovImage.h"
#include "framework/IPhoneApp/ui/JovLabel.h"
#include "game/frontend/menus/MenuLayout.h"

namespace {

// Builds a page with two players' figures and picks one ball and one banner out of three stacked
// sets. The constructor creates all the images up front and keeps pointers to them; SlideOn then
// rewrites the labels and switches visibility, so the same screen can serve one match after
// another. The image arrays share one index order with the Result values, and a change to one must
// be made in the others.
constexpr const char* kBallImages[] = {"rlts_red_ball", "rlts_blue_ball", "rlts_draw_ball"};
constexpr const char* kBannerImages[] = {"rlts_red_wins", "rlts_blue_wins", "rlts_draw"};
constexpr int kDraw = 2;
const VyrVector3 kHorseCentre(0.5f, 0.5f, 0.0f);
const VyrVector3 kHorseTopRight(1.0f, 1.0f, 0.0f);
const VyrVector3 kLeftMiddle(0.0f, 0.5f, 0.0f);

}  // namespace

HorseResultsScreen::HorseResultsScreen() {
  InitCommonElements("rm_heading", "pm_exit", true);
  InitQuoteScreen();
  JovObject* root = GetRoot();
  // The dots step 3 right and 17 down per row, giving (209, 257), (212, 240) and (215, 223). The
  // name and value labels below use the same step, so the rows stay in line along the tilt; move
  // all three columns together.
  for (int i = 0; i < 3; ++i) {
    auto* dots = new JovImage("rm_dots");
    dots->SetAlignment(kHorseCentre);
    dots->SetPosition(VyrVector3(209.0f + 3.0f * i, 257.0f - 17.0f * i, 0.0f));
    root->AddObject(dots);
  }
  first_name_ = AddRotatedLabel("", kHorseTopRight, VyrVector3(197.0f, 265.0f, 0.0f));
  first_goals_ = AddRotatedLabel("0", kLeftMiddle, VyrVector3(221.0f, 260.0f, 0.0f));
  second_name_ = AddRotatedLabel("", kHorseTopRight, VyrVector3(200.0f, 248.0f, 0.0f));
  second_goals_ = AddRotatedLabel("0", kLeftMiddle, VyrVector3(224.0f, 243.0f, 0.0f));
  AddRotatedLabel("Final Round", kHorseTopRight, VyrVector3(203.0f, 231.0f, 0.0f));
  round_ = AddRotatedLabel("0", kLeftMiddle, VyrVector3(227.0f, 226.0f, 0.0f));
  // The three balls share one position, as do the three banners below, and depend on SlideOn to
  // leave a single one of each visible.
  for (int i = 0; i < 3; ++i) {
    auto* ball = new JovImage(kBallImages[i]);
    ball->SetAlignment(kHorseCentre);
    ball->SetPosition(VyrVector3(160.0f, 338.0f, 0.0f));
    root->AddObject(ball);
    balls_[static_cast<std::size_t>(i)] = ball;
  }
  for (int i = 0; i < 3; ++i) {
    auto* banner = new JovImage(kBannerImages[i]);
    banner->SetAlignment(kHorseCentre);
    banner->SetPosition(VyrVector3(160.0f, 278.0f, 0.0f));
    banner->SetRotation(VyrVector3(0.0f, 0.0f, MENU_ROTATION));
    // The pulse belongs to the banner and not to the page, because IsOnScreen counts the page's
    // functors and an endless one there would keep it true.
    banner->AddFunctor(
        new JovScaleFunctor(VyrVector3(1.1f, 1.1f, 1.0f), 0.5f, 0.0f, JovBaseFunctor::kPingPong));
    root->AddObject(banner);
    winner_banners_[static_cast<std::size_t>(i)] = banner;
  }
  DeactivatePage();
}

// One vector serves as both the label's alignment and its text alignment, so names grow away from
// their top right corner and values from their left edge. The labels join the page directly and
// carry their own rotation.
JovLabel* HorseResultsScreen::AddRotatedLabel(const VyrString& text, const VyrVector3& alignment,
                                              const VyrVector3& position) {
  JovLabel* label = CreateLabel(text, "zubnfo", alignment, alignment, position);
  label->SetRotation(VyrVector3(0.0f, 0.0f, MENU_ROTATION));
  GetRoot()->AddObject(label);
  return label;
}

void HorseResultsScreen::SlideOn(int result, int round, const VyrString& first_name, int first_goals,
                                 const VyrString& second_name, int second_goals, RestartableGame* mode) {
  BaseResultsScreen::SlideOn(mode);
  SetLabelText(first_name_, VyrString(0, "%s Goals", first_name.c_str()));
  SetLabelText(second_name_, VyrString(0, "%s Goals", second_name.c_str()));
  SetLabelText(first_goals_, VyrString(0, "%d", first_goals));
  SetLabelText(second_goals_, VyrString(0, "%d", second_goals));
  SetLabelText(round_, VyrString(0, "%d", round));
  // Folding other values into 2 keeps the index within the three images: 0 stays 0, 1 stays 1, and
  // both -1 and 5 become 2.
  const int shown = (result == kRedWins || result == kBlueWins) ? result : kDraw;
  // All three pairs are set, not just the winner's, so the images of an earlier match are hidden
  // again.
  for (int i = 0; i < 3; ++i) {
    const bool visible = i == shown;
    balls_[static_cast<std::size_t>(i)]->SetVisible(visible, false);
    winner_banners_[static_cast<std::size_t>(i)]->SetVisible(visible, false);
  }
}
