// ZDRegisterTableFramework: the table framework's classes and layouts for the page loader: the
// empty-data page, the load-more cell, the plain section header, the framework's table view, the
// action cell and the plain cell of layouts that need no cell class. Part of the UI framework's start-up registration.
#pragma once

#include <optional>
#include <string>

void ZDRegisterTableFramework(const std::string& assetFileSuffix);
// A section header layout of that name: a dark bar whose label (tag 1) holds the title, or is left
// for the table to fill.
void ZDRegisterSectionHeaderLayout(const std::string& layoutName, const std::optional<std::string>& title);
