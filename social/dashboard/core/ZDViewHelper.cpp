// Searches over view trees.
#include "social/dashboard/core/ZDViewHelper.h"

#include <algorithm>

namespace ZDViewHelper {

// Walks view trees for pages and forms, mostly by depth-first recursion that stops at the first
// match. Null views are accepted where a pointer is taken and end the search. The functions keep
// no state, so each call sees the tree as it is at that moment.
void setReturnKeyForAllTextFields(ui::ReturnKeyType type, ui::View& root) {
  ui::TextField* last = nullptr;
  for (int tag = 1;; ++tag) {
    ui::View* view = root.viewWithTag(tag);
    if (view == nullptr) break;
    // Overwritten for each tag, so it ends as null when the last tagged view is no text field.
    // With fields tagged 1, 2 and 4, the walk stops at the missing 3: field 1 keeps Next, field 2
    // gets the type and field 4 is not reached.
    last = dynamic_cast<ui::TextField*>(view);
    if (last != nullptr) last->setReturnKeyType(ui::ReturnKeyType::Next);
  }
  if (last != nullptr) last->setReturnKeyType(type);
}

ui::View* findViewByTag(ui::View* view, int tag) {
  if (view == nullptr) return nullptr;
  if (view->tag() == tag) return view;
  for (const ns::Ref<ui::View>& subview : view->subviews()) {
    if (ui::View* found = findViewByTag(subview.get(), tag)) return found;
  }
  return nullptr;
}

void setAsDelegateForAllTextFields(ui::TextFieldDelegate* fieldDelegate, ui::TextViewDelegate* textViewDelegate,
                                   ui::View& root) {
  for (const ns::Ref<ui::View>& subview : root.subviews()) {
    // A delegate that is already set is kept, so a field that manages its own is not taken over
    // and a second call does not replace the first one's work.
    if (auto* field = dynamic_cast<ui::TextField*>(subview.get()); field != nullptr && field->delegate() == nullptr) {
      field->setDelegate(fieldDelegate);
    } else if (auto* text = dynamic_cast<ui::TextView*>(subview.get()); text != nullptr && text->delegate() == nullptr) {
      text->setDelegate(textViewDelegate);
    }
    setAsDelegateForAllTextFields(fieldDelegate, textViewDelegate, *subview);
  }
}

ui::ScrollView* findFirstScrollView(ui::View* view) {
  if (view == nullptr) return nullptr;
  if (auto* scroll = dynamic_cast<ui::ScrollView*>(view)) return scroll;
  for (const ns::Ref<ui::View>& subview : view->subviews()) {
    if (ui::ScrollView* found = findFirstScrollView(subview.get())) return found;
  }
  return nullptr;
}

bool resignFirstResponder(ui::View* view) {
  if (view == nullptr) return false;
  if (view->isFirstResponder()) {
    view->resignFirstResponder();
    return true;
  }
  for (const ns::Ref<ui::View>& subview : view->subviews()) {
    // The search ends at the first view that was first responder.
    if (resignFirstResponder(subview.get())) return true;
  }
  return false;
}

ui::Size sizeThatFitsTight(const ui::View* view) {
  ui::Size size{0, 0};
  if (view == nullptr) return size;
  for (const ns::Ref<ui::View>& subview : view->subviews()) {
    const ui::Rect frame = subview->frame();
    // Edges are taken, not sizes: frames at x 10 with width 100 and x 50 with width 80 give 130.
    // Starting from 0 means subviews wholly above or left of the origin add nothing.
    size.width = std::max(size.width, frame.origin.x + frame.size.width);
    size.height = std::max(size.height, frame.origin.y + frame.size.height);
  }
  return size;
}

}  // namespace ZDViewHelper
