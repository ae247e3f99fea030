// ZDRegisterForumPages: the forum and announcement pages, their form, cells and header, and the
// application description page, for the page loader, with their layouts.
#pragma once

#include <string>

void ZDRegisterForumPages(const std::string& assetFileSuffix);
