// ZDPostNewMessage: the form that starts a forum thread in a topic (subject and body) or replies to
// a thread (body only) (page "PostNewMessage", titled "New Post" or "Reply"; the subject field tag 1,
// the body tag 2). A blank subject or body is refused with an alert and nothing is sent; so is one
// the form's rules keep back (ZDFieldRule: what it cannot show, a line break in the subject, past
// its bound). Once the server took the post the form goes back, and a thread view below it
// reloads. Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/View.h"
#include "social/dashboard/forms/ZDFormControllerHelper.h"
#include "social/services/forums/ZDForumThread.h"
#include "social/services/forums/ZDForumTopic.h"

class ZDPostNewMessage final : public ZDFormControllerHelper {
 public:
  // The body's distance from the top while the subject is hidden.
  static constexpr double kBodyTopWithoutSubject = 5;
  static constexpr int kSubjectTag = 1;
  static constexpr int kBodyTag = 2;

  explicit ZDPostNewMessage(std::string layoutName) : ZDFormControllerHelper(std::move(layoutName)) {}

  // A new thread in the topic, the subject shown.
  static ns::Ref<ZDPostNewMessage> postNewMessageInTopic(ns::Ref<ZDForumTopic> topic);
  // A reply to the thread of the topic, the subject hidden.
  static ns::Ref<ZDPostNewMessage> postNewMessageInThread(ns::Ref<ZDForumThread> thread,
                                                          ns::Ref<ZDForumTopic> topic);

  ZDForumTopic* topic() const { return mTopic.get(); }
  ZDForumThread* thread() const { return mThread.get(); }
  bool isSubjectViewShown() const { return mIsSubjectViewShown; }
  // Moves the body up over the subject's place or back below it; nothing when already so.
  void toggleSubjectView(bool show);

  void setSubjectView(ns::Ref<ui::View> view) { mSubjectView = std::move(view); }
  ui::View* subjectView() const { return mSubjectView.get(); }
  void setBodyView(ns::Ref<ui::View> view) { mBodyView = std::move(view); }
  ui::View* bodyView() const { return mBodyView.get(); }
  void setSubjectField(ns::Ref<ui::TextField> field) { mSubjectField = std::move(field); }
  ui::TextField* subjectField() const { return mSubjectField.get(); }
  void setBodyField(ns::Ref<ui::TextView> field) { mBodyField = std::move(field); }
  ui::TextView* bodyField() const { return mBodyField.get(); }

  std::string getFormSubmissionUrl() override;
  std::string singularResourceName() override { return mThread ? "post" : "discussion"; }
  void populateViewDataMap(ZDViewDataMap& map) override;
  void addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) override;
  bool canReceiveCallbacksNow() override { return true; }
  void registerActionsNow() override {}
  void onSubmitForm(ns::Object* sender) override;
  void onFormSubmitted() override;

  void viewDidAppear(bool animated) override;

 protected:
  void viewDidLoad() override;

 private:
  ~ZDPostNewMessage() override = default;

  static ns::Ref<ZDPostNewMessage> load(ns::Ref<ZDForumTopic> topic, ns::Ref<ZDForumThread> thread);

  ns::Ref<ZDForumTopic> mTopic;
  ns::Ref<ZDForumThread> mThread;
  ns::Ref<ui::View> mSubjectView;
  ns::Ref<ui::View> mBodyView;
  ns::Ref<ui::TextField> mSubjectField;
  ns::Ref<ui::TextView> mBodyField;
  bool mIsSubjectViewShown = true;
};
