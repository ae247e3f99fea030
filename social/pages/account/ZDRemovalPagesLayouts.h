// ZDRegisterRemovalPages: the credential and device removal pages' classes and layouts.
#pragma once

#include <string>

void ZDRegisterRemovalPages(const std::string& assetFileSuffix);
