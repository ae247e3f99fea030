// ZDWebApprovalController: the approval page in its web form: the same answers as the plain page,
// and a show() that brings up its web content. This least form records "show". Main thread.
#pragma once

#include "core/ZDWebApprovalPageBase.h"
#include "pages/ZDUserRivezApprovalController.h"

class ZDWebApprovalController final : public ZDUserRivezApprovalController, public ZDWebApprovalPageBase {
 public:
  static ns::Ref<ZDWebApprovalController> webPage();

  void show() override { record("show"); }

 private:
  ZDWebApprovalController() = default;
  ~ZDWebApprovalController() override = default;
};
