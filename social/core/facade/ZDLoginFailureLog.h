// Why a login failed, told once in words a player understands: the cause of a failed login (from
// its loader, or from reachability when none was sent), the sentence that says what happened and
// what puts it right, and the one log line a failure writes, those words first and the technical
// detail (the error, the status, the setting that fixes it, the server masked) after them. Main
// thread.
#pragma once

#include <string>

#include "platform/ns/collections/Value.h"

// A secure-connection or certificate failure (the codes -1200, -1201, -1202).
bool ZDIsCertificateProblem(int code);

// Why a login failed, as far as the player is told.
enum class ZDLoginFailure {
  None,                     // no login has failed (or the last one succeeded)
  Offline,                  // the device has no network at all
  HostNotFound,             // the name of the "server-url" host does not exist
  NameServerSilent,         // no name server answered the look-up of the host: a network problem
  NoAnswer,                 // nobody answered at the server's address (refused, timed out, unreachable host)
  ConnectionLost,           // the server closed the connection before its answer was complete
  UntrustedCertificate,     // the certificate is not signed by the trusted CA
  CertificateForOtherHost,  // the certificate was made for another host than the one asked
  CertificateDate,          // the certificate has expired or is not yet valid
  ServerSpeaksNoTLS,        // an https URL's server answered in something else than TLS (plain HTTP)
  Refused,                  // the server refused the game (401 for the game's key, 403)
  AccountRefused,    // the server refused the account's token (401 "token_..."): logged out, sign in again
  NotOffered,        // the server offers no login at that address (404, 405, 410, 501)
  ServerError,       // the server answered with an error (5xx, or refused without a reason)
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

// What happened and what puts it right, naming the server of the "server-url" setting (masked): for a
// page and a notice alike; `failure` (what the failure callback got) gives the names of a certificate
// made for another host. Offline: the returning player's text (a first run has its own, as the page
// says). None and Other: the fixed "Unable to login" notice.
std::string ZDLoginFailureText(ZDLoginFailure cause, const ns::Value& failure = ns::Value());
// A returning player's notice for the cause: the same, short enough for the two lines a banner holds
// for the moment it stays; a certificate out of its dates gets the clock notice.
std::string ZDLoginFailureNoticeText(ZDLoginFailure cause, const ns::Value& failure = ns::Value());

// Logs "Login failed: <told> [<detail>]": the words the player was told, then what the failure
// callback got (as ZDLoginFailureOf reads it) and the setting that puts the cause right.
void ZDLogLoginFailure(ZDLoginFailure cause, const ns::Value& failure, const std::string& told);
