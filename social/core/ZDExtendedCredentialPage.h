// ZDExtendedCredentialPage: what the facade tells a page that asks the player for extended
// credentials (pages "TwitterExtendedCredential" and "FacebookExtendedCredential"). The pages are
// supplied by a higher layer through the page loader. Main thread.
#pragma once

#include "ns/Object.h"
#include "ns/Ref.h"
#include "ui/ViewController.h"

class ZDActionRequest;

class ZDExtendedCredentialPage : public ui::ViewController {
 public:
  // The held request to dispatch again once the credential is given, or null.
  virtual void setRequestRequiringCredential(ns::Ref<ZDActionRequest> request) = 0;
  virtual void setSocialNotification(ns::Ref<ns::Object> notification) = 0;
  virtual void setNextController(ns::Ref<ui::ViewController> next) = 0;

 protected:
  ~ZDExtendedCredentialPage() override = default;
};
