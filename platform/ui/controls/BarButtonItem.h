// ui::BarButtonItem: a button of a navigation bar (the platform's bar button item): a title, an
// image, a view of the owner's, or one of the system items (done, cancel, edit, add, compose,
// refresh), in a style (plain, bordered, done), enabled or not, and the action a tap sends.
//
// The action has a target that is not retained (nothing is sent once it is gone), or none: the
// action of a class (the platform's class-level target), which always runs. The bar that shows the
// item draws it and reports its taps here. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ns/objects/Weak.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/views/View.h"

namespace ui {

enum class BarButtonItemStyle : int { Plain = 0, Bordered = 1, Done = 2 };
// The system items the pages use (the platform's numbers).
enum class BarButtonSystemItem : int { Done = 0, Cancel = 1, Edit = 2, Add = 4, Compose = 7, Refresh = 13 };

class BarButtonItem : public ns::Object {
 public:
  using Action = std::function<void(BarButtonItem& sender)>;

  BarButtonItem(std::string title, BarButtonItemStyle style);
  BarButtonItem(ns::Ref<Image> image, BarButtonItemStyle style);
  explicit BarButtonItem(BarButtonSystemItem item);
  // An item shown by the view (its own touches; no action is sent by the bar).
  explicit BarButtonItem(ns::Ref<View> customView);

  const std::optional<std::string>& title() const { return title_; }
  void setTitle(std::optional<std::string> title);
  const ns::Ref<Image>& image() const { return image_; }
  BarButtonItemStyle style() const { return style_; }
  void setStyle(BarButtonItemStyle style);
  std::optional<BarButtonSystemItem> systemItem() const { return systemItem_; }
  View* customView() const { return customView_.get(); }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

  // What the bar writes on the item: the title, or the system item's caption.
  std::string caption() const;

  // Sets the action; the target (null for a class-level action) is not retained.
  void setAction(Action action, ns::Object* target = nullptr);
  // The target, while it lives; null for a class-level action or when gone.
  ns::Ref<ns::Object> target() const { return target_.lock(); }
  const Action& action() const { return action_; }
  // A tap: runs the action unless the item is disabled or its target is gone; false when nothing ran.
  bool sendAction();

  // The bar's view of the item, while one shows it; null otherwise (for anchoring popovers).
  View* view() const { return view_.lock().get(); }
  void setView(View* view) { view_ = view; }
  // Called whenever what the bar draws for the item changes (the bar sets it).
  void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

 protected:
  ~BarButtonItem() override = default;

 private:
  void changed();

  std::optional<std::string> title_;
  ns::Ref<Image> image_;
  BarButtonItemStyle style_ = BarButtonItemStyle::Plain;
  std::optional<BarButtonSystemItem> systemItem_;
  ns::Ref<View> customView_;
  bool enabled_ = true;
  int tag_ = 0;
  Action action_;
  ns::Weak<ns::Object> target_;
  bool hasTarget_ = false;
  ns::Weak<View> view_;
  std::function<void()> changed_;
};

}  // namespace ui
