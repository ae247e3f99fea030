// The dashboard's button styles: each class differs from ZDDefaultButton only in the background
// images and title attributes it gives itself when decoded from an interface file. Main thread.
#pragma once

#include "social/dashboard/controls/ZDDefaultButton.h"

#define ZD_BUTTON_STYLE(Name)                 \
  class Name final : public ZDDefaultButton { \
   protected:                                 \
    void setupButton() override;              \
                                              \
   private:                                   \
    ~Name() override = default;               \
  };

ZD_BUTTON_STYLE(ZDGreenBorderedButton)
ZD_BUTTON_STYLE(ZDRedBorderedButton)
ZD_BUTTON_STYLE(ZDGreyBorderedButton)
ZD_BUTTON_STYLE(ZDGreenButton)
ZD_BUTTON_STYLE(ZDGreyButton)
ZD_BUTTON_STYLE(ZDTextButton)
ZD_BUTTON_STYLE(ZDShadowedGreenButton)
ZD_BUTTON_STYLE(ZDShadowedGreyButton)
ZD_BUTTON_STYLE(ZDBevelButton)

#undef ZD_BUTTON_STYLE

// Registers the default button and every style above as interface classes (with the icon outlet).
void ZDRegisterButtonClasses();
