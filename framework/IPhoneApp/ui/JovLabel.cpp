// JovLabel: text, font and drawing through the layout object.
#include "framework/IPhoneApp/ui/JovLabel.h"

#include <cmath>

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrGfx/VyrFontResource.h"
#include "engine/VyrLocale/VyrGlobalTranslationManager.h"
#include "framework/IPhoneApp/ui/JovRenderer.h"

JovLabel::JovLabel(const VyrString& text, const VyrString& font_name, float size, bool translate)
    : translate_(translate) {
  // SetText reads `translate_`, which is why that is set in the initialiser list. The font has to
  // be in place before the line spacing and the dimensions are taken from it.
  SetText(text);
  SetFont(font_name, size);
  line_spacing_ = font_ != nullptr ? font_->GetFontMaxHeight() : 0.0f;
  SetDimensionsFromText();
}

// Stores the translated text, so GetText returns that and not the key passed in. The box keeps its
// size; call SetDimensionsFromText to fit it to the new text.
void JovLabel::SetText(const VyrString& text) {
  text_ = text;
  if (translate_ && VyrGlobalTranslationManager::instance != nullptr) {
    text_ = VyrGlobalTranslationManager::instance->Translate(text, 0);
  }
  layout_.SetDirty();
}

// Changes neither the line spacing, which the constructor took from the first font, nor the
// dimensions.
void JovLabel::SetFont(const VyrString& font_name, float /*size*/) {
  auto* resource = VyrCast<VyrFontResource>(VyrGlobalResourceSet::FetchResource(font_name.c_str()));
  if (resource != nullptr && resource->GetFont() != nullptr) {
    font_ = resource->GetFont();
  } else {
    VyrLog::Msg(LOGCHANNEL_UI, LOGTYPE_WARN, "JovLabel: no font '%s', keeping the previous one",
                font_name.c_str());
  }
  layout_.SetDirty();
}

void JovLabel::SetTextAlignment(const VyrVector3& alignment) {
  text_alignment_ = alignment;
  layout_.SetDirty();
}

// Measures the text unwrapped, without regard to the present box. GetRenderDimensions, by
// contrast, wraps inside the box and uses the label's own line spacing.
void JovLabel::SetDimensionsFromText() {
  if (font_ == nullptr) {
    SetDimensions(VyrVector3());
    return;
  }
  SetDimensions(VyrVector3(font_->GetStringWidth(text_), font_->GetStringHeight(text_), 0.0f));
}

VyrVector3 JovLabel::GetRenderDimensions() const {
  if (font_ == nullptr) return VyrVector3();
  return QexSimpleText::StringDimensions(text_, font_, GetBox(), line_spacing_);
}

void JovLabel::DrawSpecific(JovDrawTraversalState& state) {
  VyrMatrix& absolute = MutableAbsoluteTransform();
  // Elements 12 and 13 hold the x and y translation. Adding a half before the floor rounds to the
  // nearest unit: 10.4 becomes 10 and 10.5 becomes 11. It must happen before the matrix state is
  // built for drawing, and it lasts until the next Tick rebuilds the transform.
  absolute.m[12] = std::floor(absolute.m[12] + 0.5f);
  absolute.m[13] = std::floor(absolute.m[13] + 0.5f);
  JovRenderer* renderer = GetCurrentRenderer();
  if (font_ == nullptr || renderer == nullptr) {
    if (!reported_no_font_) {
      VyrLog::Msg(LOGCHANNEL_UI, LOGTYPE_WARN, "JovLabel '%s': no font or renderer, nothing drawn",
                  text_.c_str());
      reported_no_font_ = true;
    }
    return;
  }
  layout_.Begin(font_);
  // The layout takes the node's colour just for this draw and is set back to white after End.
  layout_.SetColour(GetColour());
  layout_.DrawStringInsideBounds(text_, GetBox(), text_alignment_, line_spacing_, *renderer,
                                 MatrixStateFor(state));
  layout_.End();
  layout_.SetColour(VyrColour(1.0f, 1.0f, 1.0f, 1.0f));
}
