// Facebook's translations of native strings: the locale table from the web host, the exceptions with
// their texts, the translations request and its table, and untranslated strings.
#include <gtest/gtest.h>

#include "platform/ns/objects/Exception.h"
#include "social/foundation/fbclient/FBTranslationsLoader.h"
#include "tests/social/foundation/fbclient/FBTestSupport.h"
#include "tests/standin/StandinServer.h"
#include "tests/support/RunLoopPump.h"

namespace {

using fb_test::FBFixture;
using standin::ScriptedReply;
using standin::StandinServer;
using test_support::pumpMainRunLoopUntil;

// Drives the shared translations loader against a local server that plays the Facebook hosts. The
// fixture points the hosts at the server and scripts the locale table. The test then walks the
// loader through its states in order: nothing loaded, locales refused, a signed request under way,
// translations answered. Listener records the outcome, and raised() turns a thrown exception into
// text that can be compared. The loader outlives a test, so the tear-down has to empty it.
class Listener final : public FBTranslationsLoaderDelegate {
 public:
  void translationsDidLoad() override { calls.push_back("loaded"); }
  void translationsDidFailWithError(const ns::Error& error) override {
    calls.push_back("failed " + std::to_string(error.code));
  }
  std::vector<std::string> calls;
};

// The exception's name and reason, or "none".
template <typename Call>
std::string raised(Call call) {
  // An exception of another type passes through and fails the test, instead of being reported as
  // "none".
  try {
    call();
  } catch (const ns::Exception& exception) {
    return exception.name() + ": " + exception.reason();
  }
  return "none";
}

class FBTranslationsLoaderTest : public FBFixture {
 protected:
  void SetUp() override {
    FBFixture::SetUp();
    pointHostsAt(server_.baseUrl());
    // The same key and secret as the session's below, so that the server can recompute the
    // signature of the translations request.
    server_.addConsumer("api-key", "api secret");
    session_ = FBSession::sessionForApplication("api-key", "api secret", nullptr);
    ScriptedReply table;
    table.path = "/translations/AppleToFbLocales.plist";
    // The table is fetched as a plain file, without a signature, and the reply is kept for
    // repeated fetches.
    table.requireSignature = false;
    table.repeat = true;
    table.body = R"({"fr_FR": {"fbtLocale": "fr_FR"}, "en_GB": {"fbtLocale": "en_GB"}})";
    server_.scriptReply(table);
  }
  void TearDown() override {
    // Without this a later test would find the translations of this one, and the "not loaded yet"
    // exception could not be raised.
    FBTranslationsLoader::sharedInstance().forgetAll();
    session_.reset();
    FBFixture::TearDown();
  }

  StandinServer server_;
  ns::Ref<FBSession> session_;
};

TEST_F(FBTranslationsLoaderTest, LoadsTheLocalesTranslationsAndAnswersUntranslatedStringsAsTheyAre) {
  FBTranslationsLoader& loader = FBTranslationsLoader::sharedInstance();
  // The runs of spaces inside the message are part of it and are compared exactly.
  EXPECT_EQ(
      raised([&] { loader.getTranslationFor("Goal", "a score"); }),
      "TranslationsNotLoadedException: Translations have not been loaded yet. See      loadTranslations:, "
      "loadTranslationsForLocale:, and your      FBTranslationsLoaderDelegate implementation.");
  const std::string noLocale =
      "NoLocaleException: Locale was empty string, nil, not recognized, or could not be detected.";
  Listener listener;
  // Null, empty and unknown locales all end in the same exception, thrown out of the call itself.
  // The listener hears nothing of them, as the list compared after the load shows.
  EXPECT_EQ(raised([&] { loader.loadTranslationsForLocale(std::nullopt, &listener); }), noLocale);
  EXPECT_EQ(raised([&] { loader.loadTranslationsForLocale("", &listener); }), noLocale);
  EXPECT_EQ(raised([&] { loader.loadTranslationsForLocale("xx_XX", &listener); }), noLocale);
  EXPECT_TRUE(loader.supportsLocale("fr_FR"));
  EXPECT_EQ(loader.getFbtLocaleFor("en_GB"), "en_GB");

  ScriptedReply reply;
  reply.method = "POST";
  reply.path = "/restserver.php";
  // One native string with two descriptions and two translations, so a lookup must use the text
  // and its description together.
  reply.body =
      "<intl_getTranslations_response list=\"true\"><elt><strings list=\"true\">"
      "<elt><native_string>Goal</native_string><translations list=\"true\">"
      "<elt><description>a score</description><translation>But</translation></elt>"
      "<elt><description>the frame</description><translation>Cage</translation></elt></translations></elt>"
      "</strings></elt></intl_getTranslations_response>";
  server_.scriptReply(reply);
  loader.loadTranslationsForLocale("fr_FR", &listener);
  // The status changes inside the call, before the run loop has turned and a reply could have
  // arrived.
  EXPECT_EQ(loader.status(), FBTranslationsLoader::kStatusRequesting);
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return !listener.calls.empty(); }));
  EXPECT_EQ(listener.calls, std::vector<std::string>{"loaded"});
  // The last request is the one for the translations; fetches of the locale table come before it.
  const auto sent = server_.requests().back();
  EXPECT_EQ(sent.parameter("method"), "facebook.intl.getTranslations");
  EXPECT_EQ(sent.parameter("locale"), "fr_FR");
  EXPECT_EQ(sent.signatureOutcome, "ok");

  EXPECT_EQ(loader.getTranslationFor("Goal", "a score"), "But");
  EXPECT_EQ(loader.getTranslationFor("Goal", "the frame"), "Cage");
  // "Miss" does not occur in the reply, so the key itself comes back and no exception is raised.
  EXPECT_EQ(loader.getTranslationFor("Miss", "a score"), "Miss") << "untranslated";
  EXPECT_EQ(loader.stringWithString("Goal", "a score"), "But");
  EXPECT_EQ(raised([&] { loader.stringWithString(std::nullopt, "a score"); }),
            "NilArgumentException: Key or comment was null.");
}

}  // namespace
