// ZDRegisterTableFramework: the table framework's classes and layouts for the page loader: the
// empty-data page, the load-more cell, the plain section header, the framework's table view and
// the action cell. Part of the UI framework's start-up registration.
#pragma once

#include <string>

void ZDRegisterTableFramework(const std::string& assetFileSuffix);
