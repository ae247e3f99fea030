// ZDWebApprovalController: the approval page in its web form: the same answers as the plain page,
// and a show() that brings up its web content. This least form records "show". Main thread.
#pragma once

#include "core/ZDApprovalPageBase.h"
#include "core/ZDWebApprovalPageBase.h"
#include "ui/ZDCallRecord.h"

class ZDWebApprovalController final : public ZDApprovalPageBase, public ZDWebApprovalPageBase, public ZDCallRecord {
 public:
  static ns::Ref<ZDWebApprovalController> webPage();

  void setApprovedDelegate(const ZDDelegate&, const ZDDelegate&) override {}
  void show() override { record("show"); }

 private:
  ZDWebApprovalController() = default;
  ~ZDWebApprovalController() override = default;
};
