// ZDRetryingPage: a page that tells its stack whether it would ask the server again, and fail again,
// as soon as it is shown: its last load failed and it reloads on appearing. Going back from an error
// page passes such a page by (ZDErrorPageBack). Main thread.
#pragma once

class ZDRetryingPage {
 public:
  virtual bool retriesFailedLoadWhenShown() = 0;

 protected:
  ~ZDRetryingPage() = default;
};
