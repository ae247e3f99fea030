// The choice list: buttons placed down from the point, the chosen index or -1 for the background,
// and the list closing itself after answering.
#include <gtest/gtest.h>

#include "social/core/requests/ZDProvider.h"
#include "social/core/views/ZDChoiceList.h"
#include "social/core/views/ZDChoiceListDelegate.h"
#include "tests/social/session/ZDSessionFixture.h"

namespace {

using session_test::SessionFixture;

// Keeps each answer in the order it arrives, so a test can check the value and also that the list
// answered just once.
class Chooser final : public ns::Object, public ZDChoiceListDelegate {
 public:
  void userDidChoiceListWithAnswer(int answer) override { answers.push_back(answer); }
  std::vector<int> answers;
};

class ChoiceList : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    approve();
    ZuraDuzav::provider()->setAccessToken(road_test::kAccessToken, road_test::kAccessSecret);
    ZuraDuzav::launchDashboard();
    ASSERT_NE(root(), nullptr);
    chooser_ = ns::make<Chooser>();
  }
  // The chooser is let go before the base fixture takes down the session it was used in.
  void TearDown() override {
    chooser_ = nullptr;
    SessionFixture::TearDown();
  }
  ns::Ref<Chooser> chooser_;
};

TEST_F(ChoiceList, ButtonsStandTwentyPointsApartAndTheChosenIndexIsAnswered) {
  ns::Ref<ZDChoiceListController> list =
      ZDChoiceList::showChoiceListWithDelegate(chooser_, ui::Point{30, 100}, {"Rematch", "Share", "Quit"});
  ASSERT_TRUE(list);
  EXPECT_EQ(root()->modalViewController(), list.get());
  ASSERT_EQ(list->choiceButtons().size(), 3u);
  // The step equals the button height, so the buttons touch without a gap: from y 100 they stand
  // at 100, 120 and 140.
  for (size_t index = 0; index < 3; ++index) {
    EXPECT_EQ(list->choiceButtons()[index]->frame(), ui::Rect::make(30, 100 + 20.0 * index, 100, 20)) << index;
  }
  EXPECT_EQ(list->choiceButtons()[1]->title(), "Share");
  EXPECT_DOUBLE_EQ(list->backgroundButton()->alpha(), 0.85);
  EXPECT_TRUE(list->choiceButtons()[2]->sendTouchUpInside());
  // Comparing the whole vector, not its last element, also fails if one tap is answered twice.
  EXPECT_EQ(chooser_->answers, std::vector<int>{2});
  // The answer alone must take the list down; the test never dismisses it.
  EXPECT_EQ(root()->modalViewController(), nullptr);
}

// With no titles the background is the view's single subview, so a tap there is the one way left
// to answer and close.
TEST_F(ChoiceList, ATapOutsideTheButtonsAnswersMinusOneAndAnEmptyListShowsOnlyTheBackground) {
  ns::Ref<ZDChoiceListController> list = ZDChoiceList::showChoiceListWithDelegate(chooser_, ui::Point{0, 0}, {});
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->choiceButtons().empty());
  EXPECT_EQ(list->view().subviews().size(), 1u);
  EXPECT_TRUE(list->backgroundButton()->sendTouchUpInside());
  EXPECT_EQ(chooser_->answers, std::vector<int>{-1});
}

}  // namespace
