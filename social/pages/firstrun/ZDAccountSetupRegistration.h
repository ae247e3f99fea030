// ZDRegisterAccountSetupPages: registers the sign-in and add-a-credential pages with the page
// loader, their classes (outlets and actions) and their layouts. Called from
// ZDRegisterDashboardPages; safe to call more than once.
#pragma once

void ZDRegisterAccountSetupPages();
