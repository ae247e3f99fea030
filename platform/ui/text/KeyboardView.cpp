// The keyboard stand-in's keys: layout, drawing and taps.
#include "platform/ui/text/KeyboardView.h"

#include "platform/ns/strings/AsciiText.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/drawing/Shapes.h"
#include "platform/ui/text/Keyboard.h"
#include "platform/ui/text/TextDrawing.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/Touch.h"

namespace ui {
namespace {

// Builds the list of keys afresh from the bounds, layer and shift at each call of keys(); drawing
// and hit testing both read it, so they agree on where a key lies. A touch is remembered as an
// index into that list: touchesBegan stores it in pressed_, touchesMoved may drop it, and
// touchesEnded passes the key to press(), which types through Keyboard or changes the view's own
// state.
constexpr const char* kLetterRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
// The rows match the letter rows in length, 10, 9 and 7 keys, because keys() places both layers
// with the same indents.
constexpr const char* kDigitRows[] = {"1234567890", "-/:;()$&@", ".,?!'_+"};
constexpr int kRows = 4;
// A key's gap to its cell's edges, as parts of a column's width and a row's height.
constexpr double kGapAcross = 0.09;
constexpr double kGapDown = 0.11;

// The return key's caption for the first responder's return key type.
std::string returnCaption() {
  // Stays Default, captioned "return", when the first responder is missing or is neither a
  // TextField nor a TextView.
  ReturnKeyType type = ReturnKeyType::Default;
  View* responder = Keyboard::shared().firstResponder();
  if (const auto* field = dynamic_cast<const TextField*>(responder)) type = field->returnKeyType();
  if (const auto* text = dynamic_cast<const TextView*>(responder)) type = text->returnKeyType();
  switch (type) {
    case ReturnKeyType::Go:
      return "Go";
    case ReturnKeyType::Google:
    case ReturnKeyType::Search:
    case ReturnKeyType::Yahoo:
      return "Search";
    case ReturnKeyType::Join:
      return "Join";
    case ReturnKeyType::Next:
      return "Next";
    case ReturnKeyType::Route:
      return "Route";
    case ReturnKeyType::Send:
      return "Send";
    case ReturnKeyType::Done:
      return "Done";
    case ReturnKeyType::EmergencyCall:
      return "Emergency";
    case ReturnKeyType::Default:
      break;
  }
  return "return";
}

}  // namespace

KeyboardView::KeyboardView(Rect frame) : View(frame) {
  setBackgroundColour(Colour(0.69, 0.71, 0.75));
  setOpaque(true);
}

void KeyboardView::reset() {
  shifted_ = false;
  digits_ = false;
  pressed_.reset();
  setNeedsDisplay();
}

std::vector<KeyboardView::Key> KeyboardView::keys() const {
  const Size size = bounds().size;
  const double column = size.width / 10;
  const double row = size.height / kRows;
  std::vector<Key> keys;
  const auto add = [&](KeyKind kind, std::string caption, double x, int line, double width) {
    keys.push_back({kind, std::move(caption), Rect::make(x, line * row, width, row)});
  };
  const char* const* rows = digits_ ? kDigitRows : kLetterRows;
  // At 320 points wide a column is 32 and the rows start at 0, 16 and 48: nine keys leave 16 on
  // each side, seven leave 48 for shift and delete.
  const double indents[] = {0, column / 2, column * 1.5};
  for (int line = 0; line < 3; ++line) {
    double x = indents[line];
    for (const char* character = rows[line]; *character != '\0'; ++character, x += column) {
      const bool capital = shifted_ && !digits_;
      add(KeyKind::Character, std::string(1, capital ? ns::asciiUppercase(*character) : *character), x, line,
          column);
    }
  }
  // The digit layer has no shift key, so its later keys sit one index lower than in the letter
  // layer.
  if (!digits_) add(KeyKind::Shift, "\u21e7", 0, 2, column * 1.5);
  add(KeyKind::Delete, "\u232b", column * 8.5, 2, column * 1.5);
  add(KeyKind::Layer, digits_ ? "ABC" : "123", 0, 3, column * 2.5);
  add(KeyKind::Space, "space", column * 2.5, 3, column * 5);
  add(KeyKind::Return, returnCaption(), column * 7.5, 3, column * 2.5);
  return keys;
}

std::optional<std::size_t> KeyboardView::keyAt(Point point) const {
  const std::vector<Key> all = keys();
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Frames are whole cells without the drawn gaps, so a tap between two faces still finds a key;
    // the half columns beside the second row find none.
    if (all[i].frame.contains(point)) return i;
  }
  return std::nullopt;
}

void KeyboardView::press(const Key& key) {
  Keyboard& keyboard = Keyboard::shared();
  switch (key.kind) {
    case KeyKind::Character:
      keyboard.type(key.caption);
      // Shift lasts for one character, even one the responder refused, since the result of type()
      // is not looked at.
      shifted_ = false;
      break;
    case KeyKind::Space:
      keyboard.type(" ");
      break;
    case KeyKind::Delete:
      keyboard.deleteBackward();
      break;
    case KeyKind::Return:
      keyboard.pressReturn();
      break;
    case KeyKind::Shift:
      shifted_ = !shifted_;
      break;
    case KeyKind::Layer:
      digits_ = !digits_;
      shifted_ = false;
      break;
  }
  setNeedsDisplay();
}

void KeyboardView::touchesBegan(const std::vector<Touch>& touches) {
  // Only the first touch counts, and the list must hold at least one.
  pressed_ = keyAt(touches.front().locationInView(this));
  setNeedsDisplay();
}

void KeyboardView::touchesMoved(const std::vector<Touch>& touches) {
  const std::optional<std::size_t> under = keyAt(touches.front().locationInView(this));
  // Once the finger strays the press is dropped for good; sliding back to the key does not restore
  // it.
  if (under != pressed_) pressed_.reset();
  setNeedsDisplay();
}

void KeyboardView::touchesEnded(const std::vector<Touch>& touches) {
  // The view may leave the window while the key acts (return can close the keyboard).
  ns::Ref<View> keepAlive(this);
  const std::optional<std::size_t> under = keyAt(touches.front().locationInView(this));
  // Copied out because pressed_ is cleared before press() runs, which may close the keyboard or
  // change the layer the index belongs to.
  const std::optional<std::size_t> began = pressed_;
  pressed_.reset();
  setNeedsDisplay();
  // Two empty optionals compare equal, so without the first test a tap that began and ended off
  // the keys would dereference an empty one.
  if (under && under == began) press(keys()[*under]);
}

void KeyboardView::touchesCancelled(const std::vector<Touch>&) {
  pressed_.reset();
  setNeedsDisplay();
}

void KeyboardView::drawRect(Context& context, const Rect&) {
  const std::vector<Key> all = keys();
  for (std::size_t i = 0; i < all.size(); ++i) drawKey(context, all[i], pressed_ == i);
}

void KeyboardView::drawKey(Context& context, const Key& key, bool pressed) const {
  // With 320 x 216 bounds a letter's cell is 32 x 54, inset by 2.88 across and 5.94 down. Other
  // keys divide the gap across by 2.5, so the 80-point return key also gets 2.88.
  const Rect face =
      key.frame.insetBy(key.frame.size.width * kGapAcross / (key.kind == KeyKind::Character ? 1 : 2.5),
                        key.frame.size.height * kGapDown);
  const bool lit = pressed || (key.kind == KeyKind::Shift && shifted_);
  const bool plain = key.kind == KeyKind::Character || key.kind == KeyKind::Space;
  const Colour fill = lit ? Colour(0.55, 0.58, 0.63) : plain ? Colour::white() : Colour(0.82, 0.83, 0.86);
  drawRoundedPanel(context, face, 5, fill, Colour(0.45, 0.47, 0.5));
  const Font font = Font::systemFont(key.kind == KeyKind::Character ? 20 : 14);
  const Size text = sizeWithFont(key.caption, font);
  context.setFillColour(Colour::black());
  drawTextAtPoint(context, key.caption,
                  Point{face.midX() - text.width / 2, face.minY() + (face.size.height - text.height) / 2},
                  font);
}

}  // namespace ui
