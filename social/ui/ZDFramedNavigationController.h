// ZDFramedNavigationController: a dashboard tab's navigation stack framed by the local user's
// profile. This least form keeps the stack and records each refresh of the frame. Main thread.
#pragma once

#include "core/ZDFramedNavigationBase.h"
#include "ui/ZDCallRecord.h"

class ZDFramedNavigationController final : public ZDFramedNavigationBase, public ZDCallRecord {
 public:
  static ns::Ref<ZDFramedNavigationController> withRoot(ns::Ref<ui::ViewController> root);

  // Records "refreshProfile".
  void refreshProfile() override { record("refreshProfile"); }

 private:
  explicit ZDFramedNavigationController(ns::Ref<ui::ViewController> root) : ZDFramedNavigationBase(std::move(root)) {}
  ~ZDFramedNavigationController() override = default;
};
