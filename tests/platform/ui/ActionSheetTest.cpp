// The recorded action sheet: its button order, the delegate's messages when a button is pressed, and
// the list of visible sheets.
#include <gtest/gtest.h>

#include "platform/ui/alerts/ActionSheet.h"
#include "platform/ui/views/View.h"

namespace {

// Records the messages an action sheet sends its delegate and checks them against the presses that
// caused them. EventRecorder turns each callback into a line of text in one vector, so a single
// comparison covers the messages, their button index and their order. A shown sheet stands in the
// visibleSheets() list, which belongs to the class and not to a test, until it is dismissed. A
// test that shows a sheet therefore has to dismiss it, or the next one finds it in the list.
class EventRecorder final : public ui::ActionSheetDelegate {
 public:
  void actionSheetClickedButtonAtIndex(ui::ActionSheet&, int index) override {
    events.push_back("clicked " + std::to_string(index));
  }
  void actionSheetWillDismissWithButtonIndex(ui::ActionSheet& sheet, int index) override {
    // Visibility is noted at the moment of the call: the sheet still counts as visible here, and
    // no longer does in the did-dismiss message.
    events.push_back("will dismiss " + std::to_string(index) + (sheet.isVisible() ? " (visible)" : ""));
  }
  void actionSheetDidDismissWithButtonIndex(ui::ActionSheet& sheet, int index) override {
    events.push_back("did dismiss " + std::to_string(index) + (sheet.isVisible() ? " (visible)" : ""));
  }
  std::vector<std::string> events;
};

TEST(ActionSheet, TheDestructiveButtonComesFirstAndCancelLast) {
  // Cancel is passed before the other titles but comes out last: Delete takes 0, Keep and Move
  // follow at 1 and 2 in the order given, and Cancel gets 3.
  auto sheet = ns::make<ui::ActionSheet>("Sure?", nullptr, std::optional<std::string>("Cancel"),
                                         std::optional<std::string>("Delete"),
                                         std::vector<std::string>{"Keep", "Move"});
  EXPECT_EQ(sheet->numberOfButtons(), 4);
  const std::vector<std::string> titles = {sheet->buttonTitleAtIndex(0), sheet->buttonTitleAtIndex(1),
                                           sheet->buttonTitleAtIndex(2), sheet->buttonTitleAtIndex(3)};
  EXPECT_EQ(titles, std::vector<std::string>({"Delete", "Keep", "Move", "Cancel"}));
  EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
  EXPECT_EQ(sheet->cancelButtonIndex(), 3);
  // An index past the last button gives an empty title.
  EXPECT_EQ(sheet->buttonTitleAtIndex(4), "");

  auto plain =
      ns::make<ui::ActionSheet>("Pick", nullptr, std::nullopt, std::nullopt, std::vector<std::string>{"A"});
  // -1 stands for a button the sheet was made without.
  EXPECT_EQ(plain->destructiveButtonIndex(), -1);
  EXPECT_EQ(plain->cancelButtonIndex(), -1);
}

TEST(ActionSheet, PressingAButtonClicksThenDismissesAndTheSheetLeavesTheList) {
  EventRecorder delegate;
  auto view = ns::make<ui::View>();
  {
    auto sheet = ns::make<ui::ActionSheet>("Sure?", &delegate, std::optional<std::string>("Cancel"),
                                           std::optional<std::string>("Yes"), std::vector<std::string>());
    // A sheet that is not on show refuses the press and sends nothing: the events compared below
    // begin with the click on button 1.
    EXPECT_FALSE(sheet->pressButton(0));
    sheet->showInView(view.get());
    EXPECT_EQ(sheet->shownInView(), view);
  }
  // The list keeps the shown sheet alive.
  ASSERT_EQ(ui::ActionSheet::visibleSheets().size(), 1u);
  // Takes a Ref of its own, because the sheet leaves the list when dismissed and is still
  // questioned after that.
  const ns::Ref<ui::ActionSheet> sheet = ui::ActionSheet::visibleSheets()[0];
  // The two buttons have the indices 0 and 1, so 2 is refused and the sheet stays up for the next
  // press.
  EXPECT_FALSE(sheet->pressButton(2));
  EXPECT_TRUE(sheet->pressButton(1));
  EXPECT_EQ(delegate.events,
            std::vector<std::string>({"clicked 1", "will dismiss 1 (visible)", "did dismiss 1"}));
  EXPECT_TRUE(ui::ActionSheet::visibleSheets().empty());
  EXPECT_FALSE(sheet->isVisible());
  EXPECT_FALSE(sheet->pressButton(0));
}

TEST(ActionSheet, TheViewIsNotKeptAlive) {
  auto sheet = ns::make<ui::ActionSheet>("Sure?", nullptr, std::optional<std::string>("Cancel"), std::nullopt,
                                         std::vector<std::string>());
  {
    auto view = ns::make<ui::View>();
    sheet->showInView(view.get());
  }
  EXPECT_FALSE(sheet->shownInView());
  // Dismissing works although the view is gone, and it clears the list for later tests.
  sheet->dismissWithClickedButtonIndex(0, false);
  EXPECT_TRUE(ui::ActionSheet::visibleSheets().empty());
}

}  // namespace
