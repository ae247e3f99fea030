// The page check's edge rules on small windows: what scrolling content, a row's panel or a segment's
// rounded end cuts is found, and the same window with room to spare gives no such finding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/controls/SegmentedControl.h"
#include "platform/ui/tables/TableViewCell.h"
#include "social/dashboard/tables/ZDTableCellBackgroundView.h"
#include "social/dashboard/tabs/ZDSegmentedView.h"
#include "tests/game/bridge/standin/pagecheck/PageCheckCases.h"

namespace page_check_cases {
namespace {

// A post count in a row, its right edge at `right`.
ns::Ref<ui::View> rowCount(double right) {
  auto count = label("3", ui::Rect::make(right - 40, 7, 40, 20));
  count->setTextAlignment(ui::TextAlignment::Right);
  return rowHolding(count);
}

// A segmented control `width` points wide from x 10.
ns::Ref<ui::View> scrollingControl(double width) {
  return scrollingContent(ns::make<ui::SegmentedControl>(
      std::vector<std::string>{"All Time", "Today", "This Week"}, ui::Rect::make(10, 10, width, 30)));
}

// The dashboard's segment strip `width` points wide from x 10: each segment is a button of its own.
ns::Ref<ui::View> scrollingSegments(double width) {
  auto strip = ns::make<ZDSegmentedView>(ui::Rect::make(10, 10, width, 33));
  for (const char* name : {"All Time", "Today", "This week"})
    strip->addSegmentNamed(name, nullptr, nullptr, nullptr);
  strip->layoutIfNeeded();
  return scrollingContent(strip);
}

// The dashboard's segment strip 300 points wide over panels with rounded ends, its names placed
// left from 28 points and `rightInset` points short of each segment's end.
ns::Ref<ui::View> segmentNames(double rightInset) {
  auto strip = ns::make<ZDSegmentedView>(ui::Rect::make(10, 100, 300, 33));
  strip->inactiveItemBackgroundImage = panelPicture(80, 33)->stretchableImage(27, 0);
  strip->activeItemBackgroundImage = strip->inactiveItemBackgroundImage;
  strip->inactiveTextColor = ui::Colour::grey(0.3, 1);
  strip->textAlignment = ui::TextAlignment::Left;
  strip->labelPadding = ui::Rect::make(28, 0, rightInset, 0);
  for (const char* name : {"All Time", "Today", "This week"})
    strip->addSegmentNamed(name, nullptr, nullptr, nullptr);
  strip->setNeedsLayout();
  strip->layoutIfNeeded();
  return strip;
}

// A row 320 by 44 points whose background view draws a panel, holding a post count whose right edge
// is at `right`: in its content view, or on the row itself as the dashboard's row layouts lay it.
ns::Ref<ui::View> panelRowCount(double right, bool onTheRow = false) {
  auto cell = ns::make<ui::TableViewCell>();
  cell->setFrame(ui::Rect::make(0, 100, 320, 44));
  auto background = ns::make<ZDTableCellBackgroundView>(ui::Rect{}, "", ZDTableCellBackgroundView::kSquare);
  background->setImage(panelPicture(320, 44));
  cell->setBackgroundView(background);
  auto count = darkLabel("3", ui::Rect::make(right - 40, 12, 40, 20));
  count->setTextAlignment(ui::TextAlignment::Right);
  if (onTheRow) {
    cell->addSubview(count);
  } else {
    cell->contentView().addSubview(count);
  }
  cell->layoutIfNeeded();
  return cell;
}

TEST(DashboardEdgeRules, FindEachCutAndNothingWithoutIt) {
  const Case cases[] = {
      {"a control cut at the page's edge", "is cut at the side of", [] { return scrollingControl(300); },
       [] { return scrollingControl(280); }},
      {"a segment of the dashboard's strip cut at the page's edge", "is cut at the side of",
       [] { return scrollingSegments(300); }, [] { return scrollingSegments(280); }},
      {"a row's count cut at the side", "is cut at the side of", [] { return rowCount(308); },
       [] { return rowCount(290); }},
      {"a text in scrolling content cut at a side", "is cut at the side of",
       [] { return scrollingContent(label("This week", ui::Rect::make(230, 10, 90, 20))); },
       [] { return scrollingContent(label("This week", ui::Rect::make(200, 10, 90, 20))); }},
      {"a segment's name on its rounded end", "onto the rounded end of its segment",
       [] { return segmentNames(0); }, [] { return segmentNames(12); }},
      {"a row's count on the border its panel draws", "is cut by its row's panel",
       [] { return panelRowCount(319); }, [] { return panelRowCount(305); }},
      {"a count laid on the row itself, on its panel's border", "is cut by its row's panel",
       [] { return panelRowCount(319, true); }, [] { return panelRowCount(305, true); }},
  };
  expectEachFoundOnlyWithItsFault(cases);
}

}  // namespace
}  // namespace page_check_cases
