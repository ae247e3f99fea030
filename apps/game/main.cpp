// The game: the social client's dashboard framework and pages registered, its production
// implementation handed to the bridge, and the game run from the command line.
#include <memory>

#include "game/app/GameRunner.h"
#include "game/bridge/zdclient/ZuraDuzavSocialClient.h"
#include "social/dashboard/core/ZDUserInterfaceRegistration.h"
#include "social/pages/common/ZDDashboardPagesRegistration.h"

namespace {

// The pages build on the framework's registrations, so the framework goes first.
void RegisterDashboard() {
  ZDRegisterUserInterface();
  ZDRegisterDashboardPages();
}

}  // namespace

int main(int argc, char** argv) {
  GameRunner::Hooks hooks;
  hooks.launching = RegisterDashboard;
  return GameRunner::Run(argc, argv, std::make_unique<ZuraDuzavSocialClient>(), hooks);
}
