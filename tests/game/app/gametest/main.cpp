// The game's test build: the game run from the command line with the recording fake of the social
// client in place of the production client, so that scripted runs repeat exactly and touch nothing
// outside the machine.
#include <memory>

#include "app/GameRunner.h"
#include "social_fake/FakeSocialClient.h"

int main(int argc, char** argv) { return GameRunner::Run(argc, argv, std::make_unique<FakeSocialClient>()); }
