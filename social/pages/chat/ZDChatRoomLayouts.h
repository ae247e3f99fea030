// ZDRegisterChatRoomPages: the chat room pages' message box and their three kinds of row for the
// page loader, with their layouts.
#pragma once

#include <string>

void ZDRegisterChatRoomPages(const std::string& assetFileSuffix);
