// ZDRegisterFriendPages: the friend pages, the switch-user page and the user rows for the page
// loader: their classes, outlets and layouts. Part of the dashboard pages' start-up registration.
#pragma once

#include <string>

void ZDRegisterFriendPages(const std::string& assetFileSuffix);
