// ZDRegisterConversationPages: the conversation page's message box and its two rows for the page
// loader, with their layouts.
#pragma once

#include <string>

void ZDRegisterConversationPages(const std::string& assetFileSuffix);
