// FakeSocialClient: recorded calls, set answers and fired callbacks.
#include "tests/game/social_fake/FakeSocialClient.h"

#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/plat/files/AtomicFile.h"
#include "platform/plat/files/FileContents.h"

namespace {

// An object that is not a FakeChallenge gets the id "?", so its call is still recorded and shows
// up in the line.
std::string ChallengeId(const ns::Object& challenge) {
  const auto* fake = dynamic_cast<const FakeChallenge*>(&challenge);
  return fake != nullptr ? fake->resourceId : "?";
}

}  // namespace

// Matches plain text, not whole words: "setHighScore 12" also counts "setHighScore 120 42". End
// the prefix with a space to pin an argument. An empty prefix counts every call.
int FakeSocialClient::countCalls(const std::string& prefix) const {
  int count = 0;
  for (const std::string& line : calls_) count += line.starts_with(prefix) ? 1 : 0;
  return count;
}

// Sends userId as it is at this moment, so a test sets it first. The delegate is the one
// initialize stored.
void FakeSocialClient::fireUserLoggedIn() const { callbacks_.userLoggedIn.invoke(ns::Value(userId)); }

void FakeSocialClient::fireUserLaunchedChallenge(const ns::Ref<FakeChallenge>& challenge,
                                                 const ns::Data& data) const {
  // A delegate call carries one value, so both arguments travel in one array: the challenge at
  // index 0, the data at index 1.
  callbacks_.userLaunchedChallenge.invoke(ns::Value(ns::Array{ns::Value(challenge), ns::Value(data)}));
}

// The value is an array of two arrays, app first and dev second. Both are present even when empty,
// so a handler can tell the lists apart by position.
void FakeSocialClient::fireAnnouncements(const std::vector<ns::Ref<FakeAnnouncement>>& app,
                                         const std::vector<ns::Ref<FakeAnnouncement>>& dev) const {
  ns::Array app_objects(app.begin(), app.end());
  ns::Array dev_objects(dev.begin(), dev.end());
  callbacks_.announcementsDownloaded.invoke(
      ns::Value(ns::Array{ns::Value(app_objects), ns::Value(dev_objects)}));
}

// Goes through the notification centre rather than callbacks_, so it reaches whoever observes that
// name, whether or not initialize has run.
void FakeSocialClient::firePlayerAuthenticated() const {
  ns::NotificationCenter::defaultCenter().postNotification(gameCenterPlayerAuthenticatedNotification());
}

void FakeSocialClient::useServer(const ServerSettings& settings) {
  // The dash keeps the number of fields fixed: with no texts set and port 0 the line is "useServer
  // - - 0 -".
  const auto field = [](const std::string& text) { return text.empty() ? std::string("-") : text; };
  record("useServer " + field(settings.serverUrl) + " " + field(settings.presenceHost) + " " +
         std::to_string(settings.presencePort) + " " + field(settings.caFile));
}

SocialClient::SettingKeys FakeSocialClient::settingKeys() const {
  // Filled by position, so the order here must follow that of SocialClient::SettingKeys.
  return {"orientation", "short_name", "push", "prompt_post", "notice_position", "game_center"};
}

void FakeSocialClient::initialize(std::string_view productKey, std::string_view productSecret,
                                  std::string_view displayName, const ns::Dictionary& settings,
                                  const Callbacks& callbacks) {
  // The settings are left out of the line; tests read them through settings(). A second initialize
  // replaces both the settings and the callbacks.
  record("initialize " + std::string(productKey) + " " + std::string(productSecret) + " " +
         std::string(displayName));
  settings_ = settings;
  callbacks_ = callbacks;
  initialized_ = true;
}

void FakeSocialClient::applicationDidRegisterForRemoteNotificationsWithDeviceToken(const ns::Data& token) {
  record("applicationDidRegisterForRemoteNotificationsWithDeviceToken " + token.text());
}

void FakeSocialClient::launchDashboard(DashboardPage page) {
  // Indexed by the numeric value of DashboardPage, so the names must stay in the order of the
  // enum, and a new page needs its entry here.
  static const char* const kPages[] = {"start",  "achievements", "challenges",  "leaderboards", "friends",
                                       "forums", "chat",         "invitations", "switch-user"};
  record(std::string("launchDashboard ") + kPages[static_cast<int>(page)]);
}

void FakeSocialClient::launchDashboardOnHighScores(std::string_view leaderboardId) {
  // Shares the "launchDashboard" prefix with launchDashboard, so countCalls("launchDashboard")
  // counts both kinds of opening.
  record("launchDashboard highscores " + std::string(leaderboardId));
}

void FakeSocialClient::setHighScore(long long score, std::string_view leaderboardId, Outcome outcome) {
  // Recorded before the answer, because the outcome may run at once and make further calls; their
  // lines then come after this one.
  record("setHighScore " + std::to_string(score) + " " + std::string(leaderboardId));
  answer(outcome);
}

void FakeSocialClient::updateAchievement(std::string_view achievementId, double percentComplete,
                                         Outcome outcome) {
  // The cast drops the fraction: 99.9 is recorded as 99.
  record("updateAchievement " + std::string(achievementId) + " " +
         std::to_string(static_cast<int>(percentComplete)));
  answer(outcome);
}

// Without answersLater the outcome runs inside the submitting call, before that call returns.
// Otherwise a copy waits, and the value of keepsSubmissions is read only when it is answered.
void FakeSocialClient::answer(const Outcome& outcome) {
  if (answersLater) {
    held_answers_.push_back(outcome);
  } else {
    outcome(keepsSubmissions);
  }
}

void FakeSocialClient::answerSubmissions() {
  // The list is taken out before any outcome runs. An outcome that submits again with answersLater
  // set then adds to the emptied member, not to the vector being looped over, and waits for the
  // next answerSubmissions.
  const std::vector<Outcome> held = std::move(held_answers_);
  held_answers_.clear();
  for (const Outcome& outcome : held) outcome(keepsSubmissions);
}

// Exactly one of the two delegates is invoked, before this returns. Having no credentials is still
// a success, with an empty array; failure carries no value.
void FakeSocialClient::getLinkedCredentials(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  record("getLinkedCredentials");
  if (credentialRequestsFail) {
    onFailure.invoke();
    return;
  }
  onSuccess.invoke(ns::Value(ns::Array(credentials.begin(), credentials.end())));
}

ns::Array FakeSocialClient::linkedCredentialsOf(const ns::Value& reply) const {
  // A reply that holds no array gives an empty list instead of a null dereference.
  return reply.array() != nullptr ? *reply.array() : ns::Array();
}

// One credential must meet both conditions by itself. A password credential with permission plus a
// social network without it gives false. With privateQueryAvailable off, the answer is false
// whatever the list holds.
bool FakeSocialClient::hasGlobalPermissionsOnLinkedCredentials(const ns::Array& list) const {
  if (!privateQueryAvailable) return false;
  for (const ns::Value& value : list) {
    const ns::Ref<FakeCredential> credential = value.objectAs<FakeCredential>();
    if (credential && !credential->httpBasic && credential->globalPermission) return true;
  }
  return false;
}

ns::Ref<ns::Object> FakeSocialClient::makeSocialNotification(std::string_view text,
                                                             std::string_view imageName) {
  // The returned object is a bare ns::Object, so the text and image name survive only in this
  // line. The bar separates them because the text may contain spaces.
  record("makeSocialNotification " + std::string(text) + "|" + std::string(imageName));
  return ns::make<ns::Object>();
}

void FakeSocialClient::launchRequestUserPermissionForSocialNotification(
    const ns::Ref<ns::Object>& notification, const ns::Array& list) {
  // Only the presence of the notification and the size of the list are kept: a null one with two
  // credentials ends in "without notification, 2 credentials".
  record(std::string("launchRequestUserPermissionForSocialNotification ") +
         (notification ? "with" : "without") + " notification, " + std::to_string(list.size()) +
         " credentials");
}

SocialClient::AnnouncementText FakeSocialClient::announcementText(const ns::Object& announcement) const {
  const auto* fake = dynamic_cast<const FakeAnnouncement*>(&announcement);
  if (fake == nullptr) return {};
  return {fake->title, fake->body, fake->unread};
}

void FakeSocialClient::markAnnouncementRead(ns::Object& announcement) {
  // Any other kind of object is ignored without a line, unlike the challenge calls, which record
  // "?". Marking an announcement that is already read is recorded again.
  if (auto* fake = dynamic_cast<FakeAnnouncement*>(&announcement)) {
    fake->unread = false;
    record("markAnnouncementRead " + fake->title);
  }
}

void FakeSocialClient::displaySendChallengeModal(std::string_view definitionId, std::string_view text,
                                                 const ns::Data& data) {
  record("displaySendChallengeModal " + std::string(definitionId) + " " + std::string(text) + " " +
         std::to_string(data.length()));
  // Stored before the callback below, so a handler that looks at lastSentChallengeData() finds the
  // data of this page.
  last_sent_data_ = data;
  // Fires inside this call, so the game hears of the sent challenges before
  // displaySendChallengeModal returns.
  if (sendPageFriends > 0) fireUserSentChallenges(sendPageFriends);
}

void FakeSocialClient::displayChallengeCompletedModal(const ns::Object& challenge, const ns::Data* resultData,
                                                      std::string_view resultDescription,
                                                      std::string_view reChallengeDescription) {
  // Null and empty result data both show as 0. The brackets keep empty descriptions visible:
  // "displayChallengeCompletedModal c7 0 [] []".
  record("displayChallengeCompletedModal " + ChallengeId(challenge) + " " +
         std::to_string(resultData != nullptr ? resultData->length() : 0) + " [" +
         std::string(resultDescription) + "] [" + std::string(reChallengeDescription) + "]");
}

void FakeSocialClient::submitChallengeResult(const ns::Object& challenge, int result,
                                             std::string_view description) {
  // Leaves FakeChallenge::result alone; only setChallengeResult changes it.
  record("submitChallengeResult " + ChallengeId(challenge) + " " + std::to_string(result) + " " +
         std::string(description));
}

void FakeSocialClient::setChallengeResult(ns::Object& challenge, int result) {
  if (auto* fake = dynamic_cast<FakeChallenge*>(&challenge)) fake->result = result;
  record("setChallengeResult " + ChallengeId(challenge) + " " + std::to_string(result));
}

ns::Ref<ns::Object> FakeSocialClient::readChallengeToUserFromFile(const std::string& path) {
  record("readChallengeToUserFromFile");
  const std::optional<std::string> text = plat::readFileContents(path);
  const std::string prefix = "challenge ";
  // The prefix and the newline must both be there, so the text has at least 11 characters and the
  // length below cannot wrap.
  if (!text || !text->starts_with(prefix) || !text->ends_with("\n")) return nullptr;
  // For "challenge c7\n" the size is 13, so 13 - 10 - 1 = 2 characters are taken: "c7". The result
  // is not in the file and starts again at 0.
  return ns::make<FakeChallenge>(text->substr(prefix.size(), text->size() - prefix.size() - 1));
}

bool FakeSocialClient::writeChallengeToUserToFile(const std::string& path, const ns::Object& challenge) {
  // Recorded before the write, so a failed write is counted too; the returned value tells the two
  // apart.
  record("writeChallengeToUserToFile");
  return plat::writeFileAtomically(path, "challenge " + ChallengeId(challenge) + "\n");
}
