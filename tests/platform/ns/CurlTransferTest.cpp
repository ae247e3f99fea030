// Which hosts count as loopback (and so bypass a proxy the environment names): "localhost" and the
// loopback address literals however they are spelt, never a host name that merely starts like one.
#include <gtest/gtest.h>

#include "platform/ns/net/CurlTransfer.h"

namespace {

TEST(NsCurlTransfer, OnlyLocalhostAndLoopbackLiteralsAreLoopbackHosts) {
  struct Case {
    const char* host;
    bool loopback;
  };
  const Case cases[] = {
      {"localhost", true},
      {"LocalHost", true},
      {"127.0.0.1", true},
      {"127.255.0.9", true},
      {"::1", true},
      {"0:0:0:0:0:0:0:1", true},
      {"127.1", true},
      {"0x7f.1", true},
      {"localhost.", true},
      {"%6Cocalhost", true},
      {"127.example.com", false},
      {"127.0.0.1.example", false},
      {"127.0.0.1x", false},
      {"128.0.0.1", false},
      {"::2", false},
      {"localhost.example", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ns::CurlTransfer::isLoopbackHost(c.host), c.loopback) << c.host;
}

}  // namespace
