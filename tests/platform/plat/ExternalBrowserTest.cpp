// The system browser hand-off: only http and https URLs reach the handler; the rest are refused with a
// log line, as is everything while no handler is installed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/plat/system/ExternalBrowser.h"

namespace {

TEST(ExternalBrowserTest, OnlyWebPagesReachTheHandler) {
  std::vector<std::string> opened;
  plat::ExternalBrowser::setHandler([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {{"http://127.0.0.1/a", true},      {"HTTPS://127.0.0.1/b", true},
                        {"itms-apps://store.example/1", false}, {"file:///etc/passwd", false},
                        {"javascript:alert(1)", false},     {"zuraduzav:pop", false},
                        {"//127.0.0.1/no-scheme", false},   {"", false}};
  testing::internal::CaptureStderr();
  for (const Case& c : cases) EXPECT_EQ(plat::ExternalBrowser::open(c.url), c.opens) << c.url;
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(opened, (std::vector<std::string>{"http://127.0.0.1/a", "HTTPS://127.0.0.1/b"}));
  EXPECT_NE(log.find("refused a URL of scheme \"file\""), std::string::npos) << log;

  plat::ExternalBrowser::setHandler(nullptr);
  EXPECT_FALSE(plat::ExternalBrowser::open("http://127.0.0.1/a"));
}

}  // namespace
