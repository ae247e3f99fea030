// ZDChoiceListController: the view controller of a choice list: a dark background covering the
// application frame (a tap on it answers -1) and one 100 by 20 point button per choice, the first at
// the given point and each next one 20 points lower. Answering tells the delegate, then the list
// dismisses itself without animation. Main thread.
#pragma once

#include <string>
#include <vector>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/views/Geometry.h"
#include "platform/ui/views/ViewController.h"
#include "social/core/views/ZDChoiceListDelegate.h"

class ZDChoiceListController final : public ui::ViewController {
 public:
  static constexpr double kButtonWidth = 100.0;
  static constexpr double kButtonHeight = 20.0;
  static constexpr double kBackgroundAlpha = 0.85;

  // The delegate is retained (it must be a platform object) for the life of the list.
  static ns::Ref<ZDChoiceListController> withDelegate(ns::Ref<ns::Object> delegate, ui::Point location,
                                                      std::vector<std::string> choices);

  void dismissWithAnswer(int answer);
  // The background's answer: -1.
  void dismissSelf() { dismissWithAnswer(-1); }

  // The background button, and the choice buttons in order (once the view is loaded).
  ui::Button* backgroundButton() const { return background_.get(); }
  const std::vector<ns::Ref<ui::Button>>& choiceButtons() const { return buttons_; }

 protected:
  void loadView() override;

 private:
  ZDChoiceListController(ns::Ref<ns::Object> delegate, ui::Point location, std::vector<std::string> choices)
      : delegate_(std::move(delegate)), location_(location), choices_(std::move(choices)) {}
  ~ZDChoiceListController() override = default;

  ns::Ref<ns::Object> delegate_;
  ui::Point location_;
  std::vector<std::string> choices_;
  ns::Ref<ui::Button> background_;
  std::vector<ns::Ref<ui::Button>> buttons_;
};
