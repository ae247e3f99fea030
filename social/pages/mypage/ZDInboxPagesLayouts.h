// ZDRegisterInboxPages: the player's own page ("MyRivez"), the inbox's menu and lists, and the
// inbox's two rows for the page loader, with their layouts.
#pragma once

#include <string>

void ZDRegisterInboxPages(const std::string& assetFileSuffix);
