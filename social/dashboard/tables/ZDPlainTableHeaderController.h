// ZDPlainTableHeaderController: the plain table header many table pages name ("PlainTableHeader",
// layout of the same name, outlets "headerLabel" and "bgView"): a label over a stretched background
// image, 60 points high across its page's view. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/core/ZDViewController.h"
#include "social/dashboard/tables/ZDTableControllerHelper.h"

class ZDPlainTableHeaderController : public ZDViewController, public ZDTableControllerHeader {
 public:
  static constexpr double kHeight = 60.0;
  static constexpr int kBackgroundLeftCap = 11;
  static constexpr int kBackgroundTopCap = 22;

  ZDPlainTableHeaderController();

  ui::Label* headerLabel() const { return mHeaderLabel.get(); }
  void setHeaderLabel(ns::Ref<ui::Label> label) { mHeaderLabel = std::move(label); }
  ui::ImageView* bgView() const { return mBgView.get(); }
  void setBgView(ns::Ref<ui::ImageView> view) { mBgView = std::move(view); }

  // The given view's x, y and width, 60 points high.
  void resizeView(ui::View& view) override;

 protected:
  ~ZDPlainTableHeaderController() override = default;
  // The background image becomes stretchable (caps 11 and 22).
  void viewDidLoad() override;

 private:
  ns::Ref<ui::Label> mHeaderLabel;
  ns::Ref<ui::ImageView> mBgView;
};
