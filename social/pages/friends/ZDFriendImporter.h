// ZDFriendImporter: finds the local player's friends through a linked social network, or opens the
// search by name. It works for one page (its controller, not retained), on whose page stack it
// pushes the network's login page (when that network is not linked yet), the "Finding Friends" or
// "Error" message page, or "FindUser". A reply that arrives after the controller has gone is
// dropped. The page that owns the importer tells it controllerDealloced when it goes. Main thread.
//
//   idle --importFrom*--> listing credentials --linked--> importing --done or failed--> message page
//                                            --not linked--> the network's login page (adding mode)
//                                            --failed--> "Error" message page
#pragma once

#include <string>

#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ns/objects/Weak.h"
#include "platform/ui/views/NavigationController.h"
#include "platform/ui/views/ViewController.h"
#include "social/foundation/common/ZDCallbackable.h"

class ZDFriendImporter final : public ns::Object, public ZDCallbackable {
 public:
  static ns::Ref<ZDFriendImporter> friendImporterWithController(ui::ViewController* controller);

  // The page whose stack the importer pushes on.
  void setController(ui::ViewController* controller) { mController = controller; }
  ns::Ref<ui::ViewController> controller() const { return mController.lock(); }

  void importFromFacebook();
  void importFromTwitter();
  // Pushes "FindUser", titled "Find User".
  void findByName();
  // The controller has gone; later replies do nothing.
  void controllerDealloced() { mController = nullptr; }

  bool canReceiveCallbacksNow() override { return static_cast<bool>(mController.lock()); }

  // Replies of the credential list and the import.
  void _credentialsReceived(const ns::Value& series, const ns::Value&);
  void _importSucceeded(const ns::Value&, const ns::Value&);
  void _importFailed(const ns::Value&, const ns::Value&);

 private:
  ZDFriendImporter() = default;
  ~ZDFriendImporter() override = default;

  void importFrom(const std::string& credentialType, const std::string& linkPageName);
  // The controller's page stack; null when the controller has gone or stands in none.
  ns::Ref<ui::NavigationController> controllerStack() const;
  void showLoadingScreen(bool shown) const;
  void pushLinkPage();
  void pushCompletionPage(const std::string& message, const std::string& title) const;

  ns::Weak<ui::ViewController> mController;
  std::string mCredentialType;
  std::string mLinkPageName;
  std::string mCompletionMessage;
};
