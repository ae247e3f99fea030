// The form page: loading, focus, submission and its outcome.
#include "social/dashboard/forms/ZDFormControllerHelper.h"

#include <string>
#include <typeinfo>
#include <vector>

#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/text/Keyboard.h"
#include "platform/ui/views/Animations.h"
#include "platform/ui/views/Window.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/notifications/ZDNotificationData.h"
#include "social/core/requests/ZDProvider.h"
#include "social/core/views/WindowZuraDuzav.h"
#include "social/dashboard/core/ZDViewHelper.h"
#include "social/dashboard/forms/ZDFormErrorMessage.h"
#include "social/dashboard/forms/ZDViewDataGetter.h"
#include "social/foundation/common/ZDLog.h"
#include "social/foundation/common/ZDMissingOverride.h"

namespace {

// The request type of a form: shown under its notice.
constexpr int kFormRequestType = 2;

// Adapts a method to the registry's action signature. The method is a template argument, so the
// lambda captures nothing, and a target of another class is ignored.
template <void (ZDFormControllerHelper::*Method)(ns::Object&)>
ui::ClassDescription::Action formAction() {
  return [](ns::Object& target, ns::Object& sender) {
    if (auto* form = dynamic_cast<ZDFormControllerHelper*>(&target)) (form->*Method)(sender);
  };
}

}  // namespace

ZDFormControllerHelper::~ZDFormControllerHelper() {
  // A form freed while shown must not hear the keyboard again.
  ns::NotificationCenter::defaultCenter().removeObserver(this);
}

void ZDFormControllerHelper::registerClass() {
  ui::ClassRegistry::registerClass<ZDFormControllerHelper>("ZDFormControllerHelper", "UIViewController")
      .actions = {{"onTriggerAction:", formAction<&ZDFormControllerHelper::onTriggerAction>()},
                  {"onTriggerBarAction:", formAction<&ZDFormControllerHelper::onTriggerBarAction>()},
                  {"onSubmitForm:", [](ns::Object& target, ns::Object& sender) {
                     // onSubmitForm takes a pointer where formAction expects a method taking a
                     // reference, so it needs a lambda of its own.
                     if (auto* form = dynamic_cast<ZDFormControllerHelper*>(&target))
                       form->onSubmitForm(&sender);
                   }}};
}

// ---- Hooks a form must supply ----

void ZDFormControllerHelper::onFormSubmitted() { ZDReportMissingOverride(typeid(*this), "onFormSubmitted"); }

std::string ZDFormControllerHelper::singularResourceName() {
  ZDReportMissingOverride(typeid(*this), "singularResourceName");
  return "";
}

void ZDFormControllerHelper::registerActionsNow() {
  ZDReportMissingOverride(typeid(*this), "registerActionsNow");
}

std::string ZDFormControllerHelper::getFormSubmissionUrl() {
  ZDReportMissingOverride(typeid(*this), "getFormSubmissionUrl");
  return "";
}

// ---- Loading and appearing ----

void ZDFormControllerHelper::viewDidLoad() {
  // The base's content size has a margin the form does not want: its view is set up here alone.
  mHttpService = ZDProvider::createHttpService();
  // registerAction keeps an action already stored for a tag, so the map must be empty before the
  // page registers its own.
  mTagActions.clear();
  registerActionsNow();
  mViewDataMap = ZDPointer<ZDViewDataMap>(new ZDViewDataMap());
  populateViewDataMap(*mViewDataMap);
  ZDViewHelper::setAsDelegateForAllTextFields(this, this, view());
  ZDViewHelper::setReturnKeyForAllTextFields(ui::ReturnKeyType::Send, view());
  mScrollContainerView = ns::Ref<ui::ScrollView>(ZDViewHelper::findFirstScrollView(&view()));
  if (mScrollContainerView)
    mScrollContainerView->setContentSize(ZDViewHelper::sizeThatFitsTight(mScrollContainerView.get()));
}

void ZDFormControllerHelper::viewWillAppear(bool animated) {
  ZDViewController::viewWillAppear(animated);
  // viewDidDisappear empties the map, so a returning page registers again; on the first appearance
  // the actions from viewDidLoad are still there.
  if (mTagActions.empty()) registerActionsNow();
}

void ZDFormControllerHelper::viewDidAppear(bool animated) {
  ns::NotificationCenter& centre = ns::NotificationCenter::defaultCenter();
  // The handlers capture a bare this, so they must be removed before the page is freed:
  // viewDidDisappear does it, and the destructor covers a page that never got that far.
  centre.addObserver(this, ui::Keyboard::kDidShowNotification, nullptr,
                     [this](const ns::Notification& notification) { keyboardDidShow(notification); });
  centre.addObserver(this, ui::Keyboard::kDidHideNotification, nullptr,
                     [this](const ns::Notification& notification) { keyboardDidHide(notification); });
  ZDViewController::viewDidAppear(animated);
}

void ZDFormControllerHelper::viewWillDisappear(bool animated) {
  if (mHttpService) mHttpService->cancelAllRequests();
  ZDViewHelper::resignFirstResponder(&view());
  ZDViewController::viewWillDisappear(animated);
}

void ZDFormControllerHelper::viewDidDisappear(bool animated) {
  ZDViewController::viewDidDisappear(animated);
  ns::NotificationCenter& centre = ns::NotificationCenter::defaultCenter();
  centre.removeObserver(this, ui::Keyboard::kDidShowNotification, nullptr);
  centre.removeObserver(this, ui::Keyboard::kDidHideNotification, nullptr);
  // A page that leaves while a submission is outstanding must not leave its loading screen behind.
  hideLoadingScreen();
  // Actions aimed at the page hold it: a page off screen lets them go so that it can be freed,
  // and takes them again when it comes back.
  mTagActions.clear();
}

// ---- Actions ----

void ZDFormControllerHelper::registerAction(const ZDDelegate& action, int tag) {
  mTagActions.emplace(tag, action);
}

void ZDFormControllerHelper::onTriggerAction(ns::Object& sender) {
  auto* view = dynamic_cast<ui::View*>(&sender);
  if (view == nullptr) return;
  auto found = mTagActions.find(view->tag());
  if (found != mTagActions.end()) found->second.invoke();
}

// ---- Focus and the keyboard ----

bool ZDFormControllerHelper::textFieldShouldReturn(ui::TextField& field) {
  // Return in the field tagged 2 looks for tag 3: a text field or text view there takes the focus,
  // another kind of view only ends the editing, and no view at all submits the form.
  ui::View* next = ZDViewHelper::findViewByTag(&view(), field.tag() + 1);
  if (dynamic_cast<ui::TextField*>(next) != nullptr || dynamic_cast<ui::TextView*>(next) != nullptr) {
    next->becomeFirstResponder();
  } else if (next != nullptr) {
    field.resignFirstResponder();
  } else {
    onSubmitForm(&field);
  }
  return true;
}

void ZDFormControllerHelper::beganEditing(ui::View& field) {
  mActiveTextField = &field;
  scrollToActiveTextField();
}

void ZDFormControllerHelper::endedEditing(ui::View& field) {
  // The comparison matters when the next field reports its beginning before this one reports its
  // end: the newer field must stay the active one.
  if (mActiveTextField.lock().get() == &field) mActiveTextField = nullptr;
}

void ZDFormControllerHelper::scrollToActiveTextField() {
  ns::Ref<ui::View> field = mActiveTextField.lock();
  if (!field || !mScrollContainerView) return;
  ui::Rect rect = field->frame();
  // Fields sit in the container or one level down in a group of their own.
  ui::View* parent = field->superview();
  if (parent != nullptr && parent != mScrollContainerView.get()) {
    // The frame is in the parent's coordinates, while the scroll view needs its own: a field at y
    // 40 in a group at y 200 is scrolled to as y 240. Deeper nesting would need more than this one
    // step.
    rect.origin.x += parent->frame().origin.x;
    rect.origin.y += parent->frame().origin.y;
  }
  mScrollContainerView->scrollRectToVisible(rect, true);
}

void ZDFormControllerHelper::keyboardDidShow(const ns::Notification& notification) {
  // A second notification while the keyboard is up must stop here, or the already shrunken height
  // would be saved as the one to restore.
  if (mIsKeyboardShown) return;
  if (!ZuraDuzav::isLargeScreen() && mScrollContainerView) {
    ui::View* top = mScrollContainerView.get();
    // Climbs to the outermost view below the window, whose height and coordinates serve for the
    // sum below.
    while (top->superview() != nullptr && dynamic_cast<ui::Window*>(top->superview()) == nullptr)
      top = top->superview();
    const double keyboardHeight = WindowZuraDuzav::ZDgetKeyboardSize(notification.userInfo).height;
    ui::Rect frame = mScrollContainerView->frame();
    mViewHeightWithoutKeyboard = frame.size.height;
    // The content offset is the content point at the container's visible top left corner, so
    // converting it gives where the container starts in the outermost view, however far the form
    // is scrolled.
    const double containerTop =
        mScrollContainerView->convertPointToView(mScrollContainerView->contentOffset(), top).y;
    ui::Animations::shared().animate("FormKeyboardShown", kKeyboardResizeSeconds, [&] {
      // What is left between the container's top and the keyboard: with an outermost view 480
      // high, a keyboard of 216 and a top at 44, the container becomes 220 high.
      frame.size.height = top->bounds().size.height - keyboardHeight - containerTop;
      mScrollContainerView->setFrame(frame);
      // Scrolled again after the resize, because the scroll made when editing began may have
      // counted on the full height and left the field under the keyboard.
      scrollToActiveTextField();
    });
  }
  // Set on a large screen too, where nothing was resized, so that showing and hiding stay paired.
  mIsKeyboardShown = true;
}

void ZDFormControllerHelper::keyboardDidHide(const ns::Notification&) {
  if (!mIsKeyboardShown) return;
  if (!ZuraDuzav::isLargeScreen() && mScrollContainerView) {
    ui::Animations::shared().animate("FormKeyboardHidden", kKeyboardResizeSeconds, [&] {
      // The frame is read afresh and only its height restored, so a position or width changed
      // while the keyboard was up is kept.
      ui::Rect frame = mScrollContainerView->frame();
      frame.size.height = mViewHeightWithoutKeyboard;
      mScrollContainerView->setFrame(frame);
    });
  }
  mIsKeyboardShown = false;
}

// ---- Submitting ----

bool ZDFormControllerHelper::keepsBackRefusedFields() {
  // The getter is built for this check alone and submitForm builds another, both over the same
  // view and map, so the fields checked are the ones sent.
  const std::vector<ZDViewDataGetter::Refusal> refused =
      ZDViewDataGetter(ns::Ref<ui::View>(&view()), mViewDataMap).refusedFields();
  if (refused.empty()) return false;
  // The page puts back what it set up for the submission, as after a refusal.
  onPresentingErrorDialog();
  ZDFormErrorMessage::showRefusedFields(refused);
  return true;
}

void ZDFormControllerHelper::onSubmitForm(ns::Object*) {
  // The flag is cleared by requestResponded, by requestErrored, or by submitForm when no request
  // was made; a new way out of a submission must clear it as well, or the form ignores submits
  // from then on.
  if (mIsSubmitting) return;
  // What the server would refuse, or would take without the player seeing it, is told here instead.
  if (keepsBackRefusedFields()) return;
  if (shouldShowLoadingScreenWhileSubmitting()) showLoadingScreen();
  if (shouldDismissKeyboardWhenSubmitting()) ZDViewHelper::resignFirstResponder(&view());
  // Must come before submitForm, which clears the flag itself when no request starts; set
  // afterwards, it would stay true with no reply to clear it.
  mIsSubmitting = true;
  submitForm();
}

void ZDFormControllerHelper::submitForm() {
  ZDPointer<ZDHttpNestedQueryStringWriter> writer(new ZDHttpNestedQueryStringWriter());
  ZDViewDataGetter getter(ns::Ref<ui::View>(&view()), mViewDataMap);
  const std::string scope = singularResourceName();
  writer->serialize(scope.c_str(), getter);
  // Written after serialize has returned, so these parameters stay outside the resource's scope.
  addHiddenParameters(*writer);
  // Runs before the URL, the method, the loading text and the OAuth choice are asked for, so a
  // page can still settle those here.
  onBeforeFormSubmitted();
  ZDProvider* provider = ZuraDuzav::provider();
  ns::Ref<ZDRequestHandle> request;
  if (provider != nullptr) {
    request = provider->performAction(
        getFormSubmissionUrl(), writer->getQueryParametersAsMPURLRequestParameters(), getHTTPMethod(),
        ZDDelegate(this, &ZDFormControllerHelper::requestResponded),
        ZDDelegate(this, &ZDFormControllerHelper::requestErrored), kFormRequestType,
        ZDNotificationData::foreGroundDataWithText(getLoadingScreenText()), shouldUseOAuth());
  }
  // Null both when there is no provider and when the provider returns no request; either way, what
  // onSubmitForm set up is undone here.
  if (!request) {
    // A request the client refuses to make never answers: the form must not wait for it.
    ZDLog("The form was not sent: the client makes no requests now");
    hideLoadingScreen();
    mIsSubmitting = false;
  }
}

void ZDFormControllerHelper::requestResponded(const ns::Value&, const ns::Value&) {
  hideLoadingScreen();
  // The flag is still set during this hook, so a call to onSubmitForm from inside it is ignored.
  onFormSubmitted();
  mIsSubmitting = false;
}

void ZDFormControllerHelper::requestErrored(const ns::Value& loader, const ns::Value&) {
  hideLoadingScreen();
  // The page restores its state before the alert appears, in the same order as
  // keepsBackRefusedFields.
  onPresentingErrorDialog();
  ZDFormErrorMessage::show(loader.objectAs<OAuthAPIRequestLoader>().get());
  mIsSubmitting = false;
}
