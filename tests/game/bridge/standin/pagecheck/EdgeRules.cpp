// One function per kind of edge: the screen's and the clipping views', the bars', a segment's ends,
// a row's panel.
#include "tests/game/bridge/standin/pagecheck/EdgeRules.h"

#include <cmath>
#include <optional>
#include <utility>

#include "platform/ui/controls/Control.h"
#include "platform/ui/views/ScrollView.h"
#include "social/dashboard/banners/ZDTickerView.h"
#include "social/dashboard/controls/ZDBadgeView.h"
#include "social/dashboard/tables/ZDTableCellBackgroundView.h"
#include "social/dashboard/tabs/ZDSegmentedView.h"
#include "social/dashboard/tabs/ZDTabBar.h"
#include "social/dashboard/tabs/ZDTabBarController.h"
#include "tests/game/bridge/standin/pagecheck/DrawnEdges.h"

namespace page_check {
namespace {

// Whether the view draws anything of its own.
bool draws(const Shown& item) {
  const ui::Colour background = item.view->backgroundColour();
  return textOf(item) || hasPicture(*item.view) || dynamic_cast<const ui::Control*>(item.view) != nullptr ||
         background.alpha > 0.01 || background.space == ui::Colour::Space::Pattern ||
         dynamic_cast<ui::ScrollView*>(item.view) != nullptr;
}

// What of a view in scrolling content must show across: a touchable control whole, a text where
// its line is drawn, an icon (a picture at its own size) where it is drawn: a row's count and star
// among them.
std::optional<ui::Rect> drawnAcross(const Shown& item) {
  if (isTouchableControl(item)) return item.screen;
  if (const std::optional<Text> text = textOf(item)) return text->drawn;
  const std::optional<ShownPicture> picture = pictureOf(item);
  if (!picture) return std::nullopt;
  const ui::Size own = picture->image->size();
  const ui::Size drawn = picture->drawn.size;
  if (std::abs(drawn.width - own.width) > 0.5 || std::abs(drawn.height - own.height) > 0.5) return std::nullopt;
  return picture->drawn;
}

// Content wider than the scroll view can be scrolled to; otherwise what reaches past a side is lost.
bool scrollsSideways(const ui::View& clipper) {
  const auto* scroll = dynamic_cast<const ui::ScrollView*>(&clipper);
  return scroll != nullptr && scroll->contentSize().width > scroll->bounds().size.width + 0.5;
}

// A view of a tab's page: inside the tabs' container, but not the tab bar's own.
bool isOnPage(const Shown& item) {
  for (const ui::View* at = item.view; at != nullptr; at = at->superview()) {
    if (dynamic_cast<const ZDTabBarContainer*>(at->superview()) != nullptr)
      return dynamic_cast<const ZDTabBar*>(at) == nullptr;
  }
  return false;
}

// The bars a tab's page lies beside: the tabs' own bar and the ticker.
std::vector<const Shown*> barsOf(const ShownPage& page) {
  std::vector<const Shown*> bars;
  for (const Shown& item : page.views()) {
    const bool tabs = dynamic_cast<ZDTabBar*>(item.view) != nullptr &&
                      dynamic_cast<ZDTabBarContainer*>(item.view->superview()) != nullptr;
    if (tabs || dynamic_cast<ZDTickerView*>(item.view) != nullptr) bars.push_back(&item);
  }
  return bars;
}

void checkPlacement(const ShownPage& page, std::vector<std::string>& findings) {
  const ui::Rect screen = ui::Rect::make(0, 0, page.picture().width, page.picture().height);
  const std::vector<const Shown*> bars = barsOf(page);
  for (const Shown& item : page.views()) {
    if (item.parked || item.visible.isEmpty() || !draws(item) || !page.counts(item)) continue;
    const std::string name = describe(*item.view);
    const ui::Rect clip = item.clipper != nullptr ? screenRectOf(*item.clipper) : screen;
    if (!within(item.screen, screen)) {
      findings.push_back(name + " reaches past the screen");
    } else if (item.clipper != nullptr && !item.scrolling && !within(item.screen, item.visible)) {
      findings.push_back(name + " is cut by " + describe(*item.clipper));
    } else if (item.scrolling && !scrollsSideways(*item.clipper)) {
      const std::optional<ui::Rect> drawn = drawnAcross(item);
      if (drawn && (drawn->minX() < clip.minX() - 0.5 || drawn->maxX() > clip.maxX() + 0.5))
        findings.push_back(name + " is cut at the side of " + describe(*item.clipper));
    }
    if (item.scrolling || enclosing<ZDBadgeView>(item.view) != nullptr || !isOnPage(item)) continue;
    for (const Shown* bar : bars) {
      if (meets(item.screen, bar->screen)) findings.push_back(name + " lies under " + describe(*bar->view));
    }
  }
}

// A segment's name keeps off its segment's rounded ends: inside the rim of the background its item
// draws, at every column it spans.
void checkSegmentNames(const ShownPage& page, std::vector<std::string>& findings) {
  for (const Text& text : page.texts()) {
    const ui::View* item = text.shown->view->superview();
    if (!page.counts(*text.shown) || item == nullptr ||
        dynamic_cast<const ZDSegmentedView*>(item->superview()) == nullptr)
      continue;
    for (const ShownPicture& panel : page.pictures()) {
      if (panel.shown->view->superview() != item || panel.shown >= text.shown) continue;
      const std::optional<DrawnOutline> outline = drawnOutline(panel.image, panel.drawn.size);
      if (outline && !insideRim(*outline, text.drawn.offsetBy(-panel.drawn.minX(), -panel.drawn.minY()), true))
        findings.push_back(describe(*text.shown->view) + " runs \"" + text.text +
                           "\" onto the rounded end of its segment");
    }
  }
}

// A row's text, count or icon keeps inside the sides of the panel its background view draws (the
// panel is inset from the row).
void checkRowPanels(const ShownPage& page, std::vector<std::string>& findings) {
  std::vector<std::pair<const Shown*, ui::Rect>> contents;
  for (const Text& text : page.texts()) contents.emplace_back(text.shown, text.drawn);
  for (const Shown& item : page.views()) {
    if (textOf(item)) continue;
    if (const std::optional<ui::Rect> icon = drawnAcross(item)) contents.emplace_back(&item, *icon);
  }
  for (const Shown& item : page.views()) {
    auto* background = dynamic_cast<ZDTableCellBackgroundView*>(item.view);
    if (background == nullptr || background->image() == nullptr || background->tileImage() ||
        item.row == nullptr || item.visible.isEmpty() || !page.counts(item))
      continue;
    std::optional<DrawnOutline> outline;
    for (const auto& [content, drawn] : contents) {
      // A row's layout may lay its views on the row itself rather than in its content view.
      if (content->row != item.row || isAncestor(item.view, content->view) || !page.counts(*content)) continue;
      if (!outline) outline = drawnOutline(ns::Ref<ui::Image>(background->image()), item.screen.size);
      if (outline && !insideRim(*outline, drawn.offsetBy(-item.screen.minX(), -item.screen.minY()), false))
        findings.push_back(describe(*content->view) + " is cut by its row's panel " + background->image()->name() +
                           " in " + describe(*item.view));
    }
  }
}

}  // namespace

void checkEdges(const ShownPage& page, std::vector<std::string>& findings) {
  checkPlacement(page, findings);
  checkSegmentNames(page, findings);
  checkRowPanels(page, findings);
}

}  // namespace page_check
