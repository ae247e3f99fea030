// ui::Button: a tappable view whose title, title colours and background image are set per control
// state (the platform's button). A state without a value of its own shows the normal state's. The
// title sits in a label of the button's own (titleLabel), whose shadow offset older systems set on
// the button itself (titleShadowOffset). State only, nothing is drawn yet: the player's touch comes
// from a test or script through sendTouchUpInside, which runs the action when the button is enabled,
// visible and takes touches.
//
// The per-state setters are virtual so that tests can watch the order in which helpers call them.
// Main thread only.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "ns/Ref.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/View.h"

namespace ui {

// Control states, by the platform's numbers.
enum class ControlState : int { Normal = 0, Highlighted = 1, Disabled = 2, Selected = 4 };

class Button : public View {
 public:
  explicit Button(Rect frame = {});
  // A button titled `title` in the normal state.
  explicit Button(std::string title, Rect frame = {});

  virtual void setTitle(std::optional<std::string> title, ControlState state);
  virtual void setTitleColour(Colour colour, ControlState state);
  virtual void setTitleShadowColour(Colour colour, ControlState state);
  virtual void setBackgroundImage(ns::Ref<Image> image, ControlState state);

  // The value shown in a state: its own, else the normal state's.
  std::optional<std::string> titleForState(ControlState state) const;
  std::optional<Colour> titleColourForState(ControlState state) const;
  std::optional<Colour> titleShadowColourForState(ControlState state) const;
  ns::Ref<Image> backgroundImageForState(ControlState state) const;

  Label& titleLabel() { return *titleLabel_; }
  // The title shadow's offset as older systems keep it, on the button.
  Size titleShadowOffset() const { return titleShadowOffset_; }
  void setTitleShadowOffset(Size offset) { titleShadowOffset_ = offset; }

  // The normal state's title, "" without one.
  std::string title() const { return titleForState(ControlState::Normal).value_or(""); }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  // Sizes the button to its title: about 8 points a character plus 20 of padding, 37 high.
  void sizeToFit();
  // The action of a touch lifted inside the button (replaces any earlier one).
  void setTouchUpInsideAction(std::function<void()> action) { action_ = std::move(action); }
  // The player's touch; false when the button ignores it.
  bool sendTouchUpInside();

 protected:
  ~Button() override = default;

 private:
  template <typename Value>
  static std::optional<Value> forState(const std::map<ControlState, Value>& values, ControlState state);

  std::map<ControlState, std::string> titles_;
  std::map<ControlState, Colour> titleColours_;
  std::map<ControlState, Colour> titleShadowColours_;
  std::map<ControlState, ns::Ref<Image>> backgroundImages_;
  ns::Ref<Label> titleLabel_;
  Size titleShadowOffset_;
  bool enabled_ = true;
  std::function<void()> action_;
};

}  // namespace ui
