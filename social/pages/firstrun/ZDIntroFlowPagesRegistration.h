// ZDRegisterIntroFlowPages: the approval, bootstrap and account-choice pages' classes (with their
// outlets and actions), factories and layouts, registered at start-up.
#pragma once

void ZDRegisterIntroFlowPages();
