// The placeholder domain however a host on it is spelt, as the transfer would read the host (escapes
// decoded, any case, a final dot), and nothing else.
#include <gtest/gtest.h>

#include "platform/plat/net/PlaceholderHost.h"

namespace {

TEST(PlatPlaceholderHost, AHostOnTheDomainIsOneHoweverItIsSpelt) {
  const struct {
    const char* host;
    bool placeholder;
  } cases[] = {
      {"example", true},      {"api.zuraduzav.example", true},
      {"API.Example.", true}, {"api%2Ezuraduzav%2Eexample", true},
      {"%65xample", true},    {"example.org", false},
      {"myexample", false},   {"example%2Eorg", false},
      {"127.0.0.1", false},   {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::isPlaceholderHost(c.host), c.placeholder) << c.host;
}

}  // namespace
