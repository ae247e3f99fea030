// ZDBadgeView: a count badge, a three-slice image (left cap, stretching centre, right cap) behind a
// bold white number. It grows left and right around its text, never below 29 by 29 points, and hides
// itself while the text is "0". ZDRedBadgeView and ZDGreenBadgeView build themselves in their colour
// when decoded from an interface file. Images come from the image loader by name. Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/View.h"

class ZDBadgeView : public ui::View {
 public:
  // An empty badge, for interface files; the decoded subclasses build its pieces.
  ZDBadgeView() = default;
  // A hidden badge of the minimum size with the three images (by name) and the text "0".
  ZDBadgeView(const std::string& leftImage, const std::string& rightImage, const std::string& centerImage);

  static ui::Size minimumSize() { return ui::Size{29, 29}; }
  static ns::Ref<ZDBadgeView> redBadge();
  static ns::Ref<ZDBadgeView> greenBadge();

  void setValue(int value);
  // The label's text read as an integer (0 when it is not one).
  int value() const;
  // Widens or narrows the badge by the text's change in width, about its centre; hidden for "0".
  void setValueText(const std::string& text);
  // Width and height raised to the minimum.
  void setFrame(ui::Rect frame) override;

  ui::Label* label() const { return mValueLabel.get(); }
  ui::ImageView* leftCap() const { return mLeftCap.get(); }
  ui::ImageView* rightCap() const { return mRightCap.get(); }
  ui::ImageView* centerView() const { return mCenter.get(); }

 protected:
  ~ZDBadgeView() override = default;
  void commonInit(const std::string& leftImage, const std::string& rightImage,
                  const std::string& centerImage);

 private:
  ns::Ref<ui::ImageView> mLeftCap;
  ns::Ref<ui::ImageView> mRightCap;
  ns::Ref<ui::ImageView> mCenter;
  ns::Ref<ui::Label> mValueLabel;
};

class ZDRedBadgeView final : public ZDBadgeView {
 public:
  void decoded() override;

 private:
  ~ZDRedBadgeView() override = default;
};

class ZDGreenBadgeView final : public ZDBadgeView {
 public:
  void decoded() override;

 private:
  ~ZDGreenBadgeView() override = default;
};
