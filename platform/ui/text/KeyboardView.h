// ui::KeyboardView: the keyboard stand-in as the player sees it, drawn over the interface while the
// keyboard is up (ui::Keyboard puts it at the top of the first responder's window and takes it away).
// Two layers of keys, as a phone's keyboard has them:
//
//   letters:  q w e r t y u i o p / a s d f g h j k l / shift z x c v b n m delete / 123 space return
//   digits:   1 2 3 4 5 6 7 8 9 0 / - / : ; ( ) $ & @ / . , ? ! ' _ + delete     / ABC space return
//
// A tap acts on the key where the finger lifts, when it began on the same key: a character or space
// is typed into the first responder, delete removes the character before the end, return is the
// first responder's return key (captioned by its return key type), 123 and ABC switch layers, and
// shift makes the next letter a capital. Keys are laid out in the bounds (the interface's way up;
// the keyboard turns the view for the landscapes).
//
// Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/views/View.h"

namespace ui {

class KeyboardView : public View {
 public:
  enum class KeyKind { Character, Shift, Delete, Layer, Space, Return };
  struct Key {
    KeyKind kind;
    std::string caption;  // what it shows; for a character key, also what it types
    Rect frame;           // in the view's bounds
  };

  explicit KeyboardView(Rect frame = {});

  // The keys as they are laid out now.
  std::vector<Key> keys() const;
  bool isShifted() const { return shifted_; }
  bool showsDigits() const { return digits_; }
  // Back to lower-case letters (the keyboard coming up again starts there).
  void reset();

  void drawRect(Context& context, const Rect& rect) override;
  void touchesBegan(const std::vector<Touch>& touches) override;
  void touchesMoved(const std::vector<Touch>& touches) override;
  void touchesEnded(const std::vector<Touch>& touches) override;
  void touchesCancelled(const std::vector<Touch>& touches) override;

 private:
  // The index of the key under the point (bounds), if any.
  std::optional<std::size_t> keyAt(Point point) const;
  void press(const Key& key);
  void drawKey(Context& context, const Key& key, bool pressed) const;

  bool shifted_ = false;
  bool digits_ = false;
  std::optional<std::size_t> pressed_;
};

}  // namespace ui
