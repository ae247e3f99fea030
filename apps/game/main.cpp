// The game: the social client's dashboard pages registered, its production implementation handed
// to the bridge, and the game run from the command line.
#include <memory>

#include "app/GameRunner.h"
#include "bridge/zdclient/ZuraDuzavSocialClient.h"
#include "pages/ZDDashboardPagesRegistration.h"

int main(int argc, char** argv) {
  GameRunner::Hooks hooks;
  hooks.launching = ZDRegisterDashboardPages;
  return GameRunner::Run(argc, argv, std::make_unique<ZuraDuzavSocialClient>(), hooks);
}
