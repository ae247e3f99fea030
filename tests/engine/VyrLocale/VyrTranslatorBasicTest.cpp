// VyrTranslatorBasic: function lookup, argument splitting, and its answers through the manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/VyrLocale/VyrTranslationManager.h"
#include "engine/VyrLocale/VyrTranslatorBasic.h"

namespace {

// Calls a function translator directly with keys such as "Join(a, b)", then through a manager with
// bracketed tokens. The registered functions receive the split arguments and fill in a result, or
// return false to leave the key unanswered. JoinArguments also copies its arguments into this
// shared variable, which the table-driven test compares after a successful call.
std::vector<std::string> last_arguments;

bool JoinArguments(const VyrVector<VyrString>& arguments, VyrString& result) {
  last_arguments.assign(arguments.begin(), arguments.end());
  result = "joined:";
  for (const VyrString& argument : arguments) result += "<" + argument + ">";
  return true;
}

bool Refuse(const VyrVector<VyrString>&, VyrString&) { return false; }

// The framework's pattern: answer with another token for the manager to expand.
bool GetString(const VyrVector<VyrString>& arguments, VyrString& result) {
  if (arguments.size() != 1) return false;
  // For the argument "TITLE" this gives "[ID_TITLE_DEFAULT]", a token that the manager passes on
  // to the translator registered under "ID".
  result = VyrString(0, "[ID_%s_DEFAULT]", arguments[0].c_str());
  return true;
}

class Strings : public VyrTranslator {
 public:
  bool Translate(const VyrString& key, VyrString& result) override {
    if (key != "TITLE_DEFAULT" && key != "REFUSE") return false;
    result = key == "REFUSE" ? "from the table" : "Free Kick";
    return true;
  }
};

TEST(VyrTranslatorBasic, CallsFunctionsWithTheirArguments) {
  VyrTranslatorBasic translator;
  translator.AddFunction("Join", JoinArguments);
  translator.AddFunction("Refuse", Refuse);
  translator.BuildIndex();

  struct Case {
    const char* key;
    bool known;
    std::vector<std::string> arguments;
  };
  const Case cases[] = {
      {"Join(a, b)", true, {"a", "b"}},
      {"Join(x)", true, {"x"}},
      {"Join", true, {}},  // reached without "(": no arguments
      {"Join()", true, {}},
      {"Join(a", false, {}},   // no ")"
      {"join(a)", false, {}},  // names are case-sensitive
      {"Other(a)", false, {}},
      {"Refuse(a)", false, {}},
  };
  for (const Case& c : cases) {
    // The marker proves that the function ran: after "Join()" the list must be empty, which
    // differs from a list nobody touched.
    last_arguments = {"unchanged"};
    VyrString result;
    EXPECT_EQ(translator.Translate(c.key, result), c.known) << c.key;
    if (c.known) {
      EXPECT_EQ(last_arguments, c.arguments) << c.key;
    }
  }
}

TEST(VyrTranslatorBasic, FunctionsAddedAfterAnIndexBuildAreFound) {
  VyrTranslatorBasic translator;
  translator.AddFunction("Refuse", Refuse);
  translator.BuildIndex();
  // No second BuildIndex follows, so the lookup of F39, the last of the 40, has to cope with
  // functions added since the index was built.
  for (int i = 0; i < 40; ++i) translator.AddFunction(VyrString(0, "F%d", i), JoinArguments);
  VyrString result;
  EXPECT_TRUE(translator.Translate("F39(z)", result));
  EXPECT_EQ(result, "joined:<z>");
  EXPECT_FALSE(translator.Translate("Refuse", result));
}

TEST(VyrTranslatorBasic, AnswersThroughTheManagerAreExpandedAgain) {
  VyrTranslationManager manager;
  auto* functions = new VyrTranslatorBasic();
  functions->AddFunction("GetString", GetString);
  functions->AddFunction("Refuse", Refuse);
  functions->BuildIndex();
  // The manager takes over the translators made with new, so the test does not delete them.
  manager.AddTranslator("PLT", functions);
  manager.AddTranslator("ID", new Strings());
  auto* fallback = new VyrTranslatorBasic();
  fallback->AddFunction("Refuse", JoinArguments);
  fallback->BuildIndex();
  // Both translators share the prefix "PLT", and the order of the AddTranslator calls decides
  // which is asked first.
  manager.AddTranslator("PLT", fallback);

  EXPECT_EQ(manager.Translate("[PLT_GetString(TITLE)]", 0), "Free Kick");
  EXPECT_EQ(manager.Translate("[PLT_GetString(MISSING)]", 0), "[ID_MISSING_DEFAULT]");
  // The first translator's function refuses, so the later one of the same name answers.
  EXPECT_EQ(manager.Translate("[PLT_Refuse(q)]", 0), "joined:<q>");
}

}  // namespace
