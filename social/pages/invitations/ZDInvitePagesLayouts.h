// ZDRegisterInvitePages: the invite flow's pages, headers and rows for the page loader, with their
// layouts.
#pragma once

#include <string>

void ZDRegisterInvitePages(const std::string& assetFileSuffix);
