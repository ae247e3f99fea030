// The REST server's secure address: an http base of any letter case becomes https, and nothing else
// is changed.
#include <gtest/gtest.h>

#include "social/foundation/fbclient/FBHosts.h"
#include "tests/social/foundation/fbclient/FBTestSupport.h"

namespace {

using FBHostsTest = fb_test::FBFixture;

TEST_F(FBHostsTest, TheSecureRestAddressIsHttpsWhateverTheCaseOfTheSettingsScheme) {
  const std::pair<const char*, const char*> cases[] = {
      {"http://api.facebook.example/", "https://api.facebook.example/restserver.php"},
      {"HTTP://api.facebook.example/", "https://api.facebook.example/restserver.php"},
      {"Http://api.facebook.example/", "https://api.facebook.example/restserver.php"},
      {"https://api.facebook.example/", "https://api.facebook.example/restserver.php"},
      {"httpx://api.facebook.example/", "httpx://api.facebook.example/restserver.php"},
  };
  for (const auto& [setting, secure] : cases) {
    ZDSettings::Instance()->setSetting(setting, "facebook-rest-url");
    EXPECT_EQ(FBHosts::apiSecureURL(), secure) << setting;
  }
}

}  // namespace
