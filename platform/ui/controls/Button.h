// ui::Button: a control whose title, title colours, image and background image are set per control
// state (the platform's button). A state without a value of its own shows the normal state's. The
// title's font and shadow offset live in a label of the button's own (titleLabel; older systems set
// the shadow offset on the button itself, titleShadowOffset).
//
// Drawing: the background image stretched over the bounds (by its caps), then the image and the
// title side by side, centred in the bounds less the content insets, each moved by its own insets;
// the title is one line, cut at the tail. The title colour defaults to white.
//
// The per-state setters are virtual so that tests can watch the order in which helpers call them.
// Main thread only.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/Control.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/EdgeInsets.h"

namespace ui {

class Button : public Control {
 public:
  explicit Button(Rect frame = {});
  // A button titled `title` in the normal state.
  explicit Button(std::string title, Rect frame = {});
  // The platform's detail-disclosure button (button type 2): a blue ">" of 29 by 31 points.
  static ns::Ref<Button> detailDisclosureButton();

  virtual void setTitle(std::optional<std::string> title, ControlState state);
  virtual void setTitleColour(Colour colour, ControlState state);
  virtual void setTitleShadowColour(Colour colour, ControlState state);
  virtual void setBackgroundImage(ns::Ref<Image> image, ControlState state);
  void setImage(ns::Ref<Image> image, ControlState state);

  // The value shown in a state: its own, else the normal state's.
  std::optional<std::string> titleForState(ControlState state) const;
  std::optional<Colour> titleColourForState(ControlState state) const;
  std::optional<Colour> titleShadowColourForState(ControlState state) const;
  ns::Ref<Image> backgroundImageForState(ControlState state) const;
  ns::Ref<Image> imageForState(ControlState state) const;

  Label& titleLabel() { return *titleLabel_; }
  // The title shadow's offset as older systems keep it, on the button.
  Size titleShadowOffset() const { return titleShadowOffset_; }
  void setTitleShadowOffset(Size offset) { titleShadowOffset_ = offset; }

  EdgeInsets contentEdgeInsets() const { return contentInsets_; }
  void setContentEdgeInsets(EdgeInsets insets);
  EdgeInsets titleEdgeInsets() const { return titleInsets_; }
  void setTitleEdgeInsets(EdgeInsets insets);
  EdgeInsets imageEdgeInsets() const { return imageInsets_; }
  void setImageEdgeInsets(EdgeInsets insets);

  // The normal state's title, "" without one.
  std::string title() const { return titleForState(ControlState::Normal).value_or(""); }
  // Sizes the button to its title: the title's width plus 20 points, 37 high; the origin stays.
  void sizeToFit();
  // The action of a touch lifted inside the button (replaces any earlier one set here).
  void setTouchUpInsideAction(std::function<void()> action);
  // A touch lifted inside, sent by a test or script without a touch; false (logged) when the
  // button is disabled, hidden or takes no touches.
  bool sendTouchUpInside();

  void drawRect(Context& context, const Rect& rect) override;
  // Reaches past the bounds by the image's size, the insets and the title's shadow: a large image
  // or insets carry the content out.
  Rect drawingArea() const override;

 protected:
  ~Button() override = default;

 private:
  template <typename Value>
  static std::optional<Value> forState(const std::map<ControlState, Value>& values, ControlState state);

  std::map<ControlState, std::string> titles_;
  std::map<ControlState, Colour> titleColours_;
  std::map<ControlState, Colour> titleShadowColours_;
  std::map<ControlState, ns::Ref<Image>> backgroundImages_;
  std::map<ControlState, ns::Ref<Image>> images_;
  ns::Ref<Label> titleLabel_;
  Size titleShadowOffset_;
  EdgeInsets contentInsets_;
  EdgeInsets titleInsets_;
  EdgeInsets imageInsets_;
  int touchUpInsideAction_ = 0;
};

}  // namespace ui
