// ShownPage: what a page shows at rest, gathered once for the rules that check it: the views that
// show (ShownViews), the texts and pictures they draw, the ink of those pictures, the composed
// window, and whether an alert is up. While an alert is up only what it shows counts: the page lies
// under its shade. The texts and pictures point into the views, so a page is neither copied nor
// moved. Main thread.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/game/bridge/standin/pagecheck/BadgeInk.h"
#include "tests/game/bridge/standin/pagecheck/ShownPictures.h"
#include "tests/game/bridge/standin/pagecheck/ShownTexts.h"
#include "tests/game/bridge/standin/pagecheck/ShownViews.h"
#include "tests/game/bridge/standin/pagecheck/WindowPicture.h"

namespace page_check {

class ShownPage {
 public:
  // The window's page as `picture` shows it, which the page keeps a reference to; `parked` as
  // shownViews takes it.
  ShownPage(ui::View& window, const Picture& picture, const std::set<std::string>& parked);
  ShownPage(const ShownPage&) = delete;
  ShownPage& operator=(const ShownPage&) = delete;

  // In drawing order, as are the texts and the pictures.
  const std::vector<Shown>& views() const { return views_; }
  const std::vector<Text>& texts() const { return texts_; }
  const std::vector<ShownPicture>& pictures() const { return pictures_; }
  const Picture& picture() const { return picture_; }
  bool alertUp() const { return alertUp_; }

  // Whether the view counts: no alert is up, or it lies in the alert.
  bool counts(const Shown& item) const { return !alertUp_ || item.inAlert; }
  // The ink of one of the page's pictures.
  const Ink& ink(const ShownPicture& picture) const;
  // The picture the view draws; null when it draws none.
  const ShownPicture* pictureDrawnBy(const Shown& item) const;

 private:
  std::vector<Shown> views_;
  std::vector<Text> texts_;
  std::vector<ShownPicture> pictures_;
  // By image: the page's rows share their pictures.
  std::map<const ui::Image*, Ink> inks_;
  const Picture& picture_;
  bool alertUp_ = false;
};

}  // namespace page_check
