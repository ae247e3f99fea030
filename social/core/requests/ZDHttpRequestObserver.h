// ZDHttpRequestObserver: told when a plain HTTP request ends (ZDHttpRequest). Called on the run loop
// that started the request; a cancelled request tells nothing.
#pragma once

class ZDHttpRequest;

class ZDHttpRequestObserver {
 public:
  virtual ~ZDHttpRequestObserver() = default;

  // The reply came with a status from 200 to 299.
  virtual void onFinishedDownloading(ZDHttpRequest* request) = 0;
  // Any other ending: the connection failed, another status, a refused or repeated challenge.
  virtual void onFailedDownloading(ZDHttpRequest* request) = 0;
};
