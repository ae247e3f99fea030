// The game: the social client's dashboard framework and pages registered, its production
// implementation handed to the bridge, and the game run from the command line.
#include <memory>

#include "app/GameRunner.h"
#include "bridge/zdclient/ZuraDuzavSocialClient.h"
#include "pages/ZDDashboardPagesRegistration.h"
#include "ui/ZDUserInterfaceRegistration.h"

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
