// QexPowerVRMaterialTexture: how a model material's diffuse texture is set up: its blend mode and
// mipmapping from the material name's suffix, and the texture's file beside the model.
//
// The suffix is the text after the first "_", compared in lower case: "nomip" turns mipmaps off;
// "transp" gives blend mode 1, "additive" 2, "premultiplied" 3 (the later one wins).
#pragma once

#include "engine/VyrCore/strings/VyrString.h"

class QexPowerVRMaterialTexture {
 public:
  // Blend modes of a mesh node (bits 4 and 5 of its flags word).
  enum BlendMode { kOpaque = 0, kTransparent = 1, kAdditive = 2, kPremultiplied = 3 };

  struct Setup {
    int blend_mode = kOpaque;
    bool mipmaps = true;
  };

  QexPowerVRMaterialTexture() = delete;

  static Setup FromMaterialName(const VyrString& material_name);
  // The model file's folder (up to and including its last "/") followed by the texture name
  // without its extension (the text before its last ".").
  static VyrString PathBesideModel(const VyrString& model_file, const VyrString& texture_name);
};
