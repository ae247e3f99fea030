// plat::CertificateNames: the host names and addresses a server certificate was made for, and
// whether it was made for a given host, read from the certificate's PEM text as TLS host
// verification reads it (OpenSSL's X509_check_host and X509_check_ip_asc). Pure: any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Its subject alternative names (DNS names and IP addresses, in its order), or its common name when
// it has none; empty for text that holds no certificate.
std::vector<std::string> certificateNames(std::string_view pem);

// Whether the certificate was made for the host: a name (wildcards as TLS matches them) or an address
// literal (an IPv6 one with or without brackets). False for text that holds no certificate.
bool certificateIsFor(std::string_view pem, const std::string& host);

}  // namespace plat
