// A certificate's names, read with OpenSSL.
#include "platform/plat/net/CertificateNames.h"

#include <arpa/inet.h>
#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

#include "platform/plat/net/BareHost.h"

namespace plat {
namespace {

// Reads a PEM certificate with OpenSSL, either to list the names it carries or to test whether it
// covers a host. Both entry points parse the text afresh and keep nothing between calls; the
// parsed certificate is owned by a smart pointer using this deleter, so every return frees it. A
// text that does not parse gives an empty list or false.
struct CertificateDeleter {
  void operator()(X509* certificate) const { X509_free(certificate); }
};
using Certificate = std::unique_ptr<X509, CertificateDeleter>;

Certificate readCertificate(std::string_view pem) {
  // The BIO reads the caller's bytes in place, so it must not outlive them; here it ends with the
  // function.
  std::unique_ptr<BIO, decltype(&BIO_free)> text(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())),
                                                 &BIO_free);
  if (!text) return nullptr;
  return Certificate(PEM_read_bio_X509(text.get(), nullptr, nullptr, nullptr));
}

// Copies by length, not up to a NUL, so the text outlives the certificate and a NUL inside it is
// kept.
std::string textOf(const ASN1_STRING* value) {
  return std::string(reinterpret_cast<const char*>(ASN1_STRING_get0_data(value)),
                     static_cast<std::size_t>(ASN1_STRING_length(value)));
}

// An IP address entry (4 or 16 bytes) as text.
std::string addressOf(const ASN1_OCTET_STRING* value) {
  char text[INET6_ADDRSTRLEN] = {};
  const int family = ASN1_STRING_length(value) == 4 ? AF_INET : AF_INET6;
  // Other lengths leave before inet_ntop, which would read 4 or 16 bytes whatever the value holds.
  if (ASN1_STRING_length(value) != 4 && ASN1_STRING_length(value) != 16) return "";
  return inet_ntop(family, ASN1_STRING_get0_data(value), text, sizeof text) != nullptr ? text : "";
}

}  // namespace

std::vector<std::string> certificateNames(std::string_view pem) {
  const Certificate certificate = readCertificate(pem);
  if (!certificate) return {};
  std::vector<std::string> names;
  // Null when the certificate has no such extension; the loop condition and the free below both
  // accept that.
  auto* alternatives = static_cast<GENERAL_NAMES*>(
      X509_get_ext_d2i(certificate.get(), NID_subject_alt_name, nullptr, nullptr));
  for (int index = 0; alternatives != nullptr && index < sk_GENERAL_NAME_num(alternatives); ++index) {
    const GENERAL_NAME* name = sk_GENERAL_NAME_value(alternatives, index);
    if (name->type == GEN_DNS) names.push_back(textOf(name->d.dNSName));
    if (name->type == GEN_IPADD) {
      if (std::string address = addressOf(name->d.iPAddress); !address.empty()) names.push_back(address);
    }
  }
  GENERAL_NAMES_free(alternatives);
  // The subject's common name is only a fallback, for when no DNS or IP entry was listed.
  if (!names.empty()) return names;
  const X509_NAME* subject = X509_get_subject_name(certificate.get());
  const int common = X509_NAME_get_index_by_NID(subject, NID_commonName, -1);
  if (common >= 0) names.push_back(textOf(X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, common))));
  return names;
}

bool certificateIsFor(std::string_view pem, const std::string& host) {
  const Certificate certificate = readCertificate(pem);
  if (!certificate) return false;
  const std::string bare = bareHost(host);
  // Large enough for either family; only whether the text parses matters, not the bytes.
  in6_addr address{};
  const bool literal =
      inet_pton(AF_INET, bare.c_str(), &address) == 1 || inet_pton(AF_INET6, bare.c_str(), &address) == 1;
  // Addresses and names are matched by different rules: "[::1]" becomes "::1" and takes the
  // address check. Comparing with 1 matters because OpenSSL reports errors as negative values,
  // which would otherwise count as true.
  return literal ? X509_check_ip_asc(certificate.get(), bare.c_str(), 0) == 1
                 : X509_check_host(certificate.get(), bare.data(), bare.size(), 0, nullptr) == 1;
}

}  // namespace plat
