// PVRTModelPODCheck: the consistency checks a POD scene must pass before anything uses it. Every
// count, index, offset, stride and length that came from the file is checked against what it
// refers to, with size products in 64 bits, so that evaluation and drawing can index without
// further checks.
#pragma once

#include <string>

#include "framework/GameCore3D/scene/SPODScene.h"

// True when the scene is safe to evaluate and draw; otherwise false with the first fault in `error`.
bool PVRTModelPODCheck(const SPODScene& scene, std::string& error);
