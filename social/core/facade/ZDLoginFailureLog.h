// ZDLogLoginFailure: one log line for a login that failed, saying what went wrong and which setting
// puts it right: a certificate the client does not trust (the "ca-file" setting, given as --ca-file,
// and the host of "server-url"), a server that cannot be reached ("server-url", --server-url), or
// a server that refused the game's key; and the kinds of failure that line, the login page and the
// notices tell apart. Main thread.
#pragma once

class OAuthAPIRequestLoader;

// A secure-connection or certificate failure (the codes -1200, -1201, -1202).
bool ZDIsCertificateProblem(int code);
// No route to the server's host (-1009): the device is offline.
bool ZDIsOffline(int code);
// A server that did not answer: timed out, its host not found, the connection refused or lost.
bool ZDIsServerUnreachable(int code);

// Why a login failed, as far as the player is told.
enum class ZDLoginFailure {
  None,                  // no login has failed (or the last one succeeded)
  Offline,               // no route to the server's host
  Unreachable,           // nobody answered at the server's address
  UntrustedCertificate,  // the certificate is not signed by the trusted CA or names another host
  CertificateDate,       // the certificate has expired or is not yet valid
  Refused,               // the server refused the game (401, 403)
  ServerError,           // the server failed (5xx)
  Other,                 // no request, a reply without a usable login, or another failure
};
// The cause of the failed login whose loader is given (null: no loader, Other).
ZDLoginFailure ZDLoginFailureOf(OAuthAPIRequestLoader* loader);

// `loader` is the failed login's (null when none was made); `serverUrl` the "server-url" setting,
// logged masked (loggableURL: it may carry a password).
void ZDLogLoginFailure(OAuthAPIRequestLoader* loader, const char* serverUrl);
