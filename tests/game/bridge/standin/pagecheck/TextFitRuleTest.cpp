// The page check's fit rule on rows whose title ends in an ellipsis: found where the title could
// wrap or a smaller font would show it whole, not where neither would.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/tables/TableViewCell.h"
#include "tests/game/bridge/standin/pagecheck/PageCheckCases.h"

namespace page_check_cases {
namespace {

// A row of `room` points whose title label, one line tall and cut short with an ellipsis, has that
// much height in the row.
ns::Ref<ui::View> row(double room) {
  auto cell = ns::make<ui::TableViewCell>();
  cell->setFrame(ui::Rect::make(0, 100, 320, room));
  cell->setBackgroundColour(ui::Colour(0.1, 0.2, 0.3, 1));
  auto title = label("Show when I'm online to my friends", ui::Rect::make(10, (room - 20) / 2, 180, 20));
  title->setLineBreakMode(ui::LineBreakMode::TailTruncation);
  cell->contentView().addSubview(title);
  return cell;
}

// A title in a row too low for a second line, which a smaller font would fit whole (a few words)
// or not (a long sentence).
ns::Ref<ui::View> rowTitle(const std::string& text) {
  auto title = label(text, ui::Rect::make(10, 4, 120, 22));
  title->setFont(ui::Font::boldSystemFont(18));
  title->setLineBreakMode(ui::LineBreakMode::TailTruncation);
  return rowHolding(title, 30);
}

TEST(DashboardTextFitRule, FindsAnEllipsisWhereTheTitleCouldShowWhole) {
  const Case cases[] = {
      {"an ellipsis where the label could wrap", "has room to wrap", [] { return row(44); },
       [] { return row(22); }},
      {"an ellipsis where a smaller font would fit", "a smaller font would fit",
       [] { return rowTitle("Maker news ok"); },
       [] { return rowTitle("Show when I'm online to my friends and to everyone else"); }},
  };
  expectEachFoundOnlyWithItsFault(cases);
}

}  // namespace
}  // namespace page_check_cases
