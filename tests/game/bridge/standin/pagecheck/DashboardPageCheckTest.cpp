// DashboardPageCheck on small windows, each showing one cosmetic fault and once without it: the
// finding names the fault, and the window without it gives no finding of that kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/SegmentedControl.h"
#include "platform/ui/drawing/Compositor.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/tables/TableViewCell.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ScrollView.h"
#include "platform/ui/views/Window.h"
#include "social/dashboard/controls/ZDBadgeView.h"
#include "social/dashboard/tables/ZDTableCellBackgroundView.h"
#include "social/dashboard/tabs/ZDSegmentedView.h"
#include "tests/game/bridge/standin/pagecheck/DashboardPageCheck.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

using Rgba = std::array<std::uint8_t, 4>;

// A generated badge picture, 40 points square: a rounded panel (clear corners; with a dark border
// of 2 points when `bordered`, as a button's) with a white mark outlined in black whose outline spans
// the columns [left, right].
ns::Ref<ui::Image> badgePicture(int left, int right, bool bordered = false) {
  return ui_test::paintedImage(40, 40, [left, right, bordered](int x, int y) {
    const int dx = std::max({6 - x, x - 33, 0});
    const int dy = std::max({6 - y, y - 33, 0});
    if (dx * dx + dy * dy > 36) return Rgba{0, 0, 0, 0};
    if (y >= 15 && y <= 25 && x >= left && x <= right) {
      const bool edge = y == 15 || y == 25 || x == left || x == right;
      return edge ? Rgba{0, 0, 0, 230} : Rgba{255, 255, 255, 255};
    }
    const bool rim = std::min({x, y, 39 - x, 39 - y}) < 2;
    return bordered && rim ? Rgba{20, 50, 20, 255} : Rgba{150, 110, 40, 230};
  });
}

ns::Ref<ui::ImageView> pictureView(ns::Ref<ui::Image> image, ui::Point at) {
  auto view = ns::make<ui::ImageView>(std::move(image));
  view->setFrame(ui::Rect{at, {40, 40}});
  return view;
}

ns::Ref<ui::Label> label(const std::string& text, ui::Rect frame) {
  auto made = ns::make<ui::Label>(frame);
  made->setText(text);
  made->setFont(ui::Font::boldSystemFont(15));
  made->setTextColour(ui::Colour::white());
  made->setBackgroundColour(ui::Colour::clear());
  return made;
}

ns::Ref<ZDBadgeView> badge(ui::Rect frame) {
  auto made = ns::make<ZDBadgeView>();
  made->setFrame(frame);
  made->setBackgroundColour(ui::Colour(0.8, 0.1, 0.1, 1));
  return made;
}

// A row of 44 points whose title label, one line tall and cut short with an ellipsis, has `room`
// points of height in the row.
ns::Ref<ui::View> row(double room) {
  auto cell = ns::make<ui::TableViewCell>();
  cell->setFrame(ui::Rect::make(0, 100, 320, room));
  cell->setBackgroundColour(ui::Colour(0.1, 0.2, 0.3, 1));
  auto title = label("Show when I'm online to my friends", ui::Rect::make(10, (room - 20) / 2, 180, 20));
  title->setLineBreakMode(ui::LineBreakMode::TailTruncation);
  cell->contentView().addSubview(title);
  return cell;
}

ns::Ref<ui::View> scrollingContent(ns::Ref<ui::View> control);

// A row across content 300 points wide that scrolls up and down only, holding the view (in the row's
// own points).
ns::Ref<ui::View> rowHolding(ns::Ref<ui::View> view, double height = 54) {
  auto cell = ns::make<ui::TableViewCell>();
  cell->setFrame(ui::Rect::make(0, 40, 300, height));
  cell->setBackgroundColour(ui::Colour(0.1, 0.2, 0.3, 1));
  cell->contentView().addSubview(std::move(view));
  return scrollingContent(cell);
}

// A post count in a row, its right edge at `right`.
ns::Ref<ui::View> rowCount(double right) {
  auto count = label("3", ui::Rect::make(right - 40, 7, 40, 20));
  count->setTextAlignment(ui::TextAlignment::Right);
  return rowHolding(count);
}

// A 40-point icon in a row: a painted panel under the name of one of the dashboard's pictures.
ns::Ref<ui::View> rowIcon(const char* name) {
  const ns::Ref<ui::Image> painted = badgePicture(9, 30);
  auto view = ns::make<ui::ImageView>(ui::Image::imageWithPixels(name, {40, 40, painted->rgba()}));
  view->setFrame(ui::Rect::make(10, 9, 40, 40));
  return rowHolding(view);
}

// A title in a row too low for a second line, which a smaller font would fit whole (a few words)
// or not (a long sentence).
ns::Ref<ui::View> rowTitle(const std::string& text) {
  auto title = label(text, ui::Rect::make(10, 4, 120, 22));
  title->setFont(ui::Font::boldSystemFont(18));
  title->setLineBreakMode(ui::LineBreakMode::TailTruncation);
  return rowHolding(title, 30);
}

// Content 300 points wide that scrolls up and down only, holding the control.
ns::Ref<ui::View> scrollingContent(ns::Ref<ui::View> control) {
  auto scroll = ns::make<ui::ScrollView>(ui::Rect::make(0, 60, 300, 300));
  scroll->setBackgroundColour(ui::Colour(0.1, 0.2, 0.3, 1));
  scroll->setContentSize(ui::Size{300, 600});
  scroll->addSubview(std::move(control));
  return scroll;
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

// A button 200 points wide over a rounded panel of 40 by 30 points (its ends rounded by 10), stretched
// at the column after `leftCap`: one inside the rounded end (its top a point below the panel's) draws
// the middle lower than the part right of it.
ns::Ref<ui::View> stretchedButton(int leftCap) {
  const ns::Ref<ui::Image> panel = ui_test::paintedImage(40, 30, [](int x, int y) {
    const int dx = std::max({10 - x, x - 29, 0});
    const int dy = std::max({10 - y, y - 19, 0});
    return dx * dx + dy * dy > 100 ? Rgba{0, 0, 0, 0} : Rgba{40, 140, 60, 255};
  });
  auto button = ns::make<ui::Button>(ui::Rect::make(60, 200, 200, 30));
  button->setBackgroundImage(panel->stretchableImage(leftCap, 0), ui::ControlState::Normal);
  return button;
}

// A light panel `width` by `height` points: rounded ends of 12 points, clear corners, as a segment's
// or a row's background draws it.
ns::Ref<ui::Image> panelPicture(int width, int height) {
  return ui_test::paintedImage(width, height, [width, height](int x, int y) {
    const int dx = std::max({12 - x, x - (width - 13), 0});
    const int dy = std::max({12 - y, y - (height - 13), 0});
    return dx * dx + dy * dy > 144 ? Rgba{0, 0, 0, 0} : Rgba{230, 230, 232, 255};
  });
}

ns::Ref<ui::Label> darkLabel(const std::string& text, ui::Rect frame) {
  auto made = label(text, frame);
  made->setTextColour(ui::Colour::grey(0.3, 1));
  return made;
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

// A caption at `top` under a 44-point picture at (12, 102) whose drawn frame, a border 5 points
// thick, hangs 7 points left, 5 up and 9 down past the picture.
ns::Ref<ui::View> captionUnderFrame(double top) {
  auto holder = ns::make<ui::View>(ui::Rect::make(0, 0, 320, 480));
  holder->addSubview(label("Sender", ui::Rect::make(0, top, 68, 16)));
  auto picture = ns::make<ui::View>(ui::Rect::make(12, 102, 44, 44));
  auto frame = ns::make<ui::ImageView>(ui_test::paintedImage(58, 58, [](int x, int y) {
    return std::min({x, y, 57 - x, 57 - y}) < 5 ? Rgba{200, 200, 200, 255} : Rgba{0, 0, 0, 0};
  }));
  frame->setFrame(ui::Rect::make(-7, -5, 58, 58));
  picture->addSubview(frame);
  holder->addSubview(picture);
  return holder;
}

// A speech bubble stretched by its caps to 244 by 58 points, its message label on it.
ns::Ref<ui::View> bubble(const std::string& message) {
  auto holder = ns::make<ui::View>(ui::Rect::make(0, 0, 320, 480));
  auto drawn = ns::make<ui::ImageView>(panelPicture(30, 30)->stretchableImage(14, 14));
  drawn->setFrame(ui::Rect::make(66, 104, 244, 58));
  holder->addSubview(drawn);
  holder->addSubview(darkLabel(message, ui::Rect::make(80, 112, 216, 42)));
  return holder;
}

struct Case {
  const char* fault;
  // What the finding says.
  const char* says;
  std::function<ns::Ref<ui::View>()> withFault;
  std::function<ns::Ref<ui::View>()> without;
};

std::vector<std::string> findingsFor(const ns::Ref<ui::View>& content) {
  auto window = ns::make<ui::Window>(ui::Rect::make(0, 0, 320, 480));
  window->setBackgroundColour(ui::Colour(0.1, 0.2, 0.3, 1));
  window->addSubview(content);
  ui::Compositor compositor(320, 480, 1.0);
  compositor.compose(window.get());
  const page_check::Picture picture{320, 480, compositor.pixels()};
  return page_check::Check(*window, picture, {}, {});
}

bool anySays(const std::vector<std::string>& findings, const std::string& words) {
  return std::any_of(findings.begin(), findings.end(),
                     [&](const std::string& finding) { return finding.find(words) != std::string::npos; });
}

std::string joined(const std::vector<std::string>& findings) {
  std::string text;
  for (const std::string& finding : findings) text += "\n  " + finding;
  return text;
}

// A row's arrow: a white glyph outlined in black on a clear picture, its outline touching the picture's
// sides. A glyph is no badge: it has no rim for words to run over.
TEST(DashboardPageCheck, AnOutlinedArrowIsNoBadge) {
  const ns::Ref<ui::Image> arrow = ui_test::paintedImage(10, 14, [](int x, int y) {
    const int reach = 1 + (y < 7 ? y - 3 : 10 - y) * 2;  // the arrow's width on this row
    if (y < 3 || y > 10 || x < 1 || x > reach) return Rgba{0, 0, 0, 0};
    const bool outline = x == 1 || x == reach || y == 3 || y == 10;
    return outline ? Rgba{0, 0, 0, 220} : Rgba{250, 250, 250, 255};
  });
  const std::vector<std::string> found = findingsFor(pictureView(arrow, {100, 100}));
  EXPECT_FALSE(anySays(found, "run over its edge")) << joined(found);
}

TEST(DashboardPageCheck, FindsEachCosmeticFaultAndNothingWithoutIt) {
  const auto group = [](std::vector<ns::Ref<ui::View>> views) {
    auto holder = ns::make<ui::View>(ui::Rect::make(0, 0, 320, 480));
    for (ns::Ref<ui::View>& view : views) holder->addSubview(std::move(view));
    return holder;
  };
  const Case cases[] = {
      {"a word wider than its badge", "run over its edge",
       [] {
         return pictureView(badgePicture(2, 37), {100, 100});
       },
       [] {
         return pictureView(badgePicture(9, 30), {100, 100});
       }},
      {"a word past a bordered badge's rim (its border is no word)", "run over its edge",
       [] {
         return pictureView(badgePicture(0, 39, true), {100, 100});
       },
       [] {
         return pictureView(badgePicture(9, 30, true), {100, 100});
       }},
      {"a badge over a label", "covers \"GAME\"",
       [&] {
         return group(
             {label("GAME", ui::Rect::make(20, 100, 60, 20)), badge(ui::Rect::make(50, 95, 29, 29))});
       },
       [&] {
         return group(
             {label("GAME", ui::Rect::make(20, 100, 60, 20)), badge(ui::Rect::make(90, 95, 29, 29))});
       }},
      {"a badge over a picture's words", "covers the words of the picture",
       [&] {
         return group(
             {pictureView(badgePicture(9, 30), {100, 100}), badge(ui::Rect::make(118, 100, 29, 29))});
       },
       [&] {
         return group({pictureView(badgePicture(9, 30), {100, 100}), badge(ui::Rect::make(132, 90, 29, 29))});
       }},
      {"a control cut at the page's edge", "is cut at the side of", [] { return scrollingControl(300); },
       [] { return scrollingControl(280); }},
      {"a segment of the dashboard's strip cut at the page's edge", "is cut at the side of",
       [] { return scrollingSegments(300); }, [] { return scrollingSegments(280); }},
      {"a button drawn in pieces", "is drawn in pieces", [] { return stretchedButton(9); },
       [] { return stretchedButton(20); }},
      {"an ellipsis where the label could wrap", "has room to wrap", [] { return row(44); },
       [] { return row(22); }},
      {"a row's count cut at the side", "is cut at the side of", [] { return rowCount(308); },
       [] { return rowCount(290); }},
      {"a text in scrolling content cut at a side", "is cut at the side of",
       [] { return scrollingContent(label("This week", ui::Rect::make(230, 10, 90, 20))); },
       [] { return scrollingContent(label("This week", ui::Rect::make(200, 10, 90, 20))); }},
      {"a lone letter for a row's icon", "is a lone letter",
       [] { return rowIcon("ZuraDuzavLogoNotificationIcon.png"); }, [] { return rowIcon("ZDIconChat.png"); }},
      {"an ellipsis where a smaller font would fit", "a smaller font would fit",
       [] { return rowTitle("Maker news ok"); },
       [] { return rowTitle("Show when I'm online to my friends and to everyone else"); }},
      {"a segment's name on its rounded end", "onto the rounded end of its segment",
       [] { return segmentNames(0); }, [] { return segmentNames(12); }},
      {"a row's count on the border its panel draws", "is cut by its row's panel",
       [] { return panelRowCount(319); }, [] { return panelRowCount(305); }},
      {"a count laid on the row itself, on its panel's border", "is cut by its row's panel",
       [] { return panelRowCount(319, true); }, [] { return panelRowCount(305, true); }},
      {"a caption under a picture's frame", "covers \"Sender\"", [] { return captionUnderFrame(148); },
       [] { return captionUnderFrame(157); }},
      {"a bubble whose label is empty", "holds no text", [] { return bubble(""); }, [] { return bubble("Beat this!"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    const std::vector<std::string> found = findingsFor(c.withFault());
    EXPECT_TRUE(anySays(found, c.says)) << "findings:" << joined(found);
    const std::vector<std::string> clean = findingsFor(c.without());
    EXPECT_FALSE(anySays(clean, c.says)) << "findings:" << joined(clean);
  }
}

}  // namespace
