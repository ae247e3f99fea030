// QexPowerVRMaterialTexture: see QexPowerVRMaterialTexture.h.
#include "framework/GameCore3D/models/QexPowerVRMaterialTexture.h"

#include <string_view>

#include "platform/ns/strings/AsciiText.h"

// Derives a material's texture settings and file path from names alone. FromMaterialName searches
// the lowercased suffix for keywords, and PathBesideModel joins the model's folder to the
// texture's base name.
QexPowerVRMaterialTexture::Setup QexPowerVRMaterialTexture::FromMaterialName(const VyrString& material_name) {
  Setup setup;
  // Splitting at the first underscore keeps later ones in the suffix: "Glass_Transp_NoMip" gives
  // "transp_nomip", so blend mode 1 without mipmaps.
  const std::size_t underscore = material_name.find('_');
  if (underscore == VyrString::npos) return setup;
  const std::string suffix = ns::asciiLowercase(std::string_view(material_name).substr(underscore + 1));
  if (suffix.find("nomip") != std::string::npos) setup.mipmaps = false;
  const std::pair<const char*, int> modes[] = {
      {"transp", kTransparent}, {"additive", kAdditive}, {"premultiplied", kPremultiplied}};
  // There is no break, so the order of this table decides, not the order in the name:
  // "x_additive_transp" gives 2.
  for (const auto& [word, mode] : modes) {
    if (suffix.find(word) != std::string::npos) setup.blend_mode = mode;
  }
  return setup;
}

VyrString QexPowerVRMaterialTexture::PathBesideModel(const VyrString& model_file,
                                                     const VyrString& texture_name) {
  const std::size_t slash = model_file.rfind('/');
  // A model file without a slash gives an empty folder. "models/boat.pod" with "hull.tga" becomes
  // "models/hull".
  VyrString path = slash == VyrString::npos ? VyrString() : VyrString(model_file.substr(0, slash + 1));
  const std::size_t dot = texture_name.rfind('.');
  path += dot == VyrString::npos ? texture_name : VyrString(texture_name.substr(0, dot));
  return path;
}
