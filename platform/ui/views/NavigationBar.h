// ui::NavigationBar: the bar across the top of a navigation stack (the platform's navigation bar):
// the top item's title (or title view) in the middle, its left item, or a back button captioned
// after the item below it (its back item's title, else its title, else "Back") unless the top
// item hides it, and its right item. Style 0 draws blue-grey, 1 black; a tint colour replaces the
// style's colour. Taps on an item's button send the item's action; the back button runs the bar's
// back handler. Main thread only.
#pragma once

#include <functional>
#include <optional>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/NavigationItem.h"
#include "platform/ui/views/View.h"

namespace ui {

enum class BarStyle : int { Default = 0, Black = 1 };

class NavigationBar : public View {
 public:
  static constexpr double kHeight = 44.0;

  explicit NavigationBar(Rect frame = {});

  BarStyle barStyle() const { return style_; }
  void setBarStyle(BarStyle style);
  const std::optional<Colour>& tintColour() const { return tint_; }
  void setTintColour(std::optional<Colour> colour);

  NavigationItem* topItem() const { return top_.get(); }
  NavigationItem* backItem() const { return back_.get(); }
  // Shows the items (the top one and the one below it, either may be null).
  void setItems(ns::Ref<NavigationItem> top, ns::Ref<NavigationItem> back);
  void setBackHandler(std::function<void()> handler) { backHandler_ = std::move(handler); }

  // The back button while one shows; null otherwise.
  Button* backButton() const { return backButton_.get(); }

  void layoutSubviews() override;
  void drawRect(Context& context, const Rect& rect) override;

 protected:
  ~NavigationBar() override;

 private:
  // Rebuilds the views of the items shown.
  void rebuild();
  ns::Ref<View> viewForItem(BarButtonItem& item);
  void clearItemViews();

  BarStyle style_ = BarStyle::Default;
  std::optional<Colour> tint_;
  ns::Ref<NavigationItem> top_;
  ns::Ref<NavigationItem> back_;
  ns::Ref<View> leftView_;
  ns::Ref<View> rightView_;
  ns::Ref<View> titleView_;
  ns::Ref<Button> backButton_;
  std::function<void()> backHandler_;
};

}  // namespace ui
