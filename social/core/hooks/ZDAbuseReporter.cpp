// ZDAbuseReporter: the confirmation, the abuse flag request and the end of a report.
#include "social/core/hooks/ZDAbuseReporter.h"

#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDLoadingScreenHost.h"
#include "social/core/hooks/ZDRootControllerBase.h"
#include "social/core/requests/ZDHttpNestedQueryStringWriter.h"
#include "social/core/requests/ZDProvider.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/foundation/common/ZDLog.h"

namespace {

// The abuse type names, by AbuseType.
constexpr const char* kAbuseTypeNames[] = {"chat", "forum"};

// The sheet in report() lists no other buttons, and index 0 is taken as "Yes, Report"; any other
// index ends the report unsent.
constexpr int kConfirmButtonIndex = 0;

// The by-value reference keeps the reporter alive through report(), even when that finishes at
// once and drops the reporter's hold on itself.
void startReport(ns::Ref<ZDAbuseReporter> reporter) { reporter->report(); }

// Gives null for a null controller as well as for a page without the interface, so callers test
// only the result.
ZDLoadingScreenHost* loadingScreenOf(ui::ViewController* controller) {
  return dynamic_cast<ZDLoadingScreenHost*>(controller);
}

}  // namespace

void ZDAbuseReporter::reportAbuseByUser(const std::string& userId, ns::Ref<ui::ViewController> controller) {
  startReport(ns::make<ZDAbuseReporter>(userId, kChat, std::move(controller)));
}

void ZDAbuseReporter::reportAbuseByUserForumThread(const std::string& userId, const std::string& threadId,
                                                   ns::Ref<ui::ViewController> controller) {
  auto reporter = ns::make<ZDAbuseReporter>(userId, kForum, std::move(controller));
  // The id and type must be set together: sendReport() leaves out both if either is missing or
  // empty, and the flag then names no thread.
  reporter->setFlaggableId(threadId);
  reporter->setFlaggableType("Discussion");
  startReport(reporter);
}

void ZDAbuseReporter::reportAbuseByUserForumPost(const std::string& userId, const std::string& postId,
                                                 ns::Ref<ui::ViewController> controller) {
  auto reporter = ns::make<ZDAbuseReporter>(userId, kForum, std::move(controller));
  reporter->setFlaggableId(postId);
  reporter->setFlaggableType("Post");
  startReport(reporter);
}

ZDAbuseReporter::ZDAbuseReporter(std::string userId, AbuseType abuseType,
                                 ns::Ref<ui::ViewController> controller)
    : userId_(std::move(userId)), abuseType_(abuseType), viewController_(std::move(controller)) {}

void ZDAbuseReporter::report() {
  // Taken before the first early exit, because the static callers drop their references on return
  // while the sheet and the request still need the reporter.
  running_ = ns::Ref<ZDAbuseReporter>(this);
  ZDRootControllerBase* root = ZuraDuzav::getRootController();
  if (userId_.empty() || !viewController_ || root == nullptr) {
    if (root == nullptr && !userId_.empty()) ZDLog("Abuse report not asked for: the dashboard is not up");
    _reportFinished();
    return;
  }
  auto sheet = ns::make<ui::ActionSheet>(
      "Are you sure you want to submit an abuse report?", this, std::optional<std::string>("Cancel"),
      std::optional<std::string>("Yes, Report"), std::vector<std::string>());
  sheet->showInView(&root->view());
}

void ZDAbuseReporter::actionSheetWillDismissWithButtonIndex(ui::ActionSheet& sheet, int buttonIndex) {
  // Cleared first, since _reportFinished() may free the reporter while the sheet still exists.
  sheet.setDelegate(nullptr);
  if (buttonIndex != kConfirmButtonIndex) {
    _reportFinished();
    return;
  }
  // Set before sending, because sendReport() can finish at once without a provider, and
  // _reportFinished() hides the loading screen only when this is true.
  reported_ = true;
  if (ZDLoadingScreenHost* page = loadingScreenOf(viewController_.get())) page->showLoadingScreen();
  sendReport();
}

void ZDAbuseReporter::sendReport() {
  ZDProvider* provider = ZuraDuzav::provider();
  if (provider == nullptr) {
    ZDLog("Abuse report not sent: the client has not started");
    _reportFinished();
    return;
  }
  ZDHttpNestedQueryStringWriter parameters;
  // The enum value is the array index, so kForum (1) sends "forum"; a new AbuseType needs its name
  // at the same position.
  parameters.io("abuse_flag[abuse_type]", kAbuseTypeNames[abuseType_]);
  // A chat report sets neither field, so its only parameter is abuse_flag[abuse_type]=chat.
  if (flaggableId_ && !flaggableId_->empty() && flaggableType_ && !flaggableType_->empty()) {
    parameters.io("abuse_flag[flaggable_id]", flaggableId_->c_str());
    parameters.io("abuse_flag[flaggable_type]", flaggableType_->c_str());
  }
  // For user id "42" the path is "users/42/abuse_flags.xml". Either delegate leads to
  // _reportFinished(), which releases the reporter.
  const ns::Ref<ZDRequestHandle> handle = provider->performAction(
      "users/" + userId_ + "/abuse_flags.xml", parameters.getQueryParametersAsMPURLRequestParameters(),
      "POST", ZDDelegate(this, &ZDAbuseReporter::_reportSuccess),
      ZDDelegate(this, &ZDAbuseReporter::_reportFailed), 0, nullptr, true);
  // A refused call runs no delegate: nothing would ever finish the report.
  if (!handle) _reportFinished();
}

void ZDAbuseReporter::_reportSuccess(const ns::Value&, const ns::Value&) { _reportFinished(); }
void ZDAbuseReporter::_reportFailed(const ns::Value&, const ns::Value&) { _reportFinished(); }

// Every way out ends here. Callers must touch no member afterwards, as the reporter may be gone.
void ZDAbuseReporter::_reportFinished() {
  // After "Cancel" or an early exit no loading screen was shown, so none is hidden.
  if (reported_) {
    if (ZDLoadingScreenHost* page = loadingScreenOf(viewController_.get())) page->hideLoadingScreen();
  }
  // The last reference may be this one: let it go only when nothing of the reporter is used after.
  const ns::Ref<ZDAbuseReporter> finished = std::move(running_);
}
