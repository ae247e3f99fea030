// The flows the request road and the services hand to the facade: the extended-credentials pages
// named by a reply, and the permission page for a social post.
#include <gtest/gtest.h>

#include "ZDSessionFixture.h"
#include "core/ZDActionRequest.h"
#include "core/ZDExtendedCredentialPage.h"
#include "pages/ZDSocialNotificationController.h"
#include "services/ZDSocialNotification.h"
#include "services/ZDUsersCredential.h"
#include "ui/ZDControllerLoader.h"

namespace {

using session_test::SessionFixture;

// A credential page that records what it is given.
class CredentialPage final : public ZDExtendedCredentialPage {
 public:
  explicit CredentialPage(std::string name) : name_(std::move(name)) {}
  void setRequestRequiringCredential(ns::Ref<ZDActionRequest> request) override { hasRequest = request != nullptr; }
  void setSocialNotification(ns::Ref<ns::Object>) override {}
  void setNextController(ns::Ref<ui::ViewController> next) override { nextPage = std::move(next); }
  const std::string& name() const { return name_; }
  bool hasRequest = false;
  ns::Ref<ui::ViewController> nextPage;

 private:
  std::string name_;
};

class LoginFlows : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    for (const char* page : {"TwitterExtendedCredential", "FacebookExtendedCredential"}) {
      ZDControllerLoader::registerController(std::string("ZD") + page + "Controller",
                                             [page] { return ns::make<CredentialPage>(page); });
    }
  }
  void TearDown() override {
    for (const char* page : {"ZDTwitterExtendedCredentialController", "ZDFacebookExtendedCredentialController"}) {
      ZDControllerLoader::unregisterController(page);
    }
    SessionFixture::TearDown();
  }
  static ns::Data reply(const std::string& errors) { return ns::Data::fromString("<errors>" + errors + "</errors>"); }
};

TEST_F(LoginFlows, AReplyNamingNeitherCredentialPresentsNothingAndBothChainTwitterToFacebook) {
  ZuraDuzav::launchGetExtendedCredentialsFlowForRequest(nullptr, reply("<Other>extended_credentials</Other>"), nullptr);
  EXPECT_EQ(root(), nullptr);
  ZuraDuzav::launchGetExtendedCredentialsFlowForRequest(
      nullptr,
      reply("<TwitterCredential>extended_credentials</TwitterCredential>"
            "<FbconnectCredential>extended_credentials</FbconnectCredential>"),
      nullptr);
  ASSERT_NE(root(), nullptr);
  auto* first = dynamic_cast<CredentialPage*>(root()->contentController());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "TwitterExtendedCredential");
  auto* next = dynamic_cast<CredentialPage*>(first->nextPage.get());
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->name(), "FacebookExtendedCredential");
}

TEST_F(LoginFlows, ThePermissionPageShowsOneIconPerLinkedNetwork) {
  auto twitter = ns::make<ZDUsersCredential>();
  twitter->setCredentialType("twitter");
  auto facebook = ns::make<ZDUsersCredential>();
  facebook->setCredentialType("fbconnect");
  ZuraDuzav::launchRequestUserPermissionForSocialNotification(ZDSocialNotification::withText("Scored!"),
                                                              ns::Array{ns::Value(twitter), ns::Value(facebook)});
  ASSERT_NE(root(), nullptr);
  auto* page = dynamic_cast<ZDSocialNotificationController*>(root()->contentController());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->calls(), (std::vector<std::string>{"setSocialNotification", "addSocialNetworkIcon ZDTwitterIcon.png",
                                                     "addSocialNetworkIcon ZDFacebookIcon.png"}));
}

}  // namespace
