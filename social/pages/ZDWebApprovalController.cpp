// The web approval page.
#include "pages/ZDWebApprovalController.h"

ns::Ref<ZDWebApprovalController> ZDWebApprovalController::webPage() {
  return ns::Ref<ZDWebApprovalController>::adopt(new ZDWebApprovalController());
}
