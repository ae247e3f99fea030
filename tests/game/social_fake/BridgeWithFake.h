// BridgeWithFake: a test fixture that installs a FakeSocialClient in the bridge over a fresh
// documents folder, and returns the bridge to its start state afterwards.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "game/bridge/VyrZuraDuzav.h"
#include "tests/game/social_fake/FakeSocialClient.h"
#include "tests/game/social_fake/ScopedDocuments.h"

class BridgeWithFake : public ::testing::Test {
 protected:
  BridgeWithFake() {
    auto owned = std::make_unique<FakeSocialClient>();
    fake_ = owned.get();
    VyrZuraDuzav::InstallClient(std::move(owned));
  }
  ~BridgeWithFake() override { VyrZuraDuzav::InstallClient(nullptr); }

  // Initialise as the game does.
  static void InitialiseBridge(bool dlc = false) {
    VyrZuraDuzav::Initialise("Short", "Display", "Qz7pLmR2vXc9TnK4wYhJd", "secret",
                             VyrZuraDuzav::NOTIFICATION_POSITION_DEFAULT, true,
                             VyrZuraDuzav::CONFIG_ORIENTATION_PORTRAIT, dlc);
  }
  FakeSocialClient& fake() { return *fake_; }
  // A new fake in place of the old, as the next run of the game would have.
  void Restart() {
    auto owned = std::make_unique<FakeSocialClient>();
    fake_ = owned.get();
    VyrZuraDuzav::InstallClient(std::move(owned));
  }

  ScopedDocuments documents_;

 private:
  FakeSocialClient* fake_ = nullptr;
};
