// The new-thread and reply form.
#include "social/pages/forums/ZDPostNewMessage.h"

#include "platform/ns/objects/Weak.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/views/NavigationController.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/core/views/NavigationControllerZuraDuzav.h"
#include "social/dashboard/forms/ZDFieldText.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/pages/common/ZDOkAlert.h"
#include "social/pages/forums/ZDForumThreadViewController.h"

namespace {

// Builds and submits the form that starts a thread or replies to one. Whether mThread is set
// decides everything: the title, the first field, the submission path, the parameter names and
// whether a subject is required. Both factories go through load, which sets topic and thread
// before the layout is adjusted. A submit passes the blank checks here, then the base class's own
// handling; onFormSubmitted then leaves the page.
constexpr const char* kIncomplete = "Incomplete";

std::string postIdOf(const ZDResource* resource) {
  return resource != nullptr ? resource->resourceId().value_or("") : "";
}

}  // namespace

// Shared by both factories: a null thread means a new discussion. Returns null when the page does
// not load as this class.
ns::Ref<ZDPostNewMessage> ZDPostNewMessage::load(ns::Ref<ZDForumTopic> topic, ns::Ref<ZDForumThread> thread) {
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("PostNewMessage");
  ns::Ref<ZDPostNewMessage> form(dynamic_cast<ZDPostNewMessage*>(loaded.get()));
  if (!form) return nullptr;
  form->mTopic = std::move(topic);
  form->mThread = std::move(thread);
  // The view is asked for before the toggle, because toggleSubjectView does nothing until both
  // subviews are set, and it measures their frames.
  form->view();
  form->toggleSubjectView(!form->mThread);
  return form;
}

ns::Ref<ZDPostNewMessage> ZDPostNewMessage::postNewMessageInTopic(ns::Ref<ZDForumTopic> topic) {
  return load(std::move(topic), nullptr);
}

ns::Ref<ZDPostNewMessage> ZDPostNewMessage::postNewMessageInThread(ns::Ref<ZDForumThread> thread,
                                                                   ns::Ref<ZDForumTopic> topic) {
  return load(std::move(topic), std::move(thread));
}

void ZDPostNewMessage::viewDidLoad() {
  ZDFormControllerHelper::viewDidLoad();
  auto post = ns::make<ui::BarButtonItem>("Post", ui::BarButtonItemStyle::Plain);
  // The form's navigation item holds the button and the button holds this closure, so a strong
  // reference here would keep the form alive in a cycle.
  ns::Weak<ZDPostNewMessage> weak(this);
  post->setAction(
      [weak](ui::BarButtonItem&) {
        if (ns::Ref<ZDPostNewMessage> form = weak.lock()) form->onSubmitForm(nullptr);
      },
      this);
  navigationItem().setRightBarButtonItem(post);
}

void ZDPostNewMessage::viewDidAppear(bool animated) {
  ZDFormControllerHelper::viewDidAppear(animated);
  setTitle(mThread ? "Reply" : "New Post");
  // Focus goes to the first field the user has to fill: the body in a reply, the subject in a new
  // post. The cast gives both branches the common type ui::View*.
  ui::View* first = mThread ? static_cast<ui::View*>(mBodyField.get()) : mSubjectField.get();
  if (first != nullptr) first->becomeFirstResponder();
}

void ZDPostNewMessage::toggleSubjectView(bool show) {
  // The flag starts true, matching a layout with the subject visible. Repeated calls must stop
  // here, since the height change below is relative and would add up.
  if (show == mIsSubjectViewShown || !mSubjectView || !mBodyView) return;
  mIsSubjectViewShown = show;
  // The body's bottom edge stays put. With a subject 45 high, hiding moves the body's top from 45
  // to 5 and adds 40 to its height; showing takes the same 40 off again and puts the top back at
  // 45.
  const double subjectHeight = mSubjectView->frame().size.height;
  ui::Rect body = mBodyView->frame();
  if (show) {
    body.origin.y = subjectHeight;
    body.size.height -= subjectHeight - kBodyTopWithoutSubject;
  } else {
    body.origin.y = kBodyTopWithoutSubject;
    body.size.height += subjectHeight - kBodyTopWithoutSubject;
  }
  mBodyView->setFrame(body);
  mSubjectView->setHidden(!show);
}

// A thread takes precedence over the topic: a reply to thread 12 goes to
// "discussions/12/posts.xml", a new thread in topic 7 to "topics/7/discussions.xml".
std::string ZDPostNewMessage::getFormSubmissionUrl() {
  return mThread ? "discussions/" + postIdOf(mThread.get()) + "/posts.xml"
                 : "topics/" + postIdOf(mTopic.get()) + "/discussions.xml";
}

void ZDPostNewMessage::populateViewDataMap(ZDViewDataMap& map) {
  // Sent outside the resource's scope; blank ones are the page's own alerts.
  map.addCheckedField("subject", kSubjectTag, ZDFieldRule{});
  map.addCheckedField("body", kBodyTag, ZDFieldRule{});
}

// The prefixes "post" and "discussion" are the same words singularResourceName gives for the two
// modes, so the two must change together.
void ZDPostNewMessage::addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) {
  const std::string body = mBodyField ? mBodyField->text() : "";
  if (mThread) {
    writer.addAsciiParameter("post[body]", body);
    return;
  }
  writer.addAsciiParameter("discussion[subject]", mSubjectField ? mSubjectField->text() : "");
  writer.addAsciiParameter("discussion[body]", body);
}

void ZDPostNewMessage::onSubmitForm(ns::Object* sender) {
  // A missing field counts as blank. The subject is only demanded for a new thread, since a reply
  // hides it and never sends it.
  if (!mThread && (!mSubjectField || ZDFieldText::isBlank(mSubjectField->text()))) {
    ZDShowOkAlert(kIncomplete, "Please enter a subject and try again.", "Ok");
    return;
  }
  if (!mBodyField || ZDFieldText::isBlank(mBodyField->text())) {
    ZDShowOkAlert(kIncomplete, "Please enter a message body and try again.", "Ok");
    return;
  }
  ZDFormControllerHelper::onSubmitForm(sender);
}

void ZDPostNewMessage::onFormSubmitted() {
  ui::NavigationController* navigation = navigationController();
  if (navigation == nullptr) return;
  // The page below is looked up while the form is still on the stack, as the lookup is relative to
  // the form. Any other kind of page there is left as it is, without a reload.
  if (auto* threadView = dynamic_cast<ZDForumThreadViewController*>(
          NavigationControllerZuraDuzav::previousViewController(*navigation, this)))
    threadView->reloadDataFromServer();
  navigation->popViewControllerAnimated(true);
}
