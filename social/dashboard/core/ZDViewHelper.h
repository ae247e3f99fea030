// ZDViewHelper: searches over view trees that pages and forms share. Free operations; main thread.
#pragma once

#include "platform/ui/controls/TextField.h"
#include "platform/ui/text/TextInput.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/ScrollView.h"
#include "platform/ui/views/View.h"

namespace ZDViewHelper {

// Walks tags 1, 2, 3, ... of the root until one is missing: each text field gets "next"; the last
// of them gets the type, unless a view that is no text field came after it.
void setReturnKeyForAllTextFields(ui::ReturnKeyType type, ui::View& root);

// The view itself or its nearest ancestor of kind T; null when none.
template <typename T>
T* findSuperviewByClass(ui::View* view) {
  for (; view != nullptr; view = view->superview()) {
    if (auto* found = dynamic_cast<T*>(view)) return found;
  }
  return nullptr;
}

// Depth first, the view itself first; null when none.
ui::View* findViewByTag(ui::View* view, int tag);

// Every text field and text view below the root (not the root itself) without a delegate gets one.
void setAsDelegateForAllTextFields(ui::TextFieldDelegate* fieldDelegate, ui::TextViewDelegate* textViewDelegate,
                                   ui::View& root);

// The view itself when it scrolls, else the first scroll view depth first; null when none.
ui::ScrollView* findFirstScrollView(ui::View* view);

// Makes the first responder in the tree resign; whether one did.
bool resignFirstResponder(ui::View* view);

// The largest right and bottom edges over the view's direct subviews; (0, 0) for none.
ui::Size sizeThatFitsTight(const ui::View* view);

}  // namespace ZDViewHelper
