// ZDHttpCredentialsCreateController: adds an e-mail and password to the signed-in account (page
// "HttpCredentialsCreate", layout of the same name: e-mail tag 2, password tag 3 and its
// confirmation tag 4, both secure). Sends a signed POST "users_credentials.xml" with
// credential[email], credential[password], credential[password_confirmation], "udid" and
// credential_type "http_basic"; on success the account is marked as having the credential and the
// "Account Secured" page follows. Main thread.
#pragma once

#include "social/pages/firstrun/ZDAccountSetupBaseController.h"

class ZDHttpCredentialsCreateController : public ZDAccountSetupBaseController {
 public:
  ZDHttpCredentialsCreateController();

  std::string getFormSubmissionUrl() override { return "users_credentials.xml"; }
  std::string singularResourceName() override { return "credential"; }
  void populateViewDataMap(ZDViewDataMap& map) override;
  void addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) override;
  void onFormSubmitted() override;
  ns::Ref<ui::ViewController> controllerToPushOnCompletion() override;

 protected:
  ~ZDHttpCredentialsCreateController() override = default;
};
