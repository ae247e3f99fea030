// StandinServer: GoogleTest-side handle on the loopback stand-in of the online service
// (run_standin.py beside this file, run by /usr/bin/python3 because it has python3-oauthlib).
//
// The constructor starts the stand-in on ephemeral 127.0.0.1 ports and returns once it listens;
// the destructor stops it by its pid. Should the test process die first, the stand-in sees its
// standard input close and exits by itself. Tests point the client at baseUrl(), register the
// secrets it signs with, queue replies, and read back what arrived. For HTTPS the fixture makes
// fresh test certificates (for 127.0.0.1 and localhost unless other names are given); caFile() is
// the CA to trust.
//
// Control calls run on the calling thread over a separate plain-HTTP control port and throw
// std::runtime_error when the stand-in refuses them or cannot be reached.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/standin/ChildProcess.h"
#include "tests/standin/KeptRecord.h"
#include "tests/standin/RecordedRequest.h"
#include "tests/standin/RecordedStompFrame.h"
#include "tests/standin/ScriptedReply.h"
#include "tests/standin/TestCertificates.h"

namespace standin {

class StandinServer {
 public:
  enum class Transport { Http, Https };

  explicit StandinServer(Transport transport = Transport::Http,
                         std::string const& certificateNames = TestCertificates::kLoopbackNames);
  // The same on the given service port (0: any free one), for a test that brings the service back
  // where the client already points after stopping an earlier stand-in there; over HTTPS with a
  // certificate of the given validity.
  StandinServer(Transport transport, std::string const& certificateNames, int servicePort,
                TestCertificates::Validity validity = TestCertificates::Validity::Current);
  ~StandinServer();
  StandinServer(StandinServer const&) = delete;
  StandinServer& operator=(StandinServer const&) = delete;

  // "http://127.0.0.1:PORT/" or "https://127.0.0.1:PORT/"; the trailing "/" lets the client
  // append paths such as "oauth/request_token".
  std::string baseUrl() const;
  int port() const { return port_; }
  // The test CA's PEM file for HTTPS; empty for HTTP.
  std::string caFile() const;

  // Requests signed with this consumer key (and token) verify with these secrets.
  void addConsumer(std::string const& key, std::string const& secret);
  void addToken(std::string const& token, std::string const& secret);
  // The "oauth_expires_in" of access tokens the built-in token exchange issues; 0 leaves it out.
  void setAccessTokenLifetime(int seconds);

  void scriptReply(ScriptedReply const& reply);

  // The STOMP-over-TLS presence port (HTTPS only; 0 otherwise). CONNECT is accepted when its
  // passcode is a token given to addToken.
  int stompPort() const { return stompPort_; }
  std::vector<RecordedStompFrame> stompFrames() const;
  // Sends a MESSAGE, or an ERROR (no "message" header when message is empty), to every open
  // STOMP session; dropStompConnections closes them all.
  void pushStompMessage(NameValueList const& headers, std::string const& body);
  void sendStompError(std::optional<std::string> const& message, std::string const& body);
  void dropStompConnections();

  // The built-in high-score answers (used when no reply is scripted): the player each accepted
  // score belongs to, the leaderboards listed (each board's elements and texts; elements go out in name
  // order), and the entries of every batch posted so far (each entry's fields and texts).
  void setHighScorePlayer(std::string const& id, std::string const& name);
  void setLeaderboards(std::vector<NameValueList> const& leaderboards);
  std::vector<std::vector<std::map<std::string, std::string>>> highScoreBatches() const;

  // An account of the service: its user and the access token (with its secret) that is its alone.
  struct Account {
    std::string userId;
    std::string token;
    std::string secret;
    bool operator==(Account const&) const = default;
  };
  // From now on a login gets the account its access token belongs to, as a real service answers:
  // one signed with no account's token (none, or the user id alone) is a stranger's and gets a new
  // account (user ids counted on from the highest known, 1001 for the first; token
  // "account-token-<id>", secret "account-secret-<id>"). Each request is recorded with the account
  // of the token that signed it. `offline` (an "<offline>" element: the game's leaderboards and
  // achievements) goes into every login's answer in place of the built-in one.
  // `tokenPrefix` goes before the tokens and secrets the server issues, so that two servers that
  // number their accounts alike issue tokens apart.
  void setAccounts(std::vector<Account> const& accounts,
                   std::optional<std::string> const& offline = std::nullopt,
                   std::string const& tokenPrefix = "");
  // The accounts set and made since, in that order.
  std::vector<Account> accounts() const;
  // Once accounts are set, the e-mail sign-in (an unsigned POST of "session.xml" with
  // credential[email] and credential[password]) names an account by these, and the device (its
  // "udid") that signed in gets that account at its next login without an account's token.
  static std::string emailOf(Account const& account) {
    return "kicker-" + account.userId + "@accounts.invalid";
  }
  static std::string passwordOf(Account const& account) { return "password-" + account.userId; }
  // The account's token is refused from now on (401); the account gets a new one, which its next
  // e-mail sign-in hands out. An account forgotten is gone with its token, as on a server restored
  // from before it was made; new accounts are still numbered past it.
  void revokeToken(std::string const& userId);
  void forgetAccount(std::string const& userId);

  // The server's own table of the players' records: what a route acted on (whatever became of its
  // answer), never what a request answered 500 before acting, or refused, carried.
  std::vector<KeptRecord> keptRecords() const;
  // A score or percentage the account made on another device, kept as if it had sent it.
  void keepMadeElsewhere(std::string const& userId, bool isScore, std::string const& id,
                         std::string const& value);
  // What a batch of scores is answered with: each entry as sent naming the signing account (the
  // default), naming `user` instead, or, with `best`, the account's best kept on the board where it
  // beats the one sent (the boards in `lowerIsBetter` rank lower first).
  struct ScoreAnswers {
    std::optional<std::string> user;
    bool best = false;
    std::vector<std::string> lowerIsBetter;
  };
  void setScoreAnswers(ScoreAnswers const& answers);

  // How well the service port answers from now on: Up as scripted and built in; Down refuses
  // connections; Error answers 500 before anything acts; Cut lets the answer break off after the
  // fraction `keep` of its body (sent without a length); Empty gives a 2xx answer nothing in it, in
  // the given form (204, 200 with no body, 200 with the XML declaration alone, or 200 with an empty
  // "<resources/>"). Requests whose path ends with one of `spared` are answered as when Up.
  enum class Health { Up, Down, Error, Cut, Empty };
  enum class EmptyForm { NoContent, NoBody, Declaration, EmptyList };
  void setHealth(Health health, double keep = 0.5, EmptyForm form = EmptyForm::NoBody,
                 std::vector<std::string> const& spared = {});
  // The decimals a percentage the built-in achievement answer echoes keeps (none: as sent), as a
  // server that stores fewer decimals than the client sends, and those the answer writes it with
  // (none: as kept; 1 for a kept 33 gives "33.0").
  void setEchoedPercentDecimals(std::optional<int> decimals,
                                std::optional<int> writtenDecimals = std::nullopt);

  // Every request received since the start or the last clearRequests(), in arrival order.
  std::vector<RecordedRequest> requests() const;
  void clearRequests();

 private:
  // Sends one JSON control request and returns the answer's body.
  std::string control(std::string const& method, std::string const& path, std::string const& jsonBody) const;

  std::unique_ptr<TestCertificates> certificates_;  // declared first: outlives the process
  std::unique_ptr<ChildProcess> process_;
  std::string scheme_;
  int port_ = 0;
  int controlPort_ = 0;
  int stompPort_ = 0;
};

}  // namespace standin
