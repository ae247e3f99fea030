// ui::NavigationItem: what a navigation bar shows for one controller (the platform's navigation
// item): a title (the controller's own title unless set here), a title view in its place, left and
// right bar button items, the item the next page's back button shows, and whether the back button is
// hidden. Each controller has one (ViewController::navigationItem). The bar showing the item hears of
// every change. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ns/objects/Weak.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/views/View.h"

namespace ui {

class ViewController;

class NavigationItem : public ns::Object {
 public:
  explicit NavigationItem(ViewController& controller);

  // The item's own title, else its controller's.
  std::string title() const;
  void setTitle(std::optional<std::string> title);
  View* titleView() const { return titleView_.get(); }
  void setTitleView(ns::Ref<View> view);
  BarButtonItem* leftBarButtonItem() const { return left_.get(); }
  void setLeftBarButtonItem(ns::Ref<BarButtonItem> item, bool animated = false);
  BarButtonItem* rightBarButtonItem() const { return right_.get(); }
  void setRightBarButtonItem(ns::Ref<BarButtonItem> item, bool animated = false);
  // The item the back button shows while this controller's page is below the top one.
  BarButtonItem* backBarButtonItem() const { return back_.get(); }
  void setBackBarButtonItem(ns::Ref<BarButtonItem> item);
  bool hidesBackButton() const { return hidesBackButton_; }
  void setHidesBackButton(bool hides, bool animated = false);

  // The controller's title changed (ViewController calls it).
  void titleChanged() { changed(); }
  // Called whenever what the bar shows changes (the bar sets it).
  void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

 protected:
  ~NavigationItem() override = default;

 private:
  void changed();

  ns::Weak<ViewController> controller_;
  std::optional<std::string> title_;
  ns::Ref<View> titleView_;
  ns::Ref<BarButtonItem> left_;
  ns::Ref<BarButtonItem> right_;
  ns::Ref<BarButtonItem> back_;
  bool hidesBackButton_ = false;
  std::function<void()> changed_;
};

}  // namespace ui
