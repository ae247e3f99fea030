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
  None,                  // no login has failed (or the last one succeeded)
  Offline,               // the device has no route to the server
  HostNotFound,          // the name of the "server-url" host does not resolve on a device that is online
  NoAnswer,              // nobody answered at the server's address (refused, timed out)
  ConnectionLost,        // the server closed the connection before its answer was complete
  UntrustedCertificate,  // the certificate is not signed by the trusted CA or names another host
  CertificateDate,       // the certificate has expired or is not yet valid
  Refused,               // the server refused the game (401, 403)
  ServerError,           // the server answered with an error (5xx, or another status that is no answer)
  UnreadableReply,       // the server's reply could not be read (garbled, cut short, no whole user)
  Other,                 // no request was made, or it failed in a way none of the above names
};

// The cause of a failed login from what its failure callback got: the failed request's loader, the
// text of what was wrong with a reply that came back (UnreadableReply), or nothing when no request
// was made (Other).
ZDLoginFailure ZDLoginFailureOf(const ns::Value& failure);
// Why the server cannot be reached before anything is sent: its name does not resolve, or the device
// is offline.
ZDLoginFailure ZDUnreachableServerFailure();

// What happened and what puts it right, naming the server of the "server-url" setting (masked): for a
// page and a notice alike. Offline: the returning player's text (a first run has its own, as the page
// says). None and Other: the fixed "Unable to login" notice.
std::string ZDLoginFailureText(ZDLoginFailure cause);
// A returning player's notice for the cause: the same, short enough for the two lines a banner holds
// for the moment it stays; a certificate out of its dates gets the clock notice.
std::string ZDLoginFailureNoticeText(ZDLoginFailure cause);

// Logs "Login failed: <told> [<detail>]": the words the player was told, then what the failure
// callback got (as ZDLoginFailureOf reads it) and the setting that puts the cause right.
void ZDLogLoginFailure(ZDLoginFailure cause, const ns::Value& failure, const std::string& told);
