// URLs as the log shows them: secrets masked in queries, fragments and user information; the rest
// as written.
#include <gtest/gtest.h>

#include "platform/ns/net/LoggableURL.h"

namespace {

TEST(LoggableURL, SecretsAreMaskedAndTheRestStays) {
  struct Case {
    const char* url;
    const char* logged;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080/help.iphone?landscape=0&orientation=Portrait&oauth_consumer_key=product-key"
       "&oauth_nonce=n1&oauth_signature=abc%3D&oauth_signature_method=HMAC-SHA1&oauth_timestamp=9"
       "&oauth_token=access-token&oauth_version=1.0",
       "http://127.0.0.1:8080/help.iphone?landscape=0&orientation=Portrait&oauth_consumer_key=*"
       "&oauth_nonce=n1&oauth_signature=*&oauth_signature_method=*&oauth_timestamp=9"
       "&oauth_token=*&oauth_version=1.0"},
      {"http://127.0.0.1/oauth/done?oauth_token=t&oauth_verifier=v",
       "http://127.0.0.1/oauth/done?oauth_token=*&oauth_verifier=*"},
      {"fbconnect:success#access_token=AT&expires_in=0", "fbconnect:success#access_token=*&expires_in=0"},
      {"fbconnect:success?session={\"session_key\":\"k\",\"secret\":\"s\"}", "fbconnect:success?session=*"},
      {"https://api.example/restserver.php?method=x&api_key=K&sig=S&call_id=1",
       "https://api.example/restserver.php?method=x&api_key=*&sig=*&call_id=1"},
      {"https://user:pass@127.0.0.1/a?b=1", "https://*@127.0.0.1/a?b=1"},
      {"https://user:p@ss@127.0.0.1:8443/", "https://*@127.0.0.1:8443/"},
      {"//user:pass@127.0.0.2/steal", "//*@127.0.0.2/steal"},
      // A password with an unescaped "/", "?" or "#" ends the authority inside itself.
      {"https://user:pa/ss@127.0.0.1:8443/", "https://*@127.0.0.1:8443/"},
      {"https://user:pa?ss=1@127.0.0.1/", "https://*@127.0.0.1/"},
      {"server-url \"https://user:p#a/ss@127.0.0.1/\" is not an https URL",
       "server-url \"https://*@127.0.0.1/\" is not an https URL"},
      {"https://user:pa/ss", "https://*/ss"},
      {"https://[::1]:8443/x@y", "https://[::1]:8443/x@y"},
      {"server-url \"https://user:pass@127.0.0.1\" is not an https URL",
       "server-url \"https://*@127.0.0.1\" is not an https URL"},
      {"http://127.0.0.1/next?to=https://user:pass@127.0.0.2/&then=ftp://u:p@127.0.0.3/",
       "http://127.0.0.1/next?to=https://*@127.0.0.2/&then=ftp://*@127.0.0.3/"},
      {"https://127.0.0.1/users/@me/activities.xml", "https://127.0.0.1/users/@me/activities.xml"},
      {"https://127.0.0.1/fbconnect/get_session?proxy_key=PK&sig=S&auth_token=T&generate_session_secret=1",
       "https://127.0.0.1/fbconnect/get_session?proxy_key=*&sig=*&auth_token=*&generate_session_secret=*"},
      {"zuraduzav:pop", "zuraduzav:pop"},
      {"/images/a.png?X-Amz-Signature=s;Password=p&OAuth%5FToken=t",
       "/images/a.png?X-Amz-Signature=*;Password=*&OAuth%5FToken=*"},
      {"zuraduzav://action/fly?title=Hi%20there#x", "zuraduzav://action/fly?title=Hi%20there#x"},
      {"http://127.0.0.1/a?token", "http://127.0.0.1/a?token"},
      {"http://127.0.0.1/plain/path", "http://127.0.0.1/plain/path"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ns::loggableURL(c.url), c.logged) << c.url;
  EXPECT_EQ(ns::loggableURL(*ns::URL::URLWithString("http://127.0.0.1/p?oauth_token=t")),
            "http://127.0.0.1/p?oauth_token=*");
}

}  // namespace
