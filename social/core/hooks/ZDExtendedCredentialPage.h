// ZDExtendedCredentialPage: what the facade tells a page that asks the player for extended
// credentials (pages "TwitterExtendedCredential" and "FacebookExtendedCredential"). The pages are
// view controllers supplied by a higher layer through the page loader; this is the part of them the
// facade sees, so that each page keeps its own view-controller base. Main thread.
#pragma once

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ui/views/ViewController.h"

class ZDActionRequest;

class ZDExtendedCredentialPage {
 public:
  // The held request to dispatch again once the credential is given, or null.
  virtual void setRequestRequiringCredential(ns::Ref<ZDActionRequest> request) = 0;
  // The request's notice user data; only a social notification is shown.
  virtual void setSocialNotification(ns::Ref<ns::Object> notification) = 0;
  // The page presented once this one succeeds, or null.
  virtual void setNextController(ns::Ref<ui::ViewController> next) = 0;

 protected:
  ~ZDExtendedCredentialPage() = default;
};
