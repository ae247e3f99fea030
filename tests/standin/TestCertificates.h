// TestCertificates: a throw-away test CA and a server certificate for 127.0.0.1 and localhost (or
// for the subject alternative names given) signed by it, made by make_test_certs.sh in a new
// temporary directory that the destructor removes. Trusting caFile() accepts the stand-in's HTTPS
// under the certificate's names; any other trust store refuses it.
#pragma once

#include <filesystem>
#include <string>

namespace standin {

class TestCertificates {
 public:
  // The names of the default certificate, in openssl's subjectAltName form.
  static constexpr const char* kLoopbackNames = "IP:127.0.0.1, DNS:localhost";

  // Whether the server certificate is within its dates, expired (a day ago) or not yet valid (from a
  // day on).
  enum class Validity { Current, Expired, NotYetValid };

  // Throws std::runtime_error when the directory or the certificates cannot be made.
  explicit TestCertificates(std::string const& subjectAltNames = kLoopbackNames,
                            Validity validity = Validity::Current);
  ~TestCertificates();
  TestCertificates(TestCertificates const&) = delete;
  TestCertificates& operator=(TestCertificates const&) = delete;

  std::string caFile() const { return (directory_ / "ca.pem").string(); }
  std::string serverCertificateFile() const { return (directory_ / "server.pem").string(); }
  std::string serverKeyFile() const { return (directory_ / "server.key").string(); }

 private:
  std::filesystem::path directory_;
};

}  // namespace standin
