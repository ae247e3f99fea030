// VyrTranslatorRegistration: a translator its owner keeps answers through a manager while
// registered, and owner and manager may go in either order without the translator being destroyed
// by the manager or a gone manager being reached (AddressSanitizer checks both).
#include <gtest/gtest.h>

#include <memory>

#include "engine/VyrLocale/VyrTranslationManager.h"
#include "engine/VyrLocale/VyrTranslatorRegistration.h"

namespace {

// Knows one key; counts its destructions through the owner's flag.
class OwnedTranslator : public VyrTranslator {
 public:
  explicit OwnedTranslator(int& destroyed) : destroyed_(destroyed) {}
  ~OwnedTranslator() override { ++destroyed_; }
  bool Translate(const VyrString& key, VyrString& result) override {
    if (key != "TEAM") return false;
    result = "Athletic";
    return true;
  }

 private:
  int& destroyed_;
};

TEST(VyrTranslatorRegistration, AnswersWhileRegisteredAndUnregistersOnce) {
  int destroyed = 0;
  OwnedTranslator translator(destroyed);
  VyrTranslationManager manager;
  {
    VyrTranslatorRegistration registration(translator);
    EXPECT_FALSE(registration.IsRegistered());
    registration.Register(manager, "ID");
    registration.Register(manager, "ID");  // replaces the first: answered once, removed once
    EXPECT_TRUE(registration.IsRegistered());
    EXPECT_EQ(manager.Translate("[ID_TEAM] [ID_OTHER]", 0), "Athletic [ID_OTHER]");
    registration.Unregister();
    EXPECT_FALSE(registration.IsRegistered());
    EXPECT_EQ(manager.Translate("[ID_TEAM]", 0), "[ID_TEAM]");
    registration.Register(manager, "ID");
  }  // the registration's end takes it out again
  EXPECT_EQ(manager.Translate("[ID_TEAM]", 0), "[ID_TEAM]");
  EXPECT_EQ(destroyed, 0);
}

TEST(VyrTranslatorRegistration, TheManagerMayGoFirst) {
  int destroyed = 0;
  {
    OwnedTranslator translator(destroyed);
    VyrTranslatorRegistration registration(translator);
    auto manager = std::make_unique<VyrTranslationManager>();
    registration.Register(*manager, "ID");
    manager.reset();  // destroys what it holds: the forwarder, not the translator
    EXPECT_FALSE(registration.IsRegistered());
    EXPECT_EQ(destroyed, 0);
    registration.Unregister();  // reaches no manager

    VyrTranslationManager second;
    registration.Register(second, "ID");
    EXPECT_EQ(second.Translate("[ID_TEAM]", 0), "Athletic");
  }
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
