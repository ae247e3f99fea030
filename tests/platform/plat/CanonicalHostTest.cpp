// One host however it is spelt: each form of an address or a name read to its one text, and a host
// that is none refused with the reason a setting's refusal shows.
#include <gtest/gtest.h>

#include "platform/plat/net/CanonicalHost.h"

namespace {

// Runs a table of hosts through canonicalHost: a valid one must give its single text, a refused
// one an empty text and a reason. The reason is searched for a fragment only, so its other wording
// may change.
TEST(PlatCanonicalHost, EachSpellingReadsToOneTextAndOtherTextIsRefusedWithItsReason) {
  const struct {
    const char* host;
    const char* text;     // "" when refused
    const char* problem;  // part of the reason when refused
  } cases[] = {
      {"localhost", "localhost", ""},
      {"LOCALHOST.", "localhost", ""},
      {"%4C%6f%63%61%6C%68%6F%73%74", "localhost", ""},
      {"xn--bcher-kva.example", "xn--bcher-kva.example", ""},
      {"127.1", "127.0.0.1", ""},
      {"127.0.1", "127.0.0.1", ""},
      {"0x7F000001", "127.0.0.1", ""},
      {"0X7f.0x.0.1", "127.0.0.1", ""},
      {"017700000001", "127.0.0.1", ""},
      {"255.255.255.255", "255.255.255.255", ""},
      {"[::]", "[::]", ""},
      {"[0:0:0:0:0:0:0:1]", "[::1]", ""},
      {"[1:2:3:4:5:6:7:8]", "[1:2:3:4:5:6:7:8]", ""},
      {"[1:0:0:2:0:0:0:3]", "[1:0:0:2::3]", ""},
      {"[0:0:1:0:0:1:0:0]", "[::1:0:0:1:0:0]", ""},
      {"[::1.2.3.4]", "[::102:304]", ""},
      {"[fe80::1%25eth0.5]", "[fe80::1%25eth0.5]", ""},
      {"", "", "is empty"},
      {".", "", "is empty"},
      {"[::1", "", "has an unclosed \"[\""},
      {"[::1]x", "", "has text after its \"]\""},
      {"[::1::2]", "", "which is no IPv6 address"},
      {"[1:2:3:4:5:6:7]", "", "which is no IPv6 address"},
      {"[::1.2.3.04]", "", "which is no IPv6 address"},
      {"[::1.2.3]", "", "which is no IPv6 address"},
      {"[12345::]", "", "which is no IPv6 address"},
      {"[fe80::1%eth0]", "", "zone"},
      {"[fe80::1%25e/0]", "", "zone"},
      {"256.1.1.1", "", "has a part above 255"},
      {"1.2.3.4.5", "", "more than four parts"},
      {"1.2.65536", "", "out of range"},
      {"0x1.08", "", "\"08\" in its IPv4 address, which is no number"},
      {"1..2", "", "\"\" in its IPv4 address"},
      {"a b", "", "holds %20"},
      {"a%2fb", "", "holds \"/\""},
      {"a%00b", "", "holds %00"},
      {"h]", "", "holds \"]\""},
      {"%25", "", "holds \"%\""},
      {"caf%C3%A9", "", "is not ASCII"},
  };
  for (const auto& c : cases) {
    const plat::CanonicalHost host = plat::canonicalHost(c.host);
    EXPECT_EQ(host.text, c.text) << c.host;
    // A host counts as true exactly when it was accepted, so callers can test the result itself.
    EXPECT_EQ(static_cast<bool>(host), *c.text != '\0') << c.host << ": " << host.problem;
    if (*c.text == '\0') {
      EXPECT_NE(host.problem.find(c.problem), std::string::npos) << c.host << ": " << host.problem;
    }
  }
}

}  // namespace
