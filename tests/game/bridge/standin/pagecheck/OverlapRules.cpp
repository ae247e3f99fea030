// One function per kind of overlap: texts, controls, badges, hanging pictures.
#include "tests/game/bridge/standin/pagecheck/OverlapRules.h"

#include <algorithm>
#include <cstddef>

#include "social/dashboard/controls/ZDBadgeView.h"
#include "social/dashboard/tabs/ZDTabBar.h"

namespace page_check {
namespace {

// How near a text may come to a control beside it.
constexpr double kTextGap = 2;

// Lines of text may touch but not overlap; beside a control a text keeps a gap, unless it is drawn
// on the control, inside it.
void checkTextSpacing(const ShownPage& page, std::vector<std::string>& findings) {
  const std::vector<Text>& texts = page.texts();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const Text& text = texts[i];
    if (!page.counts(*text.shown) || enclosing<ZDBadgeView>(text.shown->view) != nullptr) continue;
    const ui::Rect drawn = text.drawn.intersection(text.shown->visible);
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      const Text& other = texts[j];
      if (!page.counts(*other.shown) || enclosing<ZDBadgeView>(other.shown->view) != nullptr ||
          related(text.shown->view, other.shown->view))
        continue;
      if (meets(drawn, other.drawn.intersection(other.shown->visible)))
        findings.push_back("\"" + text.text + "\" runs into \"" + other.text + "\"");
    }
    const ui::Rect reach = drawn.insetBy(-kTextGap, 0);
    for (const Shown& item : page.views()) {
      if (!isTouchableControl(item) || !page.counts(item) || related(item.view, text.shown->view)) continue;
      if (meets(reach, item.visible) && !within(drawn, item.visible))
        findings.push_back("\"" + text.text + "\" runs into " + describe(*item.view));
    }
  }
}

// The items of one tab strip are one control: overlapping strips share their edges by design.
bool sameTabStrip(const ui::View* a, const ui::View* b) {
  const ZDTabBar* bar = enclosing<ZDTabBar>(a);
  return bar != nullptr && bar == enclosing<ZDTabBar>(b);
}

std::vector<const Shown*> touchableControls(const ShownPage& page) {
  std::vector<const Shown*> touchable;
  for (const Shown& item : page.views()) {
    if (isTouchableControl(item) && page.counts(item)) touchable.push_back(&item);
  }
  return touchable;
}

void checkControls(const ShownPage& page, std::vector<std::string>& findings) {
  const std::vector<const Shown*> touchable = touchableControls(page);
  for (std::size_t i = 0; i < touchable.size(); ++i) {
    for (std::size_t j = i + 1; j < touchable.size(); ++j) {
      const Shown& a = *touchable[i];
      const Shown& b = *touchable[j];
      if (!related(a.view, b.view) && !sameTabStrip(a.view, b.view) && meets(a.visible, b.visible))
        findings.push_back(describe(*a.view) + " overlaps " + describe(*b.view));
    }
  }
}

// A count badge covers no control but the one it counts (the view it lies on), no text and no
// picture's words but its own.
void checkBadges(const ShownPage& page, std::vector<std::string>& findings) {
  const std::vector<const Shown*> touchable = touchableControls(page);
  for (const Shown& badge : page.views()) {
    if (dynamic_cast<ZDBadgeView*>(badge.view) == nullptr || badge.visible.isEmpty()) continue;
    const std::string name = "the badge " + describe(*badge.view);
    const ui::View* owner = badge.view->superview();
    for (const Shown* control : touchable) {
      if (!isAncestor(owner, control->view) && !related(control->view, badge.view) &&
          meets(badge.visible, control->visible))
        findings.push_back(name + " covers " + describe(*control->view));
    }
    if (!page.counts(badge)) continue;
    for (const Text& text : page.texts()) {
      if (related(badge.view, text.shown->view) || !page.counts(*text.shown)) continue;
      if (meets(badge.visible, text.drawn.intersection(text.shown->visible)))
        findings.push_back(name + " covers \"" + text.text + "\"");
    }
    for (const ShownPicture& picture : page.pictures()) {
      if (related(badge.view, picture.shown->view) || !page.counts(*picture.shown)) continue;
      const Ink& words = page.ink(picture);
      const bool hidden = std::any_of(words.outline.begin(), words.outline.end(), [&](const auto& pixel) {
        const ui::Point point = picture.onScreen(pixel.first, pixel.second);
        return badge.visible.contains(point) && picture.shown->visible.contains(point);
      });
      if (hidden) findings.push_back(name + " covers the words of the picture " + picture.image->name());
    }
  }
}

// Whether something drawn after the picture and before the text hides the picture at `point`: a
// view with a background of its own, or a picture solid there (a section header over a row's
// picture frame).
bool coveredBetween(const ShownPage& page, const ShownPicture& picture, const Text& text, ui::Point point) {
  for (const Shown* at = picture.shown + 1; at < text.shown; ++at) {
    if (isAncestor(at->view, picture.shown->view) || !at->visible.contains(point)) continue;
    if (at->view->backgroundColour().alpha * at->alpha >= 0.99) return true;
    const ShownPicture* over = page.pictureDrawnBy(*at);
    if (over != nullptr && over->drawn.contains(point)) {
      const ui::Size size = over->image->size();
      const auto x = static_cast<int>((point.x - over->drawn.minX()) * size.width / over->drawn.size.width);
      const auto y = static_cast<int>((point.y - over->drawn.minY()) * size.height / over->drawn.size.height);
      if (pixelAt(*over->image, x, y)[3] >= 250) return true;
    }
  }
  return false;
}

// A picture that hangs past its view's bounds (a picture's drawn frame) hides no text beside it (in
// its row, or outside rows as it is) under its solid pixels, nor, drawn behind the text, runs
// through its letters (a view drawn over the picture with a background of its own hides it).
void checkHangingPictures(const ShownPage& page, std::vector<std::string>& findings) {
  constexpr int kHiddenPixels = 4;
  for (const ShownPicture& picture : page.pictures()) {
    const ui::View* owner = picture.shown->view->superview();
    if (owner == nullptr || !page.counts(*picture.shown) || within(picture.drawn, screenRectOf(*owner))) continue;
    const ui::Image& image = *picture.image;
    const int width = static_cast<int>(image.size().width);
    const int height = static_cast<int>(image.size().height);
    for (const Text& text : page.texts()) {
      const ui::Rect seen = text.drawn.intersection(text.shown->visible).intersection(picture.shown->visible);
      if (related(picture.shown->view, text.shown->view) || text.shown->row != picture.shown->row ||
          !page.counts(*text.shown) || !meets(seen, picture.drawn))
        continue;
      int hidden = 0;
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const ui::Point point = picture.onScreen(x, y);
          hidden += pixelAt(image, x, y)[3] >= 128 && seen.contains(point) &&
                            !coveredBetween(page, picture, text, point)
                        ? 1
                        : 0;
        }
      }
      if (hidden > kHiddenPixels)
        findings.push_back("the picture " + image.name() + " hanging past " + describe(*owner) + " covers \"" +
                           text.text + "\"");
    }
  }
}

}  // namespace

void checkOverlaps(const ShownPage& page, std::vector<std::string>& findings) {
  checkTextSpacing(page, findings);
  checkControls(page, findings);
  checkBadges(page, findings);
  checkHangingPictures(page, findings);
}

}  // namespace page_check
