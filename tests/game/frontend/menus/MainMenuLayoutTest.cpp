// The main menu's tree: the title sequence of the start-up branch, the quote card of the return
// branch, every page's controls with and without the match service, the new-pulse markers and the
// root's drawing order.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/VyrLocale/VyrGlobalTranslationManager.h"
#include "framework/IPhoneApp/functors/JovEnableFunctor.h"
#include "framework/IPhoneApp/functors/JovPositionFunctor.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "framework/IPhoneApp/ui/JovLabel.h"
#include "framework/IPhoneApp/widgets/JovUserScrollBehaviour.h"
#include "game/frontend/menus/MainMenuLayout.h"
#include "tests/game/frontend/menus/MenuTestSupport.h"

namespace {

using menu_test::Controls;
using menu_test::Describe;
using menu_test::DescribeChildren;
using menu_test::MenuTest;
using menu_test::RunFor;
using Strings = std::vector<std::string>;

// The layout under test stands alone, with no menu around it, so a test plays the menu's part: it
// takes the pending start-up functor, adds it to the root and ticks the root. The start_up flag
// picks the branch, and the two branches differ in their children, in the height the root is laid
// out at and in the type of functor they hand over.
class MainMenuLayoutTest : public MenuTest {
 protected:
  // Inputs that are not set here keep their defaults, which is why the statistics list comes out
  // without rows. The layout is given the address of delegate_; tests hold the layout in a local
  // variable, so it is destroyed before the fixture and its delegate.
  std::unique_ptr<MainMenuLayout> Build(bool start_up, bool match_service = true) {
    MainMenuLayout::Inputs inputs;
    inputs.start_up = start_up;
    // A fixed number lets the quote card be compared with the text of [ID_QUOTE_5]. The quote page
    // is checked through GetQuoteID instead.
    inputs.quote_id = 5;
    inputs.match_service_available = match_service;
    return std::make_unique<MainMenuLayout>(inputs, &delegate_);
  }

  menu_test::RecordingDelegate delegate_;
};

// The root moves in levels of 512: the logo at -1056, the title at -544, the main page at -32. The
// first three runs end after 120, 147 and 153 frames of 1/60 s, that is 2.0, 2.45 and 2.55 s, so
// the checks fall on both sides of the 2 s and 2.5 s limits.
TEST_F(MainMenuLayoutTest, StartUpShowsTheLogoThenSlidesToTheTitleAndTakesInputLater) {
  std::unique_ptr<MainMenuLayout> layout = Build(true);
  JovObject* root = layout->GetRoot();
  EXPECT_EQ(root->GetPosition().y, -1056.0f);
  // SetUp removed the stored count, so the 1 was written while the layout was being built, before
  // any tick.
  EXPECT_EQ(IPhoneApplication::GetStoredIntForKey(MainMenuLayout::kMultiplayerNewKey), 1);

  JovUserScrollBehaviour* title_scroll = layout->GetTitleScroll();
  ASSERT_NE(title_scroll, nullptr);
  EXPECT_EQ(root->GetBehaviour(0), title_scroll);
  EXPECT_FALSE(title_scroll->IsEnabled());
  // The menu adds the pending functor on its first tick.
  std::unique_ptr<JovBaseFunctor> pending = layout->TakePendingStartUpFunctor();
  ASSERT_NE(dynamic_cast<JovEnableFunctor*>(pending.get()), nullptr);
  // release() ends the unique_ptr's ownership, so the functor is not deleted when pending goes out
  // of scope while the root is still running it.
  root->AddFunctor(pending.release());

  RunFor(root, 2.0f);
  EXPECT_NEAR(root->GetPosition().y, -1056.0f, 1.0f) << "the slide waits 2 s";
  EXPECT_FALSE(title_scroll->IsEnabled());
  RunFor(root, 0.45f);
  EXPECT_GT(root->GetPosition().y, -1056.0f);
  EXPECT_FALSE(title_scroll->IsEnabled()) << "input waits 2.5 s";
  RunFor(root, 0.1f);
  EXPECT_NEAR(root->GetPosition().y, -544.0f, 1e-3f);
  EXPECT_TRUE(title_scroll->IsEnabled());

  // The title waits for the player's drag: input does not move it.
  RunFor(root, 1.0f);
  EXPECT_NEAR(root->GetPosition().y, -544.0f, 1e-3f);

  // The title, the start button and the logo sit in the two levels above the main page.
  const Strings children = DescribeChildren(root);
  // Skips the first three children and compares the next six, indices 3 to 8. Index 5 below is
  // therefore brovik_header, and index 7 is the first plain node, which holds the start image. A
  // child added further forward in the root shifts all of these numbers.
  EXPECT_EQ(Strings(children.begin() + 3, children.begin() + 9),
            (Strings{"image brovik_logo", "image mm_blurb01", "image brovik_header", "image st_logo", "node",
                     "node"}));
  EXPECT_EQ(root->GetObject(5)->GetPosition().x, 320.0f);
  EXPECT_EQ(root->GetObject(5)->GetPosition().y, 1536.0f);
  EXPECT_EQ(DescribeChildren(root->GetObject(7)), Strings{"image st_start"});
  EXPECT_EQ(root->GetObject(7)->GetPosition().y, 1024.0f);
}

TEST_F(MainMenuLayoutTest, DraggingTheTitleUpSnapsToTheMainPage) {
  std::unique_ptr<MainMenuLayout> layout = Build(true);
  JovObject* root = layout->GetRoot();
  root->AddFunctor(layout->TakePendingStartUpFunctor().release());
  // 2.6 s is 156 frames, enough to pass the 2.5 s after which the title scroll is enabled. A drag
  // played earlier would meet a disabled behaviour.
  RunFor(root, 2.6f);
  ASSERT_NEAR(root->GetPosition().y, -544.0f, 1e-3f);

  // A swipe up over the lower half of the screen (script points count from the top).
  std::string script = "0 began 7 160 380\n";
  // Ten moves of 20 points: i = 1 gives 360 and i = 10 gives 180, where the touch also ends. The
  // finger travels 200 points, less than half of the 512 to the next level, so the rest of the way
  // has to come from the snap.
  for (int i = 1; i <= 10; ++i)
    script += std::to_string(i) + " moved 7 160 " + std::to_string(380 - 20 * i) + "\n";
  script += "11 ended 7 160 180\n";
  GameTestContext& context = GameTestContext::Get();
  ASSERT_TRUE(context.LoadTouchScript(script));
  // Twelve frames cover script frames 0 to 11. The context steps first so that the root's tick
  // works with the touch of the same frame.
  for (int frame = 0; frame < 12; ++frame) {
    context.RunFrames(1);
    root->Tick(menu_test::kFrame);
  }
  EXPECT_GT(root->GetPosition().y, -544.0f) << "the root follows the finger";
  RunFor(root, 4.0f);
  // One level up from the title is -544 + 512 = -32. The tolerance is 2 here, wider than for the
  // timed slides, because this movement comes from the scroll settling and not from a functor with
  // a fixed end.
  EXPECT_NEAR(root->GetPosition().y, -32.0f, 2.0f);
}

TEST_F(MainMenuLayoutTest, ReturnShowsTheQuoteCardAndSlidesToTheMainPage) {
  std::unique_ptr<MainMenuLayout> layout = Build(false);
  JovObject* root = layout->GetRoot();
  EXPECT_EQ(IPhoneApplication::GetStoredIntForKey(MainMenuLayout::kMultiplayerNewKey), 0)
      << "no count without start-up";
  EXPECT_EQ(layout->GetTitleScroll(), nullptr);
  JovObject* card = layout->GetQuoteCard();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->GetPosition().y, 742.0f);
  ASSERT_EQ(card->GetNumberOfObjects(), 2);
  EXPECT_EQ(Describe(card->GetObject(0)), "image qm_heading");
  const VyrString quote = VyrGlobalTranslationManager::instance->Translate("[ID_QUOTE_5]", 0);
  EXPECT_EQ(Describe(card->GetObject(1)), "label " + std::string(quote));

  std::unique_ptr<JovBaseFunctor> pending = layout->TakePendingStartUpFunctor();
  ASSERT_NE(dynamic_cast<JovPositionFunctor*>(pending.get()), nullptr);
  // The return branch lays the root out at -32, which is also where the slide ends. Without this
  // move to 480 the start and the end would be the same and the checks below could not see the
  // wait or the slide.
  root->SetPosition(VyrVector3(0, 480, 0));
  root->AddFunctor(pending.release());
  RunFor(root, 0.2f);
  EXPECT_NEAR(root->GetPosition().y, 480.0f, 1.0f) << "the slide waits 0.2 s";
  // 12 frames of waiting and 33 more make 45, or 0.75 s, by which time the slide must have ended
  // exactly on the main page.
  RunFor(root, 0.55f);
  EXPECT_NEAR(root->GetPosition().y, -32.0f, 1e-3f);
}

// The number after # is the button's ID, and it tells apart buttons that share an image: gm_back
// appears with 1, 7, 8, 17, 32 and 38. The lists follow the tree depth first, so a changed order
// fails as well as a missing control, and a page that hangs inside another adds its controls to
// the outer page's list.
TEST_F(MainMenuLayoutTest, EveryPageHoldsItsControls) {
  struct Case {
    bool match_service;
    int page;
    Strings controls;
  };
  // Two pages appear a second time without the match service: head-to-head then loses #33, and my
  // progress loses #37 and #36. The remaining controls keep their order.
  const Case cases[] = {
      {true,
       MainMenuLayout::kGameModesPage,
       {"button gm_mode2 #24", "button gm_mode4 #26", "button gm_mode6 #30", "button gm_mode1 #23",
        "button gm_mode5 #27", "button gm_mode3 #25", "button gm_back #7"}},
      {true,
       MainMenuLayout::kHeadToHeadPage,
       {"button mpm_online #33", "button mpm_passandplay #20", "button mpm_sendashot #29",
        "button mpm_challenges #31", "button gm_back #7"}},
      {false,
       MainMenuLayout::kHeadToHeadPage,
       {"button mpm_passandplay #20", "button mpm_sendashot #29", "button mpm_challenges #31",
        "button gm_back #7"}},
      {true, MainMenuLayout::kPage12, {"button gm_back #1"}},
      {true, MainMenuLayout::kPage13, {"button gm_back #1"}},
      {true, MainMenuLayout::kSearchingPage, {"button gm_back #32"}},
      {true,
       MainMenuLayout::kInformationPage,
       {"toggle im_sound_on/im_sound_off #11", "toggle im_glorycam_on/im_glorycam_off #12",
        "button mm_rate #5", "button mm_share #6", "button mm_credits #16", "button gm_back #8",
        "button gm_back #17"}},
      {true, MainMenuLayout::kStatisticsPage, {"button gm_back #38", "button gm_reset_stats #15"}},
      {true, MainMenuLayout::kEmptyPage, {}},
      {true,
       MainMenuLayout::kMyProgressPage,
       {"button mwq_stats #14", "button mwq_of_achievements #2", "button mwq_gc_achievements #37",
        "button mwq_gc_leaderboards #36", "button gm_back #7"}},
      {false,
       MainMenuLayout::kMyProgressPage,
       {"button mwq_stats #14", "button mwq_of_achievements #2", "button gm_back #7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "page " << c.page
                                    << (c.match_service ? "" : " without the match service"));
    // The service flag goes in through the inputs at construction, so each case needs a layout of
    // its own.
    std::unique_ptr<MainMenuLayout> layout = Build(false, c.match_service);
    JovObject* page = layout->GetSubWindow(c.page);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Controls(page), c.controls);
    EXPECT_EQ(page->GetPosition().y, -512.0f);
  }
}

TEST_F(MainMenuLayoutTest, ButtonRowsAndPagesAsTheTableGivesThem) {
  std::unique_ptr<MainMenuLayout> layout = Build(false, false);
  // Without the match service pass-and-play takes the first row.
  JovObject* head_to_head = layout->GetSubWindow(MainMenuLayout::kHeadToHeadPage);
  JovObject* container = head_to_head->GetObject(2);
  ASSERT_EQ(Describe(container->GetObject(1)), "button mpm_passandplay #20");
  EXPECT_NEAR(container->GetObject(1)->GetPosition().y, 290 + 10.75f, 1e-3f);
  // Rows are 43 apart, so row 2 lies at 290 - 86 = 204, and a sub-heading stands 23.5 above its
  // row, which gives 227.5. The button in row 0 stands 10.75 above its own row, at 300.75.
  EXPECT_NEAR(container->GetObject(3)->GetPosition().y, 290 - 86 + 23.5f, 1e-3f) << "sub-heading at row 2";
  EXPECT_NEAR(container->GetObject(3)->GetPosition().x, -12, 1e-3f);

  // The quote page hangs in the game modes page; the credits in the information page.
  JovObject* quote = layout->GetSubWindow(MainMenuLayout::kQuotePage);
  EXPECT_EQ(quote->GetParent(), layout->GetSubWindow(MainMenuLayout::kGameModesPage));
  // The test accepts any number from 1 to 34 and then builds the text key from the number it got,
  // so what it pins is that the label and GetQuoteID agree.
  EXPECT_GE(layout->GetQuoteID(), 1);
  EXPECT_LE(layout->GetQuoteID(), 34);
  const VyrString text = VyrGlobalTranslationManager::instance->Translate(
      VyrString(0, "[ID_QUOTE_%d]", layout->GetQuoteID()).c_str(), 0);
  EXPECT_EQ(Describe(quote->GetObject(3)), "label " + std::string(text));
  JovObject* credits = layout->GetSubWindow(MainMenuLayout::kCreditsPage);
  EXPECT_EQ(credits->GetParent(), layout->GetSubWindow(MainMenuLayout::kInformationPage));
  EXPECT_EQ(layout->GetSubWindow(MainMenuLayout::kCreditsScroller)->GetParent(), credits);
  EXPECT_GT(layout->GetSubWindow(MainMenuLayout::kCreditsScroller)->GetNumberOfObjects(), 0)
      << "credits file read";
  EXPECT_EQ(Describe(layout->GetShareButton()), "button mm_share #6");

  // The statistics list fills the pane's width and is as tall as its rows.
  JovObject* list = layout->GetStatisticsList();
  EXPECT_EQ(list->GetDimensions().x, 320.0f);
  EXPECT_EQ(list->GetNumberOfObjects(), 0) << "no rows given";
  EXPECT_EQ(layout->GetPlayersOnlineLabel()->GetText(), "");
}

// What counts is the stored number after the build, which must not be above 1. Stored 0 with
// start-up becomes 1 and shows the markers; stored 1 on a return stays 1 and still shows them;
// stored 1 with start-up becomes 2 and drops them; stored 5 on a return is past the limit already.
TEST_F(MainMenuLayoutTest, NewPulseMarkersShowThroughTheFirstRunOnly) {
  struct Case {
    int stored_before;
    bool start_up;
    bool markers;
  };
  const Case cases[] = {{0, true, true}, {1, false, true}, {1, true, false}, {5, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored " << c.stored_before
                                    << (c.start_up ? ", start-up" : ", return"));
    // This has to come before Build, which reads the count and, with start-up, raises it. It also
    // overwrites whatever the case before left behind.
    IPhoneApplication::SetStoredIntForKey(MainMenuLayout::kMultiplayerNewKey, c.stored_before);
    std::unique_ptr<MainMenuLayout> layout = Build(c.start_up);
    EXPECT_EQ(layout->GetNewPulseMarkers().size(), c.markers ? 2u : 0u);
    const Strings main_page = DescribeChildren(layout->GetMainContainer());
    Strings expected{"button mm_play #0", "button mm_information #3", "button mm_more_games #4",
                     "button mm_multiplayer #1", "button mm_my_bramblehoof #35"};
    // Both markers follow the five buttons, so in drawing order they come on top of them.
    if (c.markers) expected.insert(expected.end(), {"image mmg_new_pulse", "image mmg_new_pulse"});
    EXPECT_EQ(main_page, expected);
  }
}

TEST_F(MainMenuLayoutTest, RootChildrenComeInDrawingOrder) {
  std::unique_ptr<MainMenuLayout> layout = Build(false);
  std::map<const JovObject*, int> pages;
  // Turns the number-to-node list round so that a child can be looked up by its pointer. Pages
  // nested in other pages, such as the credits, are in the map too but match no direct child of
  // the root.
  for (const auto& [number, node] : layout->GetSubWindows()) pages[node] = number;
  Strings order;
  JovObject* root = layout->GetRoot();
  for (int i = 0; i < root->GetNumberOfObjects(); ++i) {
    const JovObject* child = root->GetObject(i);
    const auto page = pages.find(child);
    std::string description = page != pages.end() ? "page " + std::to_string(page->second) : Describe(child);
    // The blurb's number can differ from run to run, so it is cut off. The overlay keeps its
    // number, and the list below expects 01.
    if (description.starts_with("image mm_blurb")) description = "blurb";
    // Describe would call the card a plain node like any other container, so it is recognised by
    // its pointer.
    if (child == layout->GetQuoteCard()) description = "quote card";
    // The backgrounds share one image and differ in height, so the level is added to the name:
    // 1024 / 512 gives 2 and -1024 / 512 gives -2. The one at height 0 keeps the bare name.
    if (child->GetPosition().y != 0 && description == "image mm_background") {
      description += " " + std::to_string(static_cast<int>(child->GetPosition().y) / 512);
    }
    order.push_back(description);
  }
  // The backgrounds are not one block at the front: pages 10 and 9 lie between background -1 and
  // the one at height 0, while the other pages come after both. Gathering the backgrounds together
  // would change what covers those two pages.
  EXPECT_EQ(order, (Strings{"image mm_background 2",
                            "image mm_background 1",
                            "image mm_background -2",
                            "quote card",
                            "image mm_background -1",
                            "page 10",
                            "page 9",
                            "image mm_background",
                            "page 3",
                            "page 11",
                            "page 12",
                            "page 13",
                            "page 14",
                            "page 6",
                            "page 15",
                            "blurb",
                            "image mm_overlay_01",
                            "node",
                            "image mm_heading",
                            "image mm_footer"}));
  // Three levels of 512. The root's -32 is the height at which the return slide ends.
  EXPECT_EQ(root->GetDimensions().y, 1536.0f);
  EXPECT_EQ(root->GetPosition().y, -32.0f);
}

}  // namespace
