// QexLanguage: the platform and core-file maps, the current locale, and the "PLT" translator's
// GetString, which prefers the platform's text and falls back to the default one.
#include <gtest/gtest.h>

#include "engine/VyrLocale/VyrGlobalTranslationManager.h"
#include "engine/VyrLocale/VyrTranslator.h"
#include "framework/IPhoneApp/language/QexLanguage.h"

namespace {

// Answers a fixed set of keys, as a string table would.
class KeyTranslator : public VyrTranslator {
 public:
  explicit KeyTranslator(std::initializer_list<std::pair<const char*, const char*>> entries)
      : entries_(entries) {}
  bool Translate(const VyrString& key, VyrString& result) override {
    // Entries are tried in list order, so the first of two equal names would answer. The result is
    // written on a hit alone; a miss returns false and leaves the caller's string as it was.
    for (const auto& [name, value] : entries_) {
      if (key == name) {
        result = value;
        return true;
      }
    }
    return false;
  }

 private:
  // Holds bare pointers, not copies, so the strings must outlive the translator; the literals
  // passed below do.
  std::vector<std::pair<const char*, const char*>> entries_;
};

TEST(QexLanguage, CoreFileNameOfEachLocaleCode) {
  const std::pair<const char*, const char*> cases[] = {
      {"uk", "english"}, {"us", "american"},   {"fr", "french"},  {"de", "german"},  {"nl", "dutch"},
      {"sp", "spanish"}, {"pr", "portuguese"}, {"it", "italian"}, {"ja", "english"},  // a locale outside the
                                                                                      // map
      {"sv", "english"}, {"fc", "english"},
  };
  for (const auto& [code, core] : cases) {
    QexLanguage::SetCurrentLanguage(code);
    ASSERT_NE(QexLanguage::GetCurrentLocale(), nullptr) << code;
    EXPECT_EQ(QexLanguage::GetCurrentLocale()->GetLanguageCode(), code);
    EXPECT_EQ(QexLanguage::GetCurrentLanguageCoreFileName(), core) << code;
  }
  // An unknown code leaves no locale, and the core file is still "english".
  QexLanguage::SetCurrentLanguage("UK");
  EXPECT_EQ(QexLanguage::GetCurrentLocale(), nullptr);
  EXPECT_EQ(QexLanguage::GetCurrentLanguageCoreFileName(), "english");
  // A known locale is set first so that the release has something to undo: the core file has to go
  // from "german" back to "english".
  QexLanguage::SetCurrentLanguage("de");
  QexLanguage::ReleaseCurrentLanguage();
  EXPECT_EQ(QexLanguage::GetCurrentLanguageCoreFileName(), "english");
}

TEST(QexLanguage, PlatformLanguagesMapToTheEnglishCode) {
  EXPECT_EQ(QexLanguage::GetDefaultEnglish(), "uk");
  EXPECT_EQ(QexLanguage::GetSystemLanguageID("en"), "uk");
  EXPECT_EQ(QexLanguage::GetSystemLanguageID("fr"), "uk");
  EXPECT_EQ(QexLanguage::GetSystemLanguageID(""), "uk");
  EXPECT_EQ(QexLanguage::GetSystemLanguageID(), "uk");  // no parameters object
}

TEST(QexLanguage, GetStringPrefersThePlatformTextThenTheDefault) {
  VyrString result = "untouched";
  // With no arguments GetString fails and must not touch the result.
  EXPECT_FALSE(QexLanguage::GetString(VyrVector<VyrString>(), result));
  EXPECT_EQ(result, "untouched");

  VyrGlobalTranslationManager manager;
  manager.AddTranslator("ID", new KeyTranslator({{"RATE_IPHONE", "Rate on the phone"},
                                                 {"RATE_DEFAULT", "Rate"},
                                                 {"SHARE_DEFAULT", "Share"}}));
  QexLanguage::InitialiseLanguage(0);

  struct Case {
    const char* text;
    const char* expected;
  };
  // RATE has both keys, so its _IPHONE text wins over "Rate". SHARE has just the _DEFAULT key.
  // ABSENT has neither, so the default token comes back unexpanded, with the name that was looked
  // for still readable in it.
  const Case cases[] = {
      {"[PLT_GetString(RATE)]", "Rate on the phone"},
      {"<[PLT_GetString(SHARE)]>", "<Share>"},
      {"[PLT_GetString(ABSENT)]", "[ID_ABSENT_DEFAULT]"},
      {"[PLT_GetString]", "[PLT_GetString]"},  // no arguments: the token stays
      {"[PLT_Unknown(RATE)]", "[PLT_Unknown(RATE)]"},
  };
  for (const Case& c : cases) EXPECT_EQ(manager.Translate(c.text, 0), c.expected) << c.text;

  VyrVector<VyrString> arguments;
  arguments.emplace_back("SHARE");
  // Called directly, GetString hands back a token and not the final text; turning
  // "[ID_SHARE_DEFAULT]" into "Share" is left to the manager's Translate, as in the cases above.
  EXPECT_TRUE(QexLanguage::GetString(arguments, result));
  EXPECT_EQ(result, "[ID_SHARE_DEFAULT]");
}

TEST(QexLanguage, InitialiseLanguageWithoutAManagerRegistersNothing) {
  // A manager left over from another test would let the call below register its translator, and
  // the test would prove nothing.
  ASSERT_EQ(VyrGlobalTranslationManager::instance, nullptr);
  QexLanguage::InitialiseLanguage(0);  // logged; nothing leaks
  VyrGlobalTranslationManager manager;
  // The manager was created after InitialiseLanguage, so the unexpanded token shows that the
  // earlier call was not remembered and applied later.
  EXPECT_EQ(manager.Translate("[PLT_GetString(RATE)]", 0), "[PLT_GetString(RATE)]");
}

}  // namespace
