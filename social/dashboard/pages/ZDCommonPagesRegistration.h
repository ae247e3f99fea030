// ZDRegisterCommonPages: the common pages' classes and layouts for the page loader: the error pages
// ("DeadEndError", "MustBeOnlineError", "ServerMaintenanceNotice"), the loading overlay ("Loading"),
// the message page ("ShowMessageAndReturn"), the friend picker ("FriendPicker"), the plain table
// header ("PlainTableHeader") and the default leading cell ("DefaultLeading"). Part of the UI
// framework's start-up registration.
#pragma once

#include <string>

void ZDRegisterCommonPages(const std::string& assetFileSuffix);
