// ZDDefaultButton: the dashboard's button, styled by its class when decoded from an interface file
// (the styles are ZDDefaultButtonStyles.h) or made in code by the factories below. An icon view set
// by the interface file sits at the button's left edge, in the button's superview, and the title is
// moved right of it. Images come from the image loader by name. Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/drawing/ImageView.h"

class ZDDefaultButton : public ui::Button {
 public:
  explicit ZDDefaultButton(ui::Rect frame = {});
  // Background images by name (none for either) and the standard title attributes.
  ZDDefaultButton(ui::Rect frame, const std::optional<std::string>& normalImage,
                  const std::optional<std::string>& hitImage);

  static ns::Ref<ZDDefaultButton> textButton(ui::Rect frame);
  static ns::Ref<ZDDefaultButton> greenButton(ui::Rect frame);
  static ns::Ref<ZDDefaultButton> greenBoderedButton(ui::Rect frame);
  static ns::Ref<ZDDefaultButton> redBorderedButton(ui::Rect frame);
  // "ZDButton<colour>.png", with "IPad" before the extension on a large screen.
  static std::string buttonImageName(const std::string& colour);

  ui::ImageView* iconImageView() const { return mIconImageView.get(); }
  void setIconImageView(ns::Ref<ui::ImageView> icon);

  // The title for every state, then the icon's inset again.
  void setTitleForAllStates(const std::optional<std::string>& title);
  void setFrame(ui::Rect frame) override;
  // The icon hides and shows with the button.
  void setHidden(bool hidden) override;
  void layoutSubviews() override;
  // Styles the button by its class.
  void decoded() override;
  void awakeFromNib() override;

 protected:
  ~ZDDefaultButton() override = default;
  // The class's style; the base class's is the green bordered one.
  virtual void setupButton();
  void setupBackgroundImage(const std::optional<std::string>& normalImage,
                            const std::optional<std::string>& hitImage);
  // Shadow offset (0, -1); a black or default blue-grey title turns white over a shadow of that colour.
  void setupStandardButtonAttributes(ui::Colour shadowColour = darkGrey());
  static ui::Colour darkGrey() { return ui::Colour::grey(1.0 / 3.0, 1.0); }

 private:
  void adjustTitleForIcon();

  ns::Ref<ui::ImageView> mIconImageView;
};
