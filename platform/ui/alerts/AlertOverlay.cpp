// Drawing alerts and action sheets over a window.
#include "platform/ui/alerts/AlertOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/drawing/Shapes.h"
#include "platform/ui/system/StatusBar.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Window.h"

namespace ui {
namespace {

// Sizes in the interface's points. A full-width alert leaves 284 - 2 * 12 = 260 for its text and
// buttons.
constexpr double kAlertWidth = 284;
constexpr double kMargin = 12;
constexpr double kButtonHeight = 43;
constexpr double kGap = 8;

// The alert's rounded, framed box.
class AlertBox final : public View {
 public:
  void drawRect(Context& context, const Rect& rect) override {
    drawRoundedPanel(context, rect.insetBy(1, 1), 10, Colour{0.06, 0.14, 0.33, 0.92}, Colour::white());
  }

 private:
  ~AlertBox() override = default;
};

// A button of the overlay: a rounded panel in the button's role colour.
class PanelButton final : public Button {
 public:
  PanelButton(std::string title, Colour fill) : Button(std::move(title)), fill_(std::move(fill)) {
    titleLabel().setFont(Font::boldSystemFont(18));
    // The rounded panel drawn below is the button's only background; a filled one would show as
    // square corners around it.
    setBackgroundColour(Colour::clear());
  }
  void drawRect(Context& context, const Rect& rect) override {
    drawRoundedPanel(context, rect.insetBy(1, 1), 8, isHighlighted() ? fill_.withAlpha(0.6) : fill_,
                     Colour{1, 1, 1, 0.6});
    // The base class draws after the panel, so that its drawing lies on top of the fill.
    Button::drawRect(context, rect);
  }

 private:
  ~PanelButton() override = default;
  Colour fill_;
};

ns::Ref<Label> textLabel(const std::string& text, Font font, Colour colour) {
  auto label = ns::make<Label>();
  label->setText(text);
  label->setFont(font);
  label->setTextColour(colour);
  label->setBackgroundColour(Colour::clear());
  label->setTextAlignment(TextAlignment::Center);
  // Zero lines means no limit, so together with word wrap a long text grows downwards and
  // layoutSubviews can measure its height.
  label->setNumberOfLines(0);
  label->setLineBreakMode(LineBreakMode::WordWrap);
  return label;
}

// The turn of the interface for an orientation, as the dashboard's root view is turned.
AffineTransform turnFor(int orientation) {
  // 2 is a half turn, 3 and 4 are quarter turns in opposite directions, and any other value leaves
  // the interface upright.
  switch (orientation) {
    case 2:
      return AffineTransform{-1, 0, 0, -1, 0, 0};
    case 3:
      return AffineTransform{0, 1, -1, 0, 0, 0};
    case 4:
      return AffineTransform{0, -1, 1, 0, 0, 0};
    default:
      return AffineTransform::identity();
  }
}

}  // namespace

AlertOverlay::AlertOverlay(Content content, Pressed pressed)
    : content_(std::move(content)), pressed_(std::move(pressed)), stage_(ns::make<View>()) {
  // The views nest as overlay, stage, panel, buttons. The overlay dims the window, the stage
  // carries the turn, and the panel holds the contents. No frames are set here, since they depend
  // on the window and orientation and are left to layoutSubviews.
  setBackgroundColour(Colour{0, 0, 0, 0.4});
  stage_->setBackgroundColour(Colour::clear());
  addSubview(stage_);
  if (content_.kind == Kind::Alert) {
    panel_ = ns::make<AlertBox>();
    panel_->setBackgroundColour(Colour::clear());
  } else {
    panel_ = ns::make<View>();
    panel_->setBackgroundColour(Colour{0.1, 0.1, 0.12, 0.9});
  }
  stage_->addSubview(panel_);
  for (std::size_t i = 0; i < content_.buttons.size(); ++i) {
    const int index = static_cast<int>(i);
    // An index of -1 matches no button, as counting starts at 0. Should both indices name the same
    // button, the destructive colour wins.
    const Colour fill = index == content_.destructiveIndex ? Colour{0.8, 0.1, 0.1, 1}
                        : index == content_.cancelIndex    ? Colour{0.15, 0.15, 0.18, 1}
                                                           : Colour{0.35, 0.42, 0.55, 1};
    auto button = ns::make<PanelButton>(content_.buttons[i], fill);
    button->setTouchUpInsideAction([this, index] {
      // The handler may lead the owner to close the overlay and release it, so the view is held
      // until the tap has been handled.
      ns::Ref<View> keepAlive(this);
      if (pressed_) pressed_(index);
    });
    panel_->addSubview(button);
    // Kept in the order of content_.buttons, so a position here is the index that is reported.
    buttons_.push_back(std::move(button));
  }
}

std::optional<int> AlertOverlay::indexOfButton(const std::vector<std::string>& buttons, const std::string& title) {
  const auto found = std::find(buttons.begin(), buttons.end(), title);
  // With equal titles the first one wins: looking for "OK" in "OK", "OK" gives 0.
  if (found == buttons.end()) return std::nullopt;
  return static_cast<int>(found - buttons.begin());
}

void AlertOverlay::showIn(Window& window) {
  setFrame(window.bounds());
  setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
  window.addSubview(ns::Ref<View>(this));
  setNeedsLayout();
}

void AlertOverlay::close() {
  // Dropping the handler first means a tap that still reaches a button finds nothing to call.
  pressed_ = nullptr;
  removeFromSuperview();
}

Button* AlertOverlay::buttonAtIndex(int index) const {
  return index >= 0 && index < static_cast<int>(buttons_.size()) ? buttons_[static_cast<std::size_t>(index)].get()
                                                                 : nullptr;
}

void AlertOverlay::layoutSubviews() {
  const Size window = bounds().size;
  const int orientation = StatusBar::shared().orientation();
  const bool landscape = orientation == 3 || orientation == 4;
  // The window keeps its upright size, so a landscape interface swaps the sides: a 320 by 480
  // window gives a stage of 480 by 320, which covers the window again once turned a quarter.
  const Size interface = landscape ? Size{window.height, window.width} : window;
  // The turn from the previous layout is taken off first, because a frame is only meaningful on an
  // unturned view. The new turn goes on last, about the centre just set.
  stage_->setTransform(AffineTransform::identity());
  stage_->setFrame(Rect{Point{}, interface});
  stage_->setCenter(Point{window.width / 2, window.height / 2});
  stage_->setTransform(turnFor(orientation));

  const bool alert = content_.kind == Kind::Alert;
  // An alert narrows on a small interface: 320 wide gives min(284, 296) = 284, while 300 wide
  // gives 276. A sheet takes the full width.
  const double width = alert ? std::min(kAlertWidth, interface.width - 2 * kMargin) : interface.width;
  const double inner = width - 2 * kMargin;
  // The panel's contents top to bottom, the labels first (made again each layout).
  std::vector<ns::Ref<View>> old;
  // Labels are gathered first and removed afterwards, since removing one changes the list being
  // walked. Only direct children of the panel are looked at, so the buttons' own title labels
  // stay.
  for (const ns::Ref<View>& subview : panel_->subviews()) {
    if (dynamic_cast<Label*>(subview.get()) != nullptr) old.push_back(subview);
  }
  for (const ns::Ref<View>& view : old) view->removeFromSuperview();
  double y = kMargin;
  if (!content_.title.empty()) {
    auto title = textLabel(content_.title, Font::boldSystemFont(alert ? 18 : 14), Colour::white());
    // The height offered is practically unlimited, so the result is what the wrapped text needs at
    // this width.
    const Size size = title->sizeThatFits(Size{inner, 1e9});
    title->setFrame(Rect::make(kMargin, y, inner, size.height));
    panel_->addSubview(title);
    y += size.height + kGap;
  }
  if (!content_.message.empty()) {
    auto message = textLabel(content_.message, Font::systemFont(16), Colour::white());
    const Size size = message->sizeThatFits(Size{inner, 1e9});
    message->setFrame(Rect::make(kMargin, y, inner, size.height));
    panel_->addSubview(message);
    y += size.height + kGap;
  }
  const bool sideBySide = alert && buttons_.size() == 2;
  if (sideBySide) {
    // With 260 inside, each half is (260 - 8) / 2 = 126 wide.
    const double half = (inner - kGap) / 2;
    buttons_[0]->setFrame(Rect::make(kMargin, y, half, kButtonHeight));
    buttons_[1]->setFrame(Rect::make(kMargin + half + kGap, y, half, kButtonHeight));
    y += kButtonHeight + kGap;
  } else {
    for (const ns::Ref<Button>& button : buttons_) {
      button->setFrame(Rect::make(kMargin, y, inner, kButtonHeight));
      y += kButtonHeight + kGap;
    }
  }
  // y stands one gap below the last item, so that gap is exchanged for the bottom margin. A title
  // 22 high over one row of buttons takes y from 12 to 42 to 93, and the panel is 93 - 8 + 12 = 97
  // high.
  const double height = y - kGap + kMargin;
  // Rounding down puts the box on whole points: 97 high in 480 starts at 191 instead of 191.5. A
  // sheet's bottom edge meets the interface's.
  panel_->setFrame(alert ? Rect::make(std::floor((interface.width - width) / 2),
                                      std::floor((interface.height - height) / 2), width, height)
                         : Rect::make(0, interface.height - height, width, height));
}

}  // namespace ui
