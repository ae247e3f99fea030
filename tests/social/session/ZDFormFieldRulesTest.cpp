// Every sign-in and account form against the stand-in, field by field: what looks blank (white space
// of any kind, characters that draw nothing, a NUL alone), text after a NUL, a line break inside a
// one-line field, a text past the field's bound and a confirmation that does not repeat its password
// are named in the form's alert and nothing is sent; the texts of a whole form that passes are sent
// exactly as typed. A field that proves who the player is (signing in, the current password) is
// bounded in bytes, far past the bound of a new password, and sends a long pass-phrase as typed. The
// new-account page takes the given name for a blank one instead.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/controls/TextField.h"
#include "social/dashboard/core/ZDViewHelper.h"
#include "social/dashboard/forms/ZDFormControllerHelper.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDNavigationController.h"
#include "tests/social/session/ZDSessionFixture.h"

namespace {

using session_test::SessionFixture;

// What the service says to every form here: a refusal, so that the page stays for the next case.
constexpr const char* kRefusedByTheService =
    "<?xml version=\"1.0\"?><errors><error><field>base</field><reason>Not now</reason></error></errors>";

struct RuledField {
  int tag;
  std::string parameter;  // as sent
  std::string shown;      // as the alert names it
  std::string valid;
  std::size_t bound;
  // What the bound counts: a field that proves who the player is counts bytes, far past any password.
  std::string unit = "characters";
};

// A pass-phrase of 200 characters, past the bound of a new password, as an earlier release took it.
const std::string kLongPassPhrase = "curl it round the wall " + std::string(177, 'k');

struct RuledForm {
  const char* page;  // the loader's name
  std::string path;
  std::vector<RuledField> fields;
  // A blank field takes this text and the form sends nothing; none: a blank field is refused.
  std::optional<std::string> blankBecomes;
};

struct RuledFieldCase {
  const char* name;
  std::function<std::string(const RuledField&)> text;
  std::function<std::string(const RuledField&)> reason;
};

const std::vector<RuledFieldCase>& ruledFieldCases() {
  static const std::vector<RuledFieldCase> cases = [] {
    using namespace std::string_literals;
    std::vector<RuledFieldCase> made;
    const std::pair<const char*, std::string> blanks[] = {
        {"empty", ""},         {"spaces and a tab", " \t "},
        {"U+00A0", "\u00a0"},  {"U+2003", "\u2003"},
        {"U+3000", "\u3000"},  {"zero-width space and byte order mark", "\u200b\ufeff"},
        {"a NUL alone", "\0"s}};
    for (const auto& blank : blanks) {
      const std::string text = blank.second;
      made.push_back({blank.first, [text](const RuledField&) { return text; },
                      [](const RuledField&) { return std::string("can't be blank"); }});
    }
    made.push_back({"text after a NUL", [](const RuledField& field) { return field.valid + "\0tail"s; },
                    [](const RuledField&) { return std::string("has a character that can't be shown"); }});
    made.push_back(
        {"CR inside",
         [](const RuledField& field) { return field.valid.substr(0, 2) + "\r" + field.valid.substr(2); },
         [](const RuledField&) { return std::string("must be on one line"); }});
    made.push_back(
        {"LF inside",
         [](const RuledField& field) { return field.valid.substr(0, 2) + "\n" + field.valid.substr(2); },
         [](const RuledField&) { return std::string("must be on one line"); }});
    const std::pair<const char*, std::size_t> longTexts[] = {{"one past its bound", 0},
                                                             {"10,000 characters", 10000}};
    for (const auto& longText : longTexts) {
      const std::size_t length = longText.second;
      made.push_back({longText.first,
                      [length](const RuledField& field) {
                        return std::string(length != 0 ? length : field.bound + 1, 'k');
                      },
                      [](const RuledField& field) {
                        return "is too long (at most " + std::to_string(field.bound) + " " + field.unit + ")";
                      }});
    }
    return made;
  }();
  return cases;
}

const RuledField kSignInEmail{1, "credential[email]", "email", "kim@example.org", 4096, "bytes"};
const RuledField kSignInPassword{2, "credential[password]", "password", kLongPassPhrase, 4096, "bytes"};

const std::vector<RuledForm>& ruledForms() {
  static const std::vector<RuledForm> all = {
      {"ZuraDuzavAccountLogin", "/session.xml", {kSignInEmail, kSignInPassword}, std::nullopt},
      {"TwitterAccountLogin",
       "/session.xml",
       {{1, "credential[username]", "username", "kicker_kim", 4096, "bytes"}, kSignInPassword},
       std::nullopt},
      {"HttpCredentialsCreate",
       "/users_credentials.xml",
       {{2, "credential[email]", "email", "kim@example.org", 254},
        {3, "credential[password]", "password", "goal1 & more", 128},
        {4, "credential[password_confirmation]", "password confirmation", "goal1 & more", 128}},
       std::nullopt},
      {"TwitterExtendedCredential",
       "/extended_credentials.xml",
       {{1, "credential[password]", "password", kLongPassPhrase, 4096, "bytes"}},
       std::nullopt},
      {"ChangeName", "/users/update_name.xml", {{1, "user[name]", "name", "Curler & Co", 64}}, std::nullopt},
      {"ChangeEmail",
       "/http_basic_credentials/update_email.xml",
       {{1, "http_basic_credential[email]", "email", "new@example.org", 254}},
       std::nullopt},
      {"ChangePassword",
       "/http_basic_credentials/update_password.xml",
       {{1, "http_basic_credential[old_password]", "old password", kLongPassPhrase, 4096, "bytes"},
        {2, "http_basic_credential[password]", "password", "new secret", 128},
        {3, "http_basic_credential[password_confirmation]", "password confirmation", "new secret", 128}},
       std::nullopt},
      {"NewAccount", "/users/update_name.xml", {{2, "user[name]", "name", "Curler & Co", 64}}, "Kicker 42"},
  };
  return all;
}

class FormFieldRules : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    withAccount();
    setReachable(true);
    standin::ScriptedReply email;
    email.method = "GET";
    email.path = "/http_basic_credentials/me.xml";
    email.headers = {{"Content-Type", "application/xml"}};
    email.body = session_test::resources("");
    email.repeat = true;
    server_.scriptReply(email);
  }

  void TearDown() override {
    dismissAlerts();
    window_->setRootViewController(nullptr);
    SessionFixture::TearDown();
  }

  // The form loaded by its page name, shown on a stack of its own.
  ns::Ref<ZDFormControllerHelper> show(const char* page) {
    ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load(page);
    ns::Ref<ZDFormControllerHelper> form(dynamic_cast<ZDFormControllerHelper*>(loaded.get()));
    if (!form) return form;
    window_->setRootViewController(ZDNavigationController::navigationControllerWithRoot(form));
    return form;
  }

  static void fill(ZDFormControllerHelper& form, const RuledField& field, const std::string& text) {
    auto* typed = dynamic_cast<ui::TextField*>(ZDViewHelper::findViewByTag(&form.view(), field.tag));
    ASSERT_NE(typed, nullptr) << field.shown;
    typed->setText(text);
  }

  static std::string typed(ZDFormControllerHelper& form, const RuledField& field) {
    auto* typed = dynamic_cast<ui::TextField*>(ZDViewHelper::findViewByTag(&form.view(), field.tag));
    return typed != nullptr ? typed->text() : "<no field>";
  }

  // Submits; the message of the alert shown at once (a form keeps fields back before it sends), or
  // none.
  static std::optional<std::string> submitKeptBack(ZDFormControllerHelper& form) {
    const std::size_t before = ui::AlertView::visibleAlerts().size();
    form.onSubmitForm(nullptr);
    if (ui::AlertView::visibleAlerts().size() == before) return std::nullopt;
    const std::string message = ui::AlertView::visibleAlerts().back()->message();
    dismissAlerts();
    return message;
  }
};

TEST_F(FormFieldRules, EveryFormNamesTheFieldsItKeepsBackAndSendsOnlyWhatPasses) {
  for (const RuledForm& form : ruledForms()) {
    SCOPED_TRACE(form.page);
    ns::Ref<ZDFormControllerHelper> page = show(form.page);
    ASSERT_TRUE(page);
    const auto fillValid = [&] {
      for (const RuledField& field : form.fields) fill(*page, field, field.valid);
    };
    for (const RuledField& field : form.fields) {
      SCOPED_TRACE(field.shown);
      for (const RuledFieldCase& c : ruledFieldCases()) {
        SCOPED_TRACE(c.name);
        fillValid();
        const std::string text = c.text(field);
        fill(*page, field, text);
        const std::optional<std::string> message = submitKeptBack(*page);
        if (form.blankBecomes && c.reason(field) == "can't be blank") {
          EXPECT_EQ(message, std::nullopt);
          EXPECT_EQ(typed(*page, field), *form.blankBecomes);
        } else {
          EXPECT_EQ(message, "- " + field.shown + ": " + c.reason(field) + "\n");
        }
        EXPECT_FALSE(page->isSubmitting());
      }
    }
    // A confirmation that does not repeat its password.
    for (const RuledField& field : form.fields) {
      if (field.shown != "password confirmation") continue;
      fillValid();
      fill(*page, field, field.valid + "!");
      EXPECT_EQ(submitKeptBack(*page), "- password confirmation: doesn't match password\n");
    }
    pumpFor(0.2);
    EXPECT_TRUE(requestsTo("POST", form.path).empty()) << "nothing is sent";

    fillValid();
    script("POST", form.path, 406, kRefusedByTheService);
    EXPECT_EQ(submitKeptBack(*page), std::nullopt);
    ASSERT_TRUE(waitFor([] { return !ui::AlertView::visibleAlerts().empty(); }));
    EXPECT_EQ(ui::AlertView::visibleAlerts().back()->message(), "Not now\n");
    dismissAlerts();
    const std::vector<standin::RecordedRequest> sent = requestsTo("POST", form.path);
    ASSERT_EQ(sent.size(), 1u);
    for (const RuledField& field : form.fields) EXPECT_EQ(sent[0].parameter(field.parameter), field.valid);
    server_.clearRequests();
    window_->setRootViewController(nullptr);
  }
  EXPECT_EQ(assertions_, std::vector<std::string>{}) << "every form supplies the hooks it must";
}

}  // namespace
