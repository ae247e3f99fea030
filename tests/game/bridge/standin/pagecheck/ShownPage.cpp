// The page gathered in one pass over the views that show.
#include "tests/game/bridge/standin/pagecheck/ShownPage.h"

#include <algorithm>

#include "platform/ui/alerts/AlertOverlay.h"

namespace page_check {

// The views are complete before the body runs and must not be added to afterwards: texts and
// pictures hold pointers to the elements of `views_`, which a reallocation would leave dangling.
ShownPage::ShownPage(ui::View& window, const Picture& picture, const std::set<std::string>& parked)
    : views_(shownViews(window, ui::Rect::make(0, 0, picture.width, picture.height), parked)), picture_(picture) {
  for (const Shown& item : views_) {
    if (item.visible.isEmpty()) continue;
    if (std::optional<Text> text = textOf(item)) texts_.push_back(*text);
    if (std::optional<ShownPicture> drawn = pictureOf(item)) {
      // Ink is worked out once per image, so ten rows sharing one arrow cost one reading.
      if (!inks_.contains(drawn->image.get())) inks_.emplace(drawn->image.get(), inkOf(*drawn->image));
      pictures_.push_back(*drawn);
    }
    if (dynamic_cast<ui::AlertOverlay*>(item.view) != nullptr) alertUp_ = true;
  }
}

// A picture from another page may have no entry here, and `at` then throws.
const Ink& ShownPage::ink(const ShownPicture& picture) const { return inks_.at(picture.image.get()); }

const ShownPicture* ShownPage::pictureDrawnBy(const Shown& item) const {
  // The match is by address, so `item` must be an element of this page's views(); a copy finds
  // nothing.
  const auto found = std::find_if(pictures_.begin(), pictures_.end(),
                                  [&](const ShownPicture& picture) { return picture.shown == &item; });
  return found != pictures_.end() ? &*found : nullptr;
}

}  // namespace page_check
