// The page check's content rules: a table row that shows nothing is found, one that shows a text or
// a picture is not.
#include <gtest/gtest.h>

#include "platform/ui/tables/TableViewCell.h"
#include "tests/game/bridge/standin/pagecheck/PageCheckCases.h"

namespace page_check_cases {
namespace {

// A row with the view in its content view, or with nothing.
ns::Ref<ui::View> rowShowing(ns::Ref<ui::View> content) {
  auto cell = ns::make<ui::TableViewCell>();
  cell->setFrame(ui::Rect::make(0, 100, 320, 44));
  cell->setBackgroundColour(ui::Colour(0.1, 0.2, 0.3, 1));
  if (content) cell->contentView().addSubview(std::move(content));
  return cell;
}

TEST(DashboardPageContentRules, FindARowThatShowsNothing) {
  const Case cases[] = {
      {"a row with no text", "shows nothing", [] { return rowShowing(nullptr); },
       [] { return rowShowing(label("Classic", ui::Rect::make(10, 12, 200, 20))); }},
      {"a row with an empty label", "shows nothing", [] { return rowShowing(label("", ui::Rect::make(10, 12, 200, 20))); },
       [] { return rowShowing(pictureView(badgePicture(9, 30), {10, 2})); }},
  };
  expectEachFoundOnlyWithItsFault(cases);
}

}  // namespace
}  // namespace page_check_cases
