// Configuring curl from a request, reading heads and bodies from its callbacks, naming its errors.
#include "platform/ns/net/CurlTransfer.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <mutex>

#include "platform/ns/net/CurlLibrary.h"
#include "platform/ns/net/URLError.h"
#include "platform/ns/strings/AsciiText.h"
#include "platform/plat/net/CertificateNames.h"
#include "platform/plat/net/NetworkRoute.h"
#include "platform/plat/net/Unreachable.h"
#include "platform/plat/system/Log.h"

namespace ns {
namespace {

constexpr long kMaximumRedirects = 16;

struct TrustSettings {
  std::mutex mutex;
  std::filesystem::path certificatesFile;
};

TrustSettings& trustSettings() {
  static TrustSettings settings;
  return settings;
}

// A header line's value: blanks before it, white space and the line end after it dropped.
std::string_view trimHeaderValue(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

bool hasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// The header fields that frame a request's body on the wire.
bool isBodyFraming(const std::string& name) {
  return equalsIgnoringCase(name, "Content-Length") || equalsIgnoringCase(name, "Transfer-Encoding");
}

// Statuses curl follows when the head names a Location.
bool isFollowedRedirect(int status) {
  return status == 300 || status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

Error errorForCurlResult(CURLcode result) {
  switch (result) {
    case CURLE_UNSUPPORTED_PROTOCOL:
      return URLError(URLErrorUnsupportedURL, "unsupported URL");
    case CURLE_URL_MALFORMAT:
      return URLError(URLErrorBadURL, "bad URL");
    // A failed look-up or connect, of the server or its proxy, is read by errorForResult.
    case CURLE_OPERATION_TIMEDOUT:
      return URLError(URLErrorTimedOut, "The request timed out.");
    case CURLE_TOO_MANY_REDIRECTS:
      return URLError(URLErrorHTTPTooManyRedirects, "too many HTTP redirects");
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_ISSUER_ERROR:
      return URLError(URLErrorServerCertificateUntrusted, "The certificate for this server is invalid.");
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_USE_SSL_FAILED:
      return URLError(URLErrorSecureConnectionFailed,
                      "An SSL error has occurred and a secure connection to the server cannot be made.");
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
      return URLError(URLErrorNetworkConnectionLost, "The network connection was lost.");
    default:
      return URLError(URLErrorBadServerResponse, "bad server response");
  }
}

// The error with the facts of the proxy it is about.
Error aboutProxy(Error error, const EnvironmentProxy& proxy) {
  error.userInfo[kURLErrorProxyKey] = proxy.shown;
  error.userInfo[kURLErrorProxyVariableKey] = proxy.variable;
  return error;
}

// What a failure of the proxy itself means: its name not found, its address silent, a refusal to
// open the way to the server, no answer in time; nothing when the failure lies past the proxy, or
// when the machine is offline (no proxy could be reached then, and none is to blame).
std::optional<Error> proxyError(const CurlTransfer::Failure& failure) {
  if (!failure.proxy) return std::nullopt;
  const EnvironmentProxy& proxy = *failure.proxy;
  if (failure.proxyStatus >= 300 || failure.result == CURLE_PROXY) {
    Error error = aboutProxy(URLError(URLErrorCannotConnectToHost,
                                      "The proxy " + proxy.shown + " did not open the way to the server."),
                             proxy);
    if (failure.proxyStatus != 0)
      error.userInfo[kURLErrorProxyStatusKey] = std::to_string(failure.proxyStatus);
    return error;
  }
  if (failure.result == CURLE_OPERATION_TIMEDOUT && !failure.proxyAnswered)
    return aboutProxy(URLError(URLErrorTimedOut, "The proxy " + proxy.shown + " did not answer in time."),
                      proxy);
  std::optional<plat::FailedStep> step;
  if (failure.result == CURLE_COULDNT_RESOLVE_PROXY) {
    // As for a server's name: curl cannot tell a name server's "no such name" from no answer.
    step = plat::FailedStep::lookUp(failure.online ? plat::NameLookupFailure::NoSuchName
                                                   : plat::NameLookupFailure::NoAnswer);
  } else if (failure.result == CURLE_COULDNT_CONNECT && !failure.proxyAnswered) {
    step = plat::FailedStep::connect(static_cast<int>(failure.osErrno));
  }
  if (!step) return std::nullopt;
  switch (plat::whyUnreachable(*step, failure.online)) {
    case plat::Unreachable::Offline:
      return URLError(URLErrorNotConnectedToInternet, "The Internet connection appears to be offline.");
    case plat::Unreachable::NoSuchName:
    case plat::Unreachable::NameServerSilent:
      return aboutProxy(URLError(URLErrorCannotFindHost, "The proxy " + proxy.shown + " could not be found."),
                        proxy);
    case plat::Unreachable::NoAnswer:
      break;
  }
  return aboutProxy(URLError(URLErrorCannotConnectToHost, "The proxy " + proxy.shown + " did not answer."),
                    proxy);
}

}  // namespace

Error CurlTransfer::errorForResult(const Failure& failure) {
  if (std::optional<Error> error = proxyError(failure)) return *error;
  if (!failure.refusedRedirect.empty()) {
    Error error =
        URLError(URLErrorRequiresSecureConnection,
                 "The server sent the request on to a URL that is not https, which is not followed.");
    error.userInfo[kURLErrorRedirectTargetKey] = failure.refusedRedirect;
    return error;
  }
  // OpenSSL's X509_V_ERR_CERT_NOT_YET_VALID and X509_V_ERR_CERT_HAS_EXPIRED.
  constexpr long kCertificateNotYetValid = 9;
  constexpr long kCertificateExpired = 10;
  std::optional<plat::FailedStep> step;
  if (failure.result == CURLE_COULDNT_RESOLVE_HOST) {
    // curl does not tell a name server's "no such name" from no answer: without a route none could
    // have answered, and with one the failure is taken as the name's (the name-lookup path,
    // plat::HostReachability, tells the two apart).
    step = plat::FailedStep::lookUp(failure.online ? plat::NameLookupFailure::NoSuchName
                                                   : plat::NameLookupFailure::NoAnswer);
  }
  if (failure.result == CURLE_COULDNT_CONNECT)
    step = plat::FailedStep::connect(static_cast<int>(failure.osErrno));
  if (step) {
    switch (plat::whyUnreachable(*step, failure.online)) {
      case plat::Unreachable::Offline:
        return URLError(URLErrorNotConnectedToInternet, "The Internet connection appears to be offline.");
      case plat::Unreachable::NoSuchName:
        return URLError(URLErrorCannotFindHost, "A server with the specified hostname could not be found.");
      case plat::Unreachable::NameServerSilent:
        return URLError(URLErrorDNSLookupFailed, "The name server did not answer.");
      case plat::Unreachable::NoAnswer:
        return URLError(URLErrorCannotConnectToHost, "Could not connect to the server.");
    }
  }
  if (failure.result == CURLE_PEER_FAILED_VERIFICATION) {
    if (failure.verifyResult == kCertificateExpired || failure.verifyResult == kCertificateNotYetValid) {
      const bool expired = failure.verifyResult == kCertificateExpired;
      Error error = URLError(URLErrorServerCertificateHasBadDate,
                             expired ? "The certificate for this server has expired."
                                     : "The certificate for this server is not yet valid.");
      error.userInfo[kURLErrorCertificateDatesKey] = expired ? "expired" : "not yet valid";
      return error;
    }
    if (!failure.certificateNames.empty()) {
      std::string names;
      for (const std::string& name : failure.certificateNames) names += (names.empty() ? "" : ", ") + name;
      Error error =
          URLError(URLErrorServerCertificateUntrusted, "The certificate for this server was made for " +
                                                           names + ", not for " + failure.host + ".");
      error.userInfo[kURLErrorCertificateNamesKey] = names;
      error.userInfo[kURLErrorFailingHostKey] = failure.host;
      return error;
    }
  }
  if (failure.result == CURLE_SSL_CONNECT_ERROR && failure.serverSpeaksNoTLS) {
    Error error =
        URLError(URLErrorSecureConnectionFailed, "The server does not speak HTTPS at this address.");
    error.userInfo[kURLErrorServerSpeaksNoTLSKey] = "yes";
    error.userInfo[kURLErrorFailingHostKey] = failure.host;
    return error;
  }
  return errorForCurlResult(failure.result);
}

void CurlTransfer::useBasicCredential(const URLCredential& credential) {
  if (easy_ == nullptr) return;
  curl().easy_setopt(easy_, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
  curl().easy_setopt(easy_, CURLOPT_USERNAME, credential.user.c_str());
  curl().easy_setopt(easy_, CURLOPT_PASSWORD, credential.password.c_str());
}

void CurlTransfer::setTrustedCertificatesFile(const std::filesystem::path& file) {
  std::lock_guard<std::mutex> lock(trustSettings().mutex);
  trustSettings().certificatesFile = file;
}

CurlTransfer::CurlTransfer(const URLRequest& request, bool followsRedirects)
    : request_(request), easy_(nullptr), followsRedirects_(followsRedirects) {
  if (!request_.url()) {
    configurationError_ = URLError(URLErrorBadURL, "bad URL");
    return;
  }
  const URL& url = *request_.url();
  if (!url.hasScheme("http") && !url.hasScheme("https")) {
    configurationError_ = URLError(URLErrorUnsupportedURL, "unsupported URL");
    return;
  }
  const CurlLibrary* library = CurlLibrary::get();
  easy_ = library != nullptr ? library->easy_init() : nullptr;
  if (easy_ == nullptr || !configure(followsRedirects)) {
    if (!configurationError_) configurationError_ = URLError(URLErrorBadURL, "the request cannot be sent");
  }
}

CurlTransfer::~CurlTransfer() {
  if (easy_ != nullptr) curl().easy_cleanup(easy_);
  if (headerList_ != nullptr) curl().slist_free_all(headerList_);
}

bool CurlTransfer::configure(bool followsRedirects) {
  const URL& url = *request_.url();
  bool ok = true;
  auto set = [&ok, this](CURLoption option, auto value) {
    ok = ok && curl().easy_setopt(easy_, option, value) == CURLE_OK;
  };
  set(CURLOPT_URL, url.absoluteString().c_str());
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  // What was sent over TLS never follows a redirect into the clear (a 307 would re-send the body).
  set(CURLOPT_REDIR_PROTOCOLS_STR, url.hasScheme("https") ? "https" : "http,https");
  set(CURLOPT_FOLLOWLOCATION, followsRedirects ? 1L : 0L);
  set(CURLOPT_MAXREDIRS, kMaximumRedirects);
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  // The server's certificate stays readable after a failed check, to name the host it was made for.
  set(CURLOPT_CERTINFO, 1L);
  {
    std::lock_guard<std::mutex> lock(trustSettings().mutex);
    if (!trustSettings().certificatesFile.empty())
      set(CURLOPT_CAINFO, trustSettings().certificatesFile.c_str());
  }
  // The environment's proxy, decided once (loopback traffic goes without one): curl is told it, or
  // none, and reads the environment no more, so that a failure names the proxy that was used.
  proxy_ = EnvironmentProxy::forURL(url);
  set(CURLOPT_PROXY, proxy_ ? proxy_->value.c_str() : "");
  set(CURLOPT_NOPROXY, "");
  set(CURLOPT_NOSIGNAL, 1L);
  // A transfer ended (its time-out, a cancel) while its host's name is being looked up leaves the
  // look-up's thread to end on its own, instead of waiting for it, on this thread, as long as the
  // name servers take. A libcurl older than 7.87 knows no such option and waits.
  curl().easy_setopt(easy_, CURLOPT_QUICK_EXIT, 1L);
  set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  set(CURLOPT_ERRORBUFFER, errorText_);
  set(CURLOPT_HEADERFUNCTION, &CurlTransfer::onHeader);
  set(CURLOPT_HEADERDATA, this);
  set(CURLOPT_WRITEFUNCTION, &CurlTransfer::onBody);
  set(CURLOPT_WRITEDATA, this);
  set(CURLOPT_XFERINFOFUNCTION, &CurlTransfer::onProgress);
  set(CURLOPT_XFERINFODATA, this);
  set(CURLOPT_NOPROGRESS, 0L);
  if (request_.replyLengthLimit() > 0)
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request_.replyLengthLimit()));

  const std::string& method = request_.HTTPMethod();
  const Data& body = request_.HTTPBody();
  bool methodIsToken = !method.empty() && std::all_of(method.begin(), method.end(), [](unsigned char c) {
    return std::isalnum(c) ||
           std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
  });
  if (!methodIsToken) {
    configurationError_ = URLError(URLErrorBadURL, "the request's method is not an HTTP method");
    return false;
  }
  if (method == "GET") {
    set(CURLOPT_HTTPGET, 1L);
  } else if (method == "HEAD") {
    set(CURLOPT_NOBODY, 1L);
  } else {
    // curl sends a request again, on a new connection, when a reused one closes before any reply:
    // a request that changes something (a score, a purchase) must never arrive twice, so it never
    // rides a reused connection, and such a close fails it as a lost connection.
    set(CURLOPT_FRESH_CONNECT, 1L);
    if (method != "POST") set(CURLOPT_CUSTOMREQUEST, method.c_str());
    if (method == "POST" || !body.empty()) {
      set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.length()));
      set(CURLOPT_POSTFIELDS, body.empty() ? "" : reinterpret_cast<const char*>(body.bytes()));
    }
  }

  for (const auto& [name, value] : request_.allHTTPHeaderFields().fields()) {
    if (name.empty() || hasLineBreak(name) || hasLineBreak(value) || name.find(':') != std::string::npos) {
      configurationError_ = URLError(URLErrorBadURL, "the request has a malformed header field");
      return false;
    }
    // How the body is framed is said by curl, for the body it sends: a redirect that turns a POST
    // into a GET drops the body, and a length given with the request would still announce it, so
    // that the server waits for bytes that never come.
    if (isBodyFraming(name)) continue;
    // "Name;" is curl's spelling of a field sent with an empty value ("Name:" would remove it).
    headerList_ =
        curl().slist_append(headerList_, (value.empty() ? name + ";" : name + ": " + value).c_str());
  }
  // The platform never waits for "100 Continue" before sending a body.
  headerList_ = curl().slist_append(headerList_, "Expect:");
  set(CURLOPT_HTTPHEADER, headerList_);
  return ok;
}

void CurlTransfer::limitBlockingTime(double seconds) {
  if (easy_ == nullptr) return;
  long whole = std::max(1L, static_cast<long>(std::ceil(seconds)));
  curl().easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT, whole);
  curl().easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl().easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, whole);
  if (request_.deadlineInterval() > 0.0) {
    curl().easy_setopt(easy_, CURLOPT_TIMEOUT_MS,
                       static_cast<long>(std::ceil(request_.deadlineInterval() * 1000.0)));
  }
}

size_t CurlTransfer::onHeader(char* buffer, size_t size, size_t count, void* self) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  transfer->activity_ = true;
  transfer->headerLine(std::string_view(buffer, size * count));
  return size * count;
}

size_t CurlTransfer::onBody(char* buffer, size_t size, size_t count, void* self) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  transfer->activity_ = true;
  // Bodies of skipped heads (a redirect's page) are not the reply's.
  if (!transfer->finalHeadSeen_) return size * count;
  transfer->bodyBytes_ += size * count;
  const size_t limit = transfer->request_.replyLengthLimit();
  if (limit > 0 && transfer->bodyBytes_ > limit) {
    // A reply without a length: a short count makes curl stop with a write error.
    transfer->replyTooLong_ = true;
    return 0;
  }
  transfer->pendingData_.append(buffer, size * count);
  return size * count;
}

int CurlTransfer::onProgress(void* self, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  if (downloaded + uploaded != transfer->bytesMoved_) {
    transfer->bytesMoved_ = downloaded + uploaded;
    transfer->activity_ = true;
  }
  return 0;
}

void CurlTransfer::headerLine(std::string_view line) {
  if (finalHeadSeen_) return;  // trailers
  if (line.starts_with("HTTP/")) {
    headFields_ = HTTPHeaderFields();
    headStatus_ = 0;
    size_t space = line.find(' ');
    if (space != std::string_view::npos) {
      for (char c : line.substr(space + 1, 3)) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        headStatus_ = headStatus_ * 10 + (c - '0');
      }
    }
    return;
  }
  std::string_view content = trimHeaderValue(line);
  if (content.empty()) {
    headComplete();
    return;
  }
  if (line.front() == ' ' || line.front() == '\t') {
    // A folded line continues the previous field.
    if (!headFields_.empty()) {
      const auto& last = headFields_.fields().back();
      headFields_.setValue(last.second + " " + std::string(content), last.first);
    }
    return;
  }
  size_t colon = content.find(':');
  if (colon == std::string_view::npos) return;
  std::string name(trimHeaderValue(content.substr(0, colon)));
  std::string value(trimHeaderValue(content.substr(colon + 1)));
  if (headFields_.valueForField(name)) {
    headFields_.setValue(*headFields_.valueForField(name) + ", " + value, name);
  } else {
    headFields_.setValue(value, name);
  }
}

CurlTransfer::Failure CurlTransfer::failureOf(CURLcode result) const {
  Failure failure;
  failure.result = result;
  curl().easy_getinfo(easy_, CURLINFO_OS_ERRNO, &failure.osErrno);
  curl().easy_getinfo(easy_, CURLINFO_SSL_VERIFYRESULT, &failure.verifyResult);
  const std::optional<URL> url = effectiveURL();
  failure.host = url ? url->host() : "";
  // Only a failed look-up or connect asks whether the machine has a route at all.
  if (result == CURLE_COULDNT_RESOLVE_HOST || result == CURLE_COULDNT_RESOLVE_PROXY ||
      result == CURLE_COULDNT_CONNECT)
    failure.online = plat::hasNetworkRoute();
  failure.proxy = proxy_;
  if (proxy_) {
    char* address = nullptr;
    curl().easy_getinfo(easy_, CURLINFO_PRIMARY_IP, &address);
    curl().easy_getinfo(easy_, CURLINFO_HTTP_CONNECTCODE, &failure.proxyStatus);
    const bool connected = address != nullptr && address[0] != '\0';
    // An https URL goes through a tunnel the proxy opens; a plain one is handed to the proxy whole.
    const bool tunnelled = url && url->hasScheme("https");
    failure.proxyAnswered =
        connected && (!tunnelled || (failure.proxyStatus >= 200 && failure.proxyStatus < 300));
  }
  const std::optional<std::string> location =
      lastHead_ ? lastHead_->valueForHTTPHeaderField("Location") : std::nullopt;
  if (result == CURLE_UNSUPPORTED_PROTOCOL && location && url &&
      isFollowedRedirect(lastHead_->statusCode())) {
    if (const std::optional<URL> target = URL::URLWithStringRelativeToURL(*location, *url))
      failure.refusedRedirect = target->absoluteString();
  }
  if (result == CURLE_PEER_FAILED_VERIFICATION) {
    // The server's own certificate comes first in the chain curl gathered.
    curl_certinfo* chain = nullptr;
    if (curl().easy_getinfo(easy_, CURLINFO_CERTINFO, &chain) == CURLE_OK && chain != nullptr &&
        chain->num_of_certs > 0) {
      for (const curl_slist* field = chain->certinfo[0]; field != nullptr; field = field->next) {
        const std::string_view text(field->data);
        if (!text.starts_with("Cert:")) continue;
        const std::string_view pem = text.substr(5);
        if (!plat::certificateIsFor(pem, failure.host))
          failure.certificateNames = plat::certificateNames(pem);
      }
    }
  }
  // curl names OpenSSL's reason only in its text: a first record that is not TLS has a wrong version.
  failure.serverSpeaksNoTLS =
      result == CURLE_SSL_CONNECT_ERROR &&
      std::string_view(errorText_).find("wrong version number") != std::string_view::npos;
  return failure;
}

Error CurlTransfer::timeoutError() const {
  if (easy_ == nullptr) return URLError(URLErrorTimedOut, "The request timed out.");
  return errorForResult(failureOf(CURLE_OPERATION_TIMEDOUT));
}

std::optional<URL> CurlTransfer::effectiveURL() const {
  char* text = nullptr;
  if (curl().easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &text) == CURLE_OK && text != nullptr) {
    if (std::optional<URL> url = URL::URLWithString(text)) return url;
  }
  return request_.url();
}

void CurlTransfer::headComplete() {
  if (headStatus_ < 200) return;  // 1xx: more heads follow
  lastHead_.emplace(*effectiveURL(), headStatus_, headFields_);
  if (followsRedirects_ && isFollowedRedirect(headStatus_) && headFields_.valueForField("Location")) return;
  finalHeadSeen_ = true;
  pendingResponse_ = lastHead_;
}

std::optional<URLResponse> CurlTransfer::takeResponse() {
  return std::exchange(pendingResponse_, std::nullopt);
}

Data CurlTransfer::takeData() { return std::exchange(pendingData_, Data()); }

bool CurlTransfer::takeActivity() { return std::exchange(activity_, false); }

std::optional<Error> CurlTransfer::finish(CURLcode result) {
  if (result == CURLE_OK) {
    if (!finalHeadSeen_ && lastHead_) {
      finalHeadSeen_ = true;
      pendingResponse_ = lastHead_;
    }
    if (finalHeadSeen_) return std::nullopt;
    return URLError(URLErrorBadServerResponse, "bad server response");
  }
  if (replyTooLong_ || result == CURLE_FILESIZE_EXCEEDED) {
    plat::Log("url loading: a reply longer than %zu bytes was refused", request_.replyLengthLimit());
    pendingData_ = Data();
    return URLError(URLErrorDataLengthExceedsMaximum, "The reply is larger than the client accepts.");
  }
  Error error = errorForResult(failureOf(result));
  // curl's text names hosts and ports, never the request's query.
  plat::Log("url loading: %s (%d): %s", curl().easy_strerror(result), static_cast<int>(result),
            errorText_[0] != '\0' ? errorText_ : "no detail");
  return error;
}

}  // namespace ns
