// What a failed look-up or connect means (plat::whyUnreachable), the resolver's results as look-up
// failures, and a certificate's names as TLS host verification reads them.
#include <gtest/gtest.h>
#include <netdb.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/plat/net/CertificateNames.h"
#include "platform/plat/net/NameLookup.h"
#include "platform/plat/net/Unreachable.h"
#include "tests/standin/TestCertificates.h"
#include "tests/support/FileText.h"

namespace {

using plat::FailedStep;
using plat::NameLookupFailure;
using plat::Unreachable;

// Runs tables of cases against the plat network helpers. The first two cover the two halves of a
// failed connection: a resolver result becomes a NameLookupFailure, and a failed step together
// with whether the machine has a route becomes an Unreachable cause. The third makes a certificate
// for each row, reads it back as PEM text and asks which names it holds and which hosts it fits.
// The rows share no state, so their order does not matter.
TEST(PlatUnreachable, EachFailedStepMeansOneCauseByTheMachinesRoutes) {
  const struct {
    const char* name;
    FailedStep step;
    // The route decides just some outcomes. ENETUNREACH means NoAnswer with a route and Offline
    // without one, while a missing name or a refused connection means the same either way, since
    // something did reply.
    bool routed;
    Unreachable why;
  } cases[] = {
      {"no such name", FailedStep::lookUp(NameLookupFailure::NoSuchName), true, Unreachable::NoSuchName},
      {"no such name on a LAN without a default route", FailedStep::lookUp(NameLookupFailure::NoSuchName),
       false, Unreachable::NoSuchName},
      {"silent name server", FailedStep::lookUp(NameLookupFailure::NoAnswer), true,
       Unreachable::NameServerSilent},
      {"no name server within reach", FailedStep::lookUp(NameLookupFailure::NoAnswer), false,
       Unreachable::Offline},
      {"host unreachable", FailedStep::connect(EHOSTUNREACH), true, Unreachable::NoAnswer},
      {"network unreachable on the way", FailedStep::connect(ENETUNREACH), true, Unreachable::NoAnswer},
      {"no route at all", FailedStep::connect(ENETUNREACH), false, Unreachable::Offline},
      {"no route to the host", FailedStep::connect(EHOSTUNREACH), false, Unreachable::Offline},
      {"refused", FailedStep::connect(ECONNREFUSED), true, Unreachable::NoAnswer},
      {"refused on a LAN without a default route", FailedStep::connect(ECONNREFUSED), false,
       Unreachable::NoAnswer},
      {"timed out", FailedStep::connect(ETIMEDOUT), true, Unreachable::NoAnswer},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plat::whyUnreachable(c.step, c.routed), c.why) << c.name;
  }
}

// EAI_NODATA and EAI_ADDRFAMILY, where the name may exist without a usable address, count as
// NoSuchName like EAI_NONAME. Temporary, server and system errors count as NoAnswer, so they do
// not put the blame on the name. Zero is the resolver's success and maps to None.
TEST(PlatUnreachable, OnlyANameServersAnswerSaysTheNameDoesNotExist) {
  const struct {
    int result;
    NameLookupFailure failure;
  } cases[] = {
      {0, NameLookupFailure::None},
      {EAI_NONAME, NameLookupFailure::NoSuchName},
      {EAI_NODATA, NameLookupFailure::NoSuchName},
      {EAI_ADDRFAMILY, NameLookupFailure::NoSuchName},
      {EAI_AGAIN, NameLookupFailure::NoAnswer},
      {EAI_FAIL, NameLookupFailure::NoAnswer},
      {EAI_SYSTEM, NameLookupFailure::NoAnswer},
  };
  for (const auto& c : cases)
    EXPECT_EQ(plat::nameLookupFailureOf(c.result), c.failure) << gai_strerror(c.result);
}

// The names come from the subject alternative names (the common name, 127.0.0.1, is not read beside
// them); the host matches as a verifying client matches it.
TEST(PlatCertificateNames, ACertificateNamesWhatItWasMadeForAndMatchesHostsAsTlsDoes) {
  // names is the exact list in certificate order; madeFor and notFor are hosts to try. In the
  // wildcard row the star stands for one label: a.kicks.test fits, kicks.test and a.b.kicks.test
  // do not. The IPv6 row takes its address with or without brackets.
  const struct {
    const char* altNames;
    std::vector<std::string> names;
    std::vector<std::string> madeFor;
    std::vector<std::string> notFor;
  } cases[] = {
      {"DNS:kicks.example.org, DNS:localhost",
       {"kicks.example.org", "localhost"},
       {"localhost", "KICKS.example.org"},
       {"127.0.0.1", "kicks.example", "other.example.org"}},
      {standin::TestCertificates::kLoopbackNames,
       {"127.0.0.1", "localhost"},
       {"127.0.0.1", "localhost"},
       {"127.0.0.2", "[::1]"}},
      {"DNS:*.kicks.test", {"*.kicks.test"}, {"a.kicks.test"}, {"kicks.test", "a.b.kicks.test"}},
      {"IP:::1", {"::1"}, {"[::1]", "::1"}, {"127.0.0.1"}},
  };
  for (const auto& c : cases) {
    // Adds the row's names to each failure below, where the message itself gives at most the host.
    SCOPED_TRACE(c.altNames);
    const standin::TestCertificates certificates(c.altNames);
    const std::string pem = test_support::fileText(certificates.serverCertificateFile());
    EXPECT_EQ(plat::certificateNames(pem), c.names);
    for (const std::string& host : c.madeFor) EXPECT_TRUE(plat::certificateIsFor(pem, host)) << host;
    for (const std::string& host : c.notFor) EXPECT_FALSE(plat::certificateIsFor(pem, host)) << host;
  }
  // Text that holds no certificate gives an empty list and fits no host.
  EXPECT_TRUE(plat::certificateNames("no certificate").empty());
  EXPECT_FALSE(plat::certificateIsFor("no certificate", "localhost"));
}

}  // namespace
