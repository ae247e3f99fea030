// The cases' building blocks, painted pixel by pixel where a picture's shape is the point.
#include "tests/game/bridge/standin/pagecheck/PageCheckCases.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/drawing/Compositor.h"
#include "platform/ui/tables/TableViewCell.h"
#include "platform/ui/views/ScrollView.h"
#include "platform/ui/views/Window.h"
#include "tests/game/bridge/standin/pagecheck/DashboardPageCheck.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace page_check_cases {

// The corners are rounded by distance from an inner square spanning columns and rows 6 to 33:
// pixel (0, 0) has dx 6 and dy 6, and 72 is over 36, so it is clear, while (0, 20) gives exactly
// 36 and is painted.
ns::Ref<ui::Image> badgePicture(int left, int right, bool bordered) {
  return ui_test::paintedImage(40, 40, [left, right, bordered](int x, int y) {
    const int dx = std::max({6 - x, x - 33, 0});
    const int dy = std::max({6 - y, y - 33, 0});
    if (dx * dx + dy * dy > 36) return Rgba{0, 0, 0, 0};
    // The mark is tested before the rim, so a mark spanning columns 0 to 39 replaces the border on
    // rows 15 to 25 instead of vanishing beneath it.
    if (y >= 15 && y <= 25 && x >= left && x <= right) {
      const bool edge = y == 15 || y == 25 || x == left || x == right;
      return edge ? Rgba{0, 0, 0, 230} : Rgba{255, 255, 255, 255};
    }
    const bool rim = std::min({x, y, 39 - x, 39 - y}) < 2;
    return bordered && rim ? Rgba{20, 50, 20, 255} : Rgba{150, 110, 40, 230};
  });
}

ns::Ref<ui::Image> panelPicture(int width, int height) {
  return ui_test::paintedImage(width, height, [width, height](int x, int y) {
    // The last column is width - 1, so width - 13 lies 12 columns in from it, mirroring the left
    // end. For width 30, columns 12 to 17 give dx 0; near a corner (3, 3) gives 162 and is clear,
    // (4, 4) gives 128 and is painted.
    const int dx = std::max({12 - x, x - (width - 13), 0});
    const int dy = std::max({12 - y, y - (height - 13), 0});
    return dx * dx + dy * dy > 144 ? Rgba{0, 0, 0, 0} : Rgba{230, 230, 232, 255};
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

ns::Ref<ui::Label> darkLabel(const std::string& text, ui::Rect frame) {
  auto made = label(text, frame);
  made->setTextColour(ui::Colour::grey(0.3, 1));
  return made;
}

ns::Ref<ui::View> scrollingContent(ns::Ref<ui::View> view) {
  auto scroll = ns::make<ui::ScrollView>(ui::Rect::make(0, 60, 300, 300));
  scroll->setBackgroundColour(ui::Colour(0.1, 0.2, 0.3, 1));
  // The content is as wide as the scroll view and twice as high, which leaves vertical travel
  // only.
  scroll->setContentSize(ui::Size{300, 600});
  scroll->addSubview(std::move(view));
  return scroll;
}

ns::Ref<ui::View> rowHolding(ns::Ref<ui::View> view, double height) {
  auto cell = ns::make<ui::TableViewCell>();
  // The row starts 40 points down the content and the scroll view 60 points down its window, so an
  // unscrolled row has its top at 100 in the window.
  cell->setFrame(ui::Rect::make(0, 40, 300, height));
  cell->setBackgroundColour(ui::Colour(0.1, 0.2, 0.3, 1));
  cell->contentView().addSubview(std::move(view));
  return scrollingContent(cell);
}

std::vector<std::string> findingsFor(const ns::Ref<ui::View>& content) {
  auto window = ns::make<ui::Window>(ui::Rect::make(0, 0, 320, 480));
  // The opaque background fills what the content leaves bare, so those pixels do not read as holes
  // in a table.
  window->setBackgroundColour(ui::Colour(0.1, 0.2, 0.3, 1));
  window->addSubview(content);
  // At scale 1 a pixel is a point, so the rules can use view rectangles as pixel positions. The
  // window is composed before the check, which needs the finished pixels.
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

// Each case builds two separate windows. Only findings containing `says` are barred from the
// second, so a small window may break other rules without failing the case. EXPECT, unlike ASSERT,
// lets the remaining cases run after a failure.
void expectEachFoundOnlyWithItsFault(std::span<const Case> cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    const std::vector<std::string> found = findingsFor(c.withFault());
    EXPECT_TRUE(anySays(found, c.says)) << "findings:" << joined(found);
    const std::vector<std::string> clean = findingsFor(c.without());
    EXPECT_FALSE(anySays(clean, c.says)) << "findings:" << joined(clean);
  }
}

}  // namespace page_check_cases
