// DebugView: the class-wide debug line queue, font, renderer and sphere model.
#include "framework/GameCore3D/debug/DebugView.h"

#include <cstdarg>
#include <cstdio>

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrGfx/VyrFontResource.h"
#include "framework/GameCore3D/models/QexPowerVRModel.h"
#include "framework/IPhoneApp/ui/JovRenderer.h"

// Holds one set of debug storage shared by the whole program. Init creates it, Printf fills the
// next free line slot, and Release returns everything to the empty state, after which Init may run
// again.
std::unique_ptr<JovRenderer> DebugView::renderer_;
VyrFont* DebugView::font_ = nullptr;
std::unique_ptr<QexPowerVRModel> DebugView::sphere_model_;
std::unique_ptr<uint8_t[]> DebugView::spheres_;
std::unique_ptr<DebugView::Print[]> DebugView::prints_;
int DebugView::num_prints_ = 0;
int DebugView::num_spheres_ = 0;

void DebugView::Init(const char* font_name, const char* sphere_model_name) {
  num_prints_ = 0;
  num_spheres_ = 0;
  spheres_ = std::make_unique<uint8_t[]>(kSphereBlockSize);
  prints_ = std::make_unique<Print[]>(kMaxPrints);
  // Drops the model of an earlier Init even when no new name is given.
  sphere_model_.reset();
  if (sphere_model_name != nullptr) {
    sphere_model_ = std::make_unique<QexPowerVRModel>(0);
    sphere_model_->SetModel(sphere_model_name);
  }
  const auto* font = VyrCast<VyrFontResource>(VyrGlobalResourceSet::FetchResource(font_name));
  font_ = font != nullptr ? font->GetFont() : nullptr;
  renderer_ = GetJovRendererGL1();
}

void DebugView::Printf(int x, int y, const char* format, ...) {
  // Before Init and after Release there is no storage, so a call is ignored and does not fail.
  if (num_prints_ >= kMaxPrints || font_ == nullptr || prints_ == nullptr) return;
  Print& print = prints_[static_cast<std::size_t>(num_prints_++)];
  print.x = x;
  print.y = y;
  va_list args;
  va_start(args, format);
  // Cuts the text to the slot size including the final zero, so at most 63 characters remain.
  std::vsnprintf(print.text, sizeof print.text, format, args);
  va_end(args);
}

void DebugView::Release() {
  sphere_model_.reset();
  spheres_.reset();
  prints_.reset();
  font_ = nullptr;
  num_prints_ = 0;
  num_spheres_ = 0;
  renderer_.reset();
}
