// Starting the stand-in and speaking its JSON control protocol over libcurl.
#include "tests/standin/StandinServer.h"

#include <curl/curl.h>
#include <openssl/evp.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace standin {

namespace {

using nlohmann::json;

// Starts a Python service process and steers it from the test. The constructor spawns the script
// and waits for one JSON line naming the ports and the scheme, so later calls can rely on them.
// After that everything goes through control(), a blocking HTTP exchange that throws on a
// transport error or a status other than 200. Calls that set something send JSON and ignore the
// answer, while those that read parse the answer into plain structs. The state lives in the
// process, so what they return is a copy from that moment.
constexpr auto kStartTimeout = std::chrono::seconds(10);
// A long, because curl_easy_setopt is variadic and reads this option as one.
constexpr long kControlTimeoutSeconds = 10;

std::string toBase64(std::string const& bytes) {
  // Four characters for each started group of three bytes, plus room for the null that
  // EVP_EncodeBlock appends. Five bytes need 4 * 2 + 1 = 9, and the returned length of 8 trims the
  // null off again.
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int length =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                      reinterpret_cast<unsigned char const*>(bytes.data()), static_cast<int>(bytes.size()));
  text.resize(static_cast<size_t>(length));
  return text;
}

std::string fromBase64(std::string const& text) {
  if (text.size() % 4 != 0) throw std::runtime_error("malformed Base64 from the stand-in");
  std::string bytes(text.size() / 4 * 3, '\0');
  int length =
      EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                      reinterpret_cast<unsigned char const*>(text.data()), static_cast<int>(text.size()));
  if (length < 0) throw std::runtime_error("malformed Base64 from the stand-in");
  // EVP_DecodeBlock counts padding as decoded zero bytes. "TQ==" reports 3 bytes, and taking off 2
  // leaves the single "M".
  size_t padding = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
  bytes.resize(static_cast<size_t>(length) - padding);
  return bytes;
}

// Only a JSON null becomes none; an empty string stays a present, empty value. A missing key has
// already thrown in the caller's at().
std::optional<std::string> optionalText(json const& value) {
  return value.is_null() ? std::nullopt : std::optional<std::string>(value.get<std::string>());
}

// Pairs travel as two-item arrays, which keeps their order and repeated names; a JSON object would
// lose both.
NameValueList pairsFrom(json const& list) {
  NameValueList pairs;
  for (auto const& pair : list) pairs.emplace_back(pair.at(0), pair.at(1));
  return pairs;
}

// Fields are fetched with at(), so a missing one throws instead of leaving a default that a test
// could mistake for a recorded value.
RecordedRequest recordFrom(json const& record) {
  RecordedRequest request;
  request.index = record.at("index");
  request.method = record.at("method");
  request.target = record.at("target");
  request.path = record.at("path");
  request.query = optionalText(record.at("query"));
  request.signedUrl = record.at("signed_url");
  request.headers = pairsFrom(record.at("headers"));
  request.body = fromBase64(record.at("body_base64"));
  request.parameters = pairsFrom(record.at("parameters"));
  for (auto const& part : record.at("parts")) {
    // The braces fill RecordedPart by position, so this order has to follow its declaration.
    request.parts.push_back({optionalText(part.at("name")), optionalText(part.at("filename")),
                             optionalText(part.at("content_type")), pairsFrom(part.at("headers")),
                             fromBase64(part.at("data_base64"))});
  }
  json const& signature = record.at("signature");
  request.signatureOutcome = signature.at("outcome");
  request.signatureDetail = signature.at("detail");
  // A null base string, from a check that stopped early, becomes an empty one.
  request.baseString = optionalText(signature.at("base_string")).value_or("");
  json const& reply = record.at("reply");
  request.replyStatus = reply.at("status");
  request.replySource = reply.at("source");
  request.disconnected = reply.at("disconnect");
  request.replyBody = fromBase64(reply.at("body_base64"));
  request.transport = record.at("transport");
  request.account = optionalText(record.at("account"));
  request.health = record.at("health");
  return request;
}

// libcurl may deliver one answer in several calls, so the data is appended. Returning a number
// other than the bytes offered would make it abort the transfer.
size_t appendToString(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

}  // namespace

StandinServer::StandinServer(Transport transport, std::string const& certificateNames)
    : StandinServer(transport, certificateNames, 0) {}

StandinServer::StandinServer(Transport transport, std::string const& certificateNames, int servicePort,
                             TestCertificates::Validity validity) {
  // The -B option keeps Python from writing bytecode files beside the script. STANDIN_DIR has to
  // be a string literal, as it is joined to the file name at compile time.
  std::vector<std::string> command = {"/usr/bin/python3",    "-B",     STANDIN_DIR "/run_standin.py",
                                      "--stop-on-stdin-eof", "--port", std::to_string(servicePort)};
  if (transport == Transport::Https) {
    // The certificates are made before the process starts because its command line names their
    // files.
    certificates_ = std::make_unique<TestCertificates>(certificateNames, validity);
    command.insert(command.end(), {"--tls-cert", certificates_->serverCertificateFile(), "--tls-key",
                                   certificates_->serverKeyFile()});
  }
  // Both pipes matter: the ready line arrives on standard output, and the open standard input is
  // what --stop-on-stdin-eof refers to.
  process_ = std::make_unique<ChildProcess>(command, ChildProcess::Pipes::StdinAndStdout);
  // Blocks until the line arrives. If this or the parsing throws, process_ is already set and its
  // destructor ends the child.
  json ready = json::parse(process_->readLine(kStartTimeout));
  // The port is taken from the answer and not from servicePort, which may be 0.
  port_ = ready.at("port");
  controlPort_ = ready.at("control_port");
  scheme_ = ready.at("scheme");
  // Stays 0 when the ready line names no such port.
  stompPort_ = ready.value("stomp_port", 0);
}

// Destroying process_ closes the pipes, then terminates and reaps the child.
StandinServer::~StandinServer() = default;

// The result ends in a slash, so a path added to it should not begin with one.
std::string StandinServer::baseUrl() const { return scheme_ + "://127.0.0.1:" + std::to_string(port_) + "/"; }

// Empty over plain HTTP, where no certificates are made.
std::string StandinServer::caFile() const { return certificates_ ? certificates_->caFile() : ""; }

void StandinServer::addConsumer(std::string const& key, std::string const& secret) {
  // The JSON library turns a list of pairs that begin with strings into an object, so key "k" and
  // secret "s" are sent as {"consumers":{"k":"s"}}.
  control("POST", "/secrets", json{{"consumers", {{key, secret}}}}.dump());
}

void StandinServer::addToken(std::string const& token, std::string const& secret) {
  control("POST", "/secrets", json{{"tokens", {{token, secret}}}}.dump());
}

void StandinServer::setAccessTokenLifetime(int seconds) {
  control("POST", "/issuer", json{{"expires_in", seconds}}.dump());
}

void StandinServer::scriptReply(ScriptedReply const& reply) {
  // Starting from an explicit array sends [] when there are no headers; a default json value would
  // be sent as null.
  json headers = json::array();
  for (auto const& [name, value] : reply.headers) headers.push_back({name, value});
  json query = json::array();
  for (auto const& [name, value] : reply.query) query.push_back({name, value});
  // The body goes as Base64 because it may hold arbitrary bytes, while JSON text has to be valid
  // UTF-8.
  json description = {{"method", reply.method},
                      {"path", reply.path},
                      {"query", query},
                      {"status", reply.status},
                      {"headers", headers},
                      {"body_base64", toBase64(reply.body)},
                      {"delay", reply.delaySeconds},
                      {"repeat", reply.repeat},
                      {"disconnect", reply.disconnect},
                      {"require_signature", reply.requireSignature},
                      {"trickle", reply.trickleSeconds},
                      {"unsized", reply.unsized}};
  control("POST", "/replies", description.dump());
}

void StandinServer::setAccounts(std::vector<Account> const& accounts,
                                std::optional<std::string> const& offline, std::string const& tokenPrefix) {
  json list = json::array();
  for (Account const& account : accounts) {
    list.push_back({{"user_id", account.userId}, {"token", account.token}, {"secret", account.secret}});
  }
  json description = {{"accounts", list}, {"token_prefix", tokenPrefix}};
  // With no offline account the key is left out altogether, not sent as null.
  if (offline) description["offline"] = *offline;
  control("POST", "/accounts", description.dump());
}

std::vector<StandinServer::Account> StandinServer::accounts() const {
  json const answer = json::parse(control("GET", "/accounts", ""));
  std::vector<Account> accounts;
  for (auto const& account : answer.at("accounts")) {
    accounts.push_back({account.at("user_id"), account.at("token"), account.at("secret")});
  }
  return accounts;
}

void StandinServer::setHealth(Health health, double keep, EmptyForm form,
                              std::vector<std::string> const& spared) {
  // Both tables are indexed by the enumerator's number, so they must keep the order of Health and
  // EmptyForm: the Health value 3 sends "cut". A new enumerator needs its word at the same place.
  static constexpr const char* kStates[] = {"up", "down", "error", "cut", "empty"};
  static constexpr const char* kForms[] = {"no-content", "no-body", "declaration", "resources"};
  control("POST", "/health",
          json{{"state", kStates[static_cast<int>(health)]},
               {"keep", keep},
               {"form", kForms[static_cast<int>(form)]},
               {"except", spared}}
              .dump());
}

void StandinServer::setEchoedPercentDecimals(std::optional<int> decimals,
                                             std::optional<int> writtenDecimals) {
  // Both keys are sent each time, with null for none, so a call replaces both settings together.
  // The json(...) wrappers give the two branches of each choice one type.
  control("POST", "/echo",
          json{{"percent_decimals", decimals ? json(*decimals) : json(nullptr)},
               {"written_decimals", writtenDecimals ? json(*writtenDecimals) : json(nullptr)}}
              .dump());
}

void StandinServer::revokeToken(std::string const& userId) {
  control("POST", "/accounts/revoke", json{{"user_id", userId}}.dump());
}

void StandinServer::forgetAccount(std::string const& userId) {
  control("POST", "/accounts/forget", json{{"user_id", userId}}.dump());
}

std::vector<KeptRecord> StandinServer::keptRecords() const {
  json const answer = json::parse(control("GET", "/kept", ""));
  std::vector<KeptRecord> kept;
  for (auto const& entry : answer.at("kept")) {
    json const& request = entry.at("request");
    // The values follow the field order of KeptRecord. A null request means no request sent the
    // record, and a kind other than "score" is read as progress.
    kept.push_back({entry.at("index"),
                    request.is_null() ? std::nullopt : std::optional<std::size_t>(request.get<std::size_t>()),
                    optionalText(entry.at("account")), entry.at("kind") == "score", entry.at("id"),
                    entry.at("value"), entry.at("source") == "elsewhere"});
  }
  return kept;
}

void StandinServer::keepMadeElsewhere(std::string const& userId, bool isScore, std::string const& id,
                                      std::string const& value) {
  // The value travels as text, so its digits arrive as written: "12.50" is not shortened to 12.5.
  control("POST", "/kept",
          json{{"account", userId}, {"kind", isScore ? "score" : "progress"}, {"id", id}, {"value", value}}
              .dump());
}

void StandinServer::setScoreAnswers(ScoreAnswers const& answers) {
  // No user is sent as an explicit null.
  control("POST", "/high_scores/answers",
          json{{"user", answers.user ? json(*answers.user) : json(nullptr)},
               {"best", answers.best},
               {"lower_is_better", answers.lowerIsBetter}}
              .dump());
}

std::vector<RecordedRequest> StandinServer::requests() const {
  json const answer = json::parse(control("GET", "/requests", ""));
  std::vector<RecordedRequest> requests;
  for (auto const& record : answer.at("requests")) {
    requests.push_back(recordFrom(record));
  }
  return requests;
}

void StandinServer::clearRequests() { control("DELETE", "/requests", ""); }

// Frame bodies arrive as plain JSON text, unlike request bodies, which recordFrom() decodes from
// Base64.
std::vector<RecordedStompFrame> StandinServer::stompFrames() const {
  json const answer = json::parse(control("GET", "/stomp/frames", ""));
  std::vector<RecordedStompFrame> frames;
  for (auto const& frame : answer.at("frames")) {
    frames.push_back(
        {frame.at("session"), frame.at("command"), pairsFrom(frame.at("headers")), frame.at("body")});
  }
  return frames;
}

void StandinServer::pushStompMessage(NameValueList const& headers, std::string const& body) {
  json list = json::array();
  for (auto const& [name, value] : headers) list.push_back({name, value});
  // The body is put into JSON directly, so it must be valid UTF-8; dump() throws otherwise.
  control("POST", "/stomp/message", json{{"headers", list}, {"body", body}}.dump());
}

void StandinServer::sendStompError(std::optional<std::string> const& message, std::string const& body) {
  // The message starts as null, which keeps no message distinct from an empty one.
  json description = {{"body", body}, {"message", nullptr}};
  if (message) description["message"] = *message;
  control("POST", "/stomp/error", description.dump());
}

// The empty object makes control() attach a body, which it leaves out for empty text.
void StandinServer::dropStompConnections() { control("POST", "/stomp/drop", "{}"); }

void StandinServer::setHighScorePlayer(std::string const& id, std::string const& name) {
  control("POST", "/high_scores/player", json{{"id", id}, {"name", name}}.dump());
}

void StandinServer::setLeaderboards(std::vector<NameValueList> const& leaderboards) {
  json boards = json::array();
  for (NameValueList const& board : leaderboards) {
    // As an object, a board holds each name once: a repeated name keeps its last value, and the
    // order of elements is not kept. The boards themselves stay in order.
    json elements = json::object();
    for (auto const& [name, value] : board) elements[name] = value;
    boards.push_back(elements);
  }
  control("POST", "/high_scores/leaderboards", json{{"leaderboards", boards}}.dump());
}

std::vector<std::vector<std::map<std::string, std::string>>> StandinServer::highScoreBatches() const {
  json const answer = json::parse(control("GET", "/high_scores/batches", ""));
  std::vector<std::vector<std::map<std::string, std::string>>> batches;
  for (auto const& batch : answer.at("batches")) {
    // The batch is added before its entries, so an empty batch still shows up in the result. Entry
    // values must be JSON strings, or the conversion throws.
    batches.emplace_back();
    for (auto const& entry : batch) batches.back().push_back(entry.get<std::map<std::string, std::string>>());
  }
  return batches;
}

std::string StandinServer::control(std::string const& method, std::string const& path,
                                   std::string const& jsonBody) const {
  // The owning pointers release the handle and the header list on the throwing paths as well.
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) throw std::runtime_error("curl_easy_init failed");
  // The control port speaks plain HTTP even when the service port uses TLS.
  std::string url = "http://127.0.0.1:" + std::to_string(controlPort_) + path;
  std::string answer;
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
      curl_slist_append(nullptr, "Content-Type: application/json"), curl_slist_free_all);
  curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_PROXY, "");
  // This replaces just the verb; whether a body is sent depends on the fields set below.
  curl_easy_setopt(curl.get(), CURLOPT_CUSTOMREQUEST, method.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, kControlTimeoutSeconds);
  curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
  // GET and DELETE calls pass no body. libcurl does not copy the text given here, so jsonBody has
  // to live until the transfer ends, which the blocking call ensures.
  if (!jsonBody.empty()) {
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, jsonBody.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(jsonBody.size()));
  }
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, appendToString);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &answer);
  // An HTTP error status still counts as a successful transfer for libcurl, so the status needs
  // its own check below.
  if (CURLcode result = curl_easy_perform(curl.get()); result != CURLE_OK) {
    throw std::runtime_error("stand-in control " + method + " " + path + ": " + curl_easy_strerror(result));
  }
  long status = 0;
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
  if (status != 200) {
    // The answer's text goes into the message, so the test log shows what the process replied.
    throw std::runtime_error("stand-in control " + method + " " + path + " answered " +
                             std::to_string(status) + ": " + answer);
  }
  return answer;
}

}  // namespace standin
