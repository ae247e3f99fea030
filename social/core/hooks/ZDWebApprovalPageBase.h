// ZDWebApprovalPageBase: an approval page that asks through a web page, which the launcher tells to
// show itself once it is the first page of the approval flow. The pages supply the class, as an
// approval page that also has this face. Main thread.
#pragma once

class ZDWebApprovalPageBase {
 public:
  virtual void show() = 0;

 protected:
  ZDWebApprovalPageBase() = default;
  virtual ~ZDWebApprovalPageBase() = default;
};
