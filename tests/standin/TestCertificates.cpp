// Making and removing the test certificates.
#include "tests/standin/TestCertificates.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "tests/standin/ChildProcess.h"

namespace standin {

// Has a shell script fill a new temporary directory with the certificates, and removes that
// directory with the object.
TestCertificates::TestCertificates(std::string const& subjectAltNames, Validity validity) {
  std::string pattern = (std::filesystem::temp_directory_path() / "standin-tls-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so pattern holds the real path afterwards.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a temporary directory for test certificates");
  }
  directory_ = pattern;
  std::vector<std::string> command = {"/bin/sh", STANDIN_DIR "/make_test_certs.sh", directory_.string(),
                                      subjectAltNames};
  // Current passes no third argument to the script.
  if (validity == Validity::Expired) command.emplace_back("expired");
  if (validity == Validity::NotYetValid) command.emplace_back("future");
  ChildProcess script(command, ChildProcess::Pipes::None);
  if (int status = script.wait(); status != 0) {
    // A constructor that throws gets no destructor call, so the directory must go here.
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
    throw std::runtime_error("make_test_certs.sh failed with status " + std::to_string(status));
  }
}

TestCertificates::~TestCertificates() {
  // With an error code, a failed removal doesn't throw; an exception leaving a destructor would
  // end the process.
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

}  // namespace standin
