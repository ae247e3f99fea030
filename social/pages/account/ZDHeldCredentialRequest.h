// ZDHeldCredentialRequest: what an extended-credential page keeps from the 430 reply until its form
// succeeds: the request to send again and the page that comes next. When the form succeeds the
// dashboard goes; then the next page is presented when there is one, else the held request is sent
// again, once. A page closed without success drops both with itself. Main thread.
#pragma once

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ViewController.h"
#include "social/core/requests/ZDActionRequest.h"
#include "social/dashboard/images/ZDImageView.h"

class ZDHeldCredentialRequest {
 public:
  void setRequest(ns::Ref<ZDActionRequest> request) { mRequestToSubmit = std::move(request); }
  void setNextController(ns::Ref<ui::ViewController> next) { mNextController = std::move(next); }
  void setNotification(ns::Ref<ns::Object> notification) { mNotification = std::move(notification); }

  // The service recorded the credential: closes the dashboard, then goes on to the next page or
  // sends the held request again.
  void finish();
  // Shows the notification's picture and text when it is a social notification, else hides both.
  void showNotification(ZDImageView* image, ui::Label* text) const;

 private:
  ns::Ref<ZDActionRequest> mRequestToSubmit;
  ns::Ref<ui::ViewController> mNextController;
  ns::Ref<ns::Object> mNotification;
};
