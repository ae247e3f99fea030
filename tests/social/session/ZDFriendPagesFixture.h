// The friend pages' fixture: the session fixture with the friends and credential services running,
// a signed-in local player, a page stack in the game's window, and helpers to read what reached the
// stand-in.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/views/NavigationController.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDNavigationController.h"
#include "social/services/account/ZDUsersCredentialService.h"
#include "social/services/friends/ZDFriendsService.h"
#include "tests/social/session/ZDLookCapture.h"
#include "tests/social/session/ZDSessionFixture.h"

namespace friends_test {

class FriendPagesFixture : public session_test::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    withAccount();
    useGameArt();
    setReachable(true);
    ZuraDuzav::setSuccessfullyBootstrapped(true);
    ZDUsersCredentialService::initializeService();
    ZDFriendsService::initializeService();
  }

  void TearDown() override {
    window_->setRootViewController(nullptr);
    stack_ = nullptr;
    ZDFriendsService::shutdownService();
    ZDUsersCredentialService::shutdownService();
    SessionFixture::TearDown();
  }

  // A stack in the window with the pages given, the first its root, the rest pushed without animation.
  void showStack(const std::vector<ns::Ref<ui::ViewController>>& pages) {
    stack_ = ZDNavigationController::navigationControllerWithRoot(pages.front());
    window_->setRootViewController(stack_);
    for (size_t index = 1; index < pages.size(); ++index) stack_->pushViewController(pages[index], false);
  }

  template <typename Page>
  static ns::Ref<Page> load(const std::string& name) {
    ns::Ref<ui::ViewController> page = ZDControllerLoader::load(name);
    return ns::Ref<Page>(dynamic_cast<Page*>(page.get()));
  }

  // The recorded requests whose path ends so.
  // The top page, once it is of the kind and the stack has stopped moving.
  template <typename Page>
  Page* waitForTop() {
    Page* page = nullptr;
    waitFor([&] {
      advance(0.05);
      page = dynamic_cast<Page*>(stack_->topViewController());
      return page != nullptr && !stack_->isTransitioning();
    });
    return page;
  }

  // The stack as drawn, for a look.
  void capture(const char* name) const {
    if (!stack_) return;
    window_->layoutIfNeeded();
    captureForLook(stack_->view(), name);
  }

  ns::Ref<ui::NavigationController> stack_;
};

// A sectioned credential reply holding the types, all linked.
inline std::string credentialsReply(const std::vector<std::string>& types) {
  std::string body =
      "<?xml version=\"1.0\"?><resource_sections><resource_section><name>Linked</name><resources>";
  for (const std::string& type : types) {
    body += "<users_credential><credential_type>" + type +
            "</credential_type><is_linked>true</is_linked>"
            "</users_credential>";
  }
  return body + "</resources></resource_section></resource_sections>";
}

}  // namespace friends_test
