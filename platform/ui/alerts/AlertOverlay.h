// ui::AlertOverlay: the drawn form of an alert or an action sheet over a window. It covers the window
// (dimming it and taking every touch there), turned to the interface orientation (StatusBar) as
// the pages are; an alert is a box in the middle (title, message, buttons: two side by side, else one
// above another), a sheet rises from the bottom (title, buttons one above another; the destructive
// one red, the cancel one dark). A tap on a button reports its index to the owner's handler.
// Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/objects/Ref.h"
#include "platform/ns/objects/Weak.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/views/View.h"

namespace ui {

class Window;

class AlertOverlay : public View {
 public:
  enum class Kind { Alert, Sheet };
  using Pressed = std::function<void(int buttonIndex)>;

  struct Content {
    Kind kind = Kind::Alert;
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    int cancelIndex = -1;
    int destructiveIndex = -1;
  };

  AlertOverlay(Content content, Pressed pressed);

  // Draws the owner's panel over the window; a tap on a button is the owner's pressButton while the
  // owner lives.
  template <class Owner>
  static ns::Ref<AlertOverlay> showFor(Owner& owner, Content content, Window& window) {
    ns::Weak<Owner> weak(&owner);
    auto overlay = ns::make<AlertOverlay>(std::move(content), [weak](int index) {
      if (ns::Ref<Owner> live = weak.lock()) live->pressButton(index);
    });
    overlay->showIn(window);
    return overlay;
  }
  // The index of the first button with the title; nothing when there is none.
  static std::optional<int> indexOfButton(const std::vector<std::string>& buttons, const std::string& title);

  // Covers the window, on top of everything in it.
  void showIn(Window& window);
  // Leaves the window; no button reports afterwards.
  void close();
  // The drawn button of the index; null when out of range.
  Button* buttonAtIndex(int index) const;

  void layoutSubviews() override;

 protected:
  ~AlertOverlay() override = default;

 private:
  void rebuildText();

  Content content_;
  Pressed pressed_;
  ns::Ref<View> stage_;
  ns::Ref<View> panel_;
  std::vector<ns::Ref<Button>> buttons_;
};

}  // namespace ui
