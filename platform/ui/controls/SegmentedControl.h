// ui::SegmentedControl: a row of segments of which one is selected (the platform's segmented
// control): titles or images, each can be disabled; momentary (no lasting selection) or not; styles
// 0 plain, 1 bordered, 2 bar (which takes the tint colour). A tap on an enabled segment selects it
// and sends value changed (a momentary control holds the tap's segment only while its actions
// run); selecting in code sends nothing. kNoSegment means none is selected.
// Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/Control.h"
#include "platform/ui/drawing/Image.h"

namespace ui {

enum class SegmentedControlStyle : int { Plain = 0, Bordered = 1, Bar = 2 };

class SegmentedControl : public Control {
 public:
  static constexpr int kNoSegment = -1;

  explicit SegmentedControl(std::vector<std::string> titles = {}, Rect frame = {});

  int numberOfSegments() const { return static_cast<int>(segments_.size()); }
  // Inserts at the index (clamped to the end).
  void insertSegmentWithTitle(std::string title, int index);
  void insertSegmentWithImage(ns::Ref<Image> image, int index);
  void removeSegmentAtIndex(int index);
  void removeAllSegments();
  // The segment's title; nothing for an image segment or an index out of range.
  std::optional<std::string> titleForSegmentAtIndex(int index) const;
  void setTitle(std::string title, int index);
  void setImage(ns::Ref<Image> image, int index);
  bool isEnabledForSegmentAtIndex(int index) const;
  void setEnabledForSegmentAtIndex(bool enabled, int index);

  int selectedSegmentIndex() const { return selected_; }
  void setSelectedSegmentIndex(int index);
  bool isMomentary() const { return momentary_; }
  void setMomentary(bool momentary) { momentary_ = momentary; }
  SegmentedControlStyle segmentedControlStyle() const { return style_; }
  void setSegmentedControlStyle(SegmentedControlStyle style);
  const std::optional<Colour>& tintColour() const { return tint_; }
  void setTintColour(std::optional<Colour> colour);

  // The segment under a point of the control; kNoSegment outside.
  int segmentAtPoint(Point point) const;

  void touchesEnded(const std::vector<Touch>& touches) override;
  void drawRect(Context& context, const Rect& rect) override;
  // Segment images stand centred at their own size, past the bounds when larger.
  Rect drawingArea() const override;

 protected:
  ~SegmentedControl() override = default;

 private:
  struct Segment {
    std::optional<std::string> title;
    ns::Ref<Image> image;
    bool enabled = true;
  };
  Rect segmentRect(int index) const;

  std::vector<Segment> segments_;
  int selected_ = kNoSegment;
  int pressed_ = kNoSegment;
  bool momentary_ = false;
  SegmentedControlStyle style_ = SegmentedControlStyle::Plain;
  std::optional<Colour> tint_;
};

}  // namespace ui
