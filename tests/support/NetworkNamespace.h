// Test support: a test case that runs in a network namespace of its own, set up as a network a
// player meets (tests/support/netns/enter.sh: loopback only, a LAN without a way out, or online with
// servers out of reach; a name server that is silent, says no such name, answers IPv4 look-ups alone
// (127.0.0.1 for any name) or is absent), so that what the case sends never leaves that namespace,
// name servers included.
//
//   TEST_F(Suite, Case) {
//     RUN_IN_NETWORK_NAMESPACE("routed", "silent");
//     ...  // runs in the namespace
//   }
//
// The macro runs the case again, alone, in a new process started by `unshare -rnm` through the
// script, and ends this run with that run's outcome (its output shown when it failed or did not run
// the case); in that run it does nothing and the case goes on. Where the kernel refuses the
// namespaces, the case is skipped with a message that says so.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace test_support {

inline constexpr const char* kNetworkNamespaceVariable = "TEST_NETWORK_NAMESPACE";

// Whether this process is the run in that network with that name server.
inline bool insideNetworkNamespace(const std::string& network, const std::string& nameServer) {
  const char* inside = getenv(kNetworkNamespaceVariable);
  return inside != nullptr && inside == network + " " + nameServer;
}

struct NamespaceRun {
  bool refused = false;  // the kernel gave no namespaces
  int status = -1;       // the run's exit status (-1: it did not exit)
  std::string output;    // both its outputs
  std::string testCase;  // "Suite.Case", as the run names it when it passes
};

// Runs the command through the shell with both outputs gathered.
inline NamespaceRun runGathered(const std::string& command) {
  NamespaceRun run;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (size_t read; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, read);
  const int ended = pclose(pipe);
  run.status = ended != -1 && WIFEXITED(ended) ? WEXITSTATUS(ended) : -1;
  return run;
}

// Why the kernel refuses network namespaces here; empty when it gives them.
inline std::string networkNamespacesRefused() {
  const NamespaceRun probe = runGathered("unshare -rnm true");
  return probe.status == 0 ? ""
                           : "the kernel refuses network namespaces here (unshare -rnm): " + probe.output;
}

// The command that starts another in that network with that name server (put before it).
inline std::string inNetworkNamespace(const std::string& network, const std::string& nameServer) {
  return "unshare -rnm /bin/sh " TEST_SOURCE_DIR "/tests/support/netns/enter.sh " + network + " " +
         nameServer;
}

// Runs the current test case alone in the namespace.
inline NamespaceRun runCaseInNetworkNamespace(const std::string& network, const std::string& nameServer) {
  if (const std::string refused = networkNamespacesRefused(); !refused.empty()) {
    NamespaceRun run;
    run.refused = true;
    run.output = refused;
    return run;
  }
  const testing::TestInfo* current = testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter = std::string(current->test_suite_name()) + "." + current->name();
  NamespaceRun run =
      runGathered(std::string(kNetworkNamespaceVariable) + "='" + network + " " + nameServer + "' " +
                  inNetworkNamespace(network, nameServer) + " " +
                  std::filesystem::read_symlink("/proc/self/exe").string() + " --gtest_filter=" + filter);
  run.testCase = filter;
  return run;
}

}  // namespace test_support

#define RUN_IN_NETWORK_NAMESPACE(network, nameServer)                                                    \
  if (!test_support::insideNetworkNamespace(network, nameServer)) {                                      \
    const test_support::NamespaceRun namespaceRun =                                                      \
        test_support::runCaseInNetworkNamespace(network, nameServer);                                    \
    if (namespaceRun.refused) GTEST_SKIP() << namespaceRun.output;                                       \
    EXPECT_EQ(namespaceRun.status, 0) << "in the namespace (" << network << ", " << nameServer << "):\n" \
                                      << namespaceRun.output;                                            \
    EXPECT_NE(namespaceRun.output.find("[       OK ] " + namespaceRun.testCase), std::string::npos)      \
        << "the case did not pass there:\n"                                                              \
        << namespaceRun.output;                                                                          \
    return;                                                                                              \
  }
