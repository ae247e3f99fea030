// Why a login failed, told once in words a player understands: the cause of a failed login (from
// its loader, or from reachability when none was sent), the sentence that says what happened and
// what puts it right, and the one log line a failure writes, those words first and the technical
// detail (the error, the status, the setting that fixes it, the server masked) after them. Main
// thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/collections/Value.h"

// A secure-connection or certificate failure (the codes -1200, -1201, -1202).
bool ZDIsCertificateProblem(int code);

// Why a login failed, as far as the player is told.
enum class ZDLoginFailure {
  None,                     // no login has failed (or the last one succeeded)
  Offline,                  // the device has no network at all
  NoServer,                 // no server is configured (a placeholder "server-url"): nothing was sent
  HostNotFound,             // the name of the "server-url" host does not exist
  NameServerSilent,         // no name server answered the look-up of the host: a network problem
  NoAnswer,                 // nobody answered at the server's address (refused, unreachable host)
  TimedOut,                 // the exchange took too long (the client's bounds, or the server's 408)
  ConnectionLost,           // the server closed the connection before its answer was complete
  ProxyNotFound,            // the proxy the environment names could not be found
  ProxyNoAnswer,            // the proxy did not answer (refused, unreachable, or not in time)
  ProxyRefused,             // the proxy answered but would not open the way to the server
  UntrustedCertificate,     // the certificate is not signed by the trusted CA
  CertificateForOtherHost,  // the certificate was made for another host than the one asked
  CertificateDate,          // the certificate has expired or is not yet valid
  ServerSpeaksNoTLS,        // an https URL's server answered in something else than TLS (plain HTTP)
  RedirectedToPlainHTTP,    // the server sent the login on to a URL that is not https (not followed)
  RedirectedElsewhere,      // the login was sent on to another server, whose answer is not a login
  Refused,                  // the server refused the game (401 for the game's key, 403)
  AccountRefused,    // the server refused the account's token (401 "token_..."): logged out, sign in again
  NotOffered,        // the server offers no login at that address (404, 405, 410, 501)
  Busy,              // the server asks to be asked later (429, 503); its Retry-After says when
  ServerError,       // the server answered with an error (another 5xx, or refused without a reason)
  UnreadableReply,   // the server's reply could not be read (garbled, cut short, no whole user)
  NoRoomForAccount,  // not sent: the login would make an account whose token the device cannot keep
  Other,             // no request was made, or it failed in a way none of the above names
};

// The cause of a failed login from what its failure callback got: the failed request's loader, the
// text of what was wrong with a reply that came back (UnreadableReply), or nothing when no request
// was made (Other). A request that failed before it reached an address takes the reason the
// reachability watch found when it looked the same server up (ZDUnreachableServerFailure).
ZDLoginFailure ZDLoginFailureOf(const ns::Value& failure);
// What the failure callback gets for a login not sent because it would make an account whose token
// the device has no room to keep (NoRoomForAccount).
ns::Value ZDNoRoomForAccountFailure();
// Why the reachability watch finds the server unreachable before anything is sent: its name does not
// exist, no name server answered, nothing answers at its address, or the device is offline.
ZDLoginFailure ZDUnreachableServerFailure();

// What happened and what puts it right, naming the server of the "server-url" setting (masked), for a
// first run's page. `failure` (what the failure callback got) gives the facts the words name: a
// certificate's hosts or dates, the proxy and the variable naming it, where a redirect led, when a
// busy server's login is tried again. Offline: the returning player's text (a first run has its own,
// as the page says). None and Other: the fixed "Unable to login" notice.
std::string ZDLoginFailureText(ZDLoginFailure cause, const ns::Value& failure = ns::Value());
// A returning player's notice for the cause: the same, short enough for the two lines a banner holds
// for the moment it stays; a certificate out of its dates names the certificate, then the clock.
std::string ZDLoginFailureNoticeText(ZDLoginFailure cause, const ns::Value& failure = ns::Value());

// How long after the failure the login is tried again: what a busy server's Retry-After asks, at
// least kShortestRetrySeconds (a server asking for no wait is not asked again at once); nothing for
// any other failure, a busy server that names no wait, or one that asks for more than
// kLongestRetrySeconds (the next start tries again).
inline constexpr double kShortestRetrySeconds = 10.0;
inline constexpr double kLongestRetrySeconds = 24.0 * 60 * 60;
std::optional<double> ZDLoginRetryDelay(const ns::Value& failure);

// Logs "Login failed: <told> [<detail>]": the words the player was told, then what the failure
// callback got (as ZDLoginFailureOf reads it) and the setting that puts the cause right.
void ZDLogLoginFailure(ZDLoginFailure cause, const ns::Value& failure, const std::string& told);
