// ZDTicker: one short server message of the line the dashboard scrolls along its edge, with its date
// as the server wrote it (not parsed; nil when the reply had none).
#pragma once

#include <optional>
#include <string>

#include "social/services/resources/ZDResource.h"

class ZDTicker : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  const std::string& message() const { return message_; }
  void setMessage(const std::string& message) { message_ = message; }
  const std::optional<std::string>& date() const { return date_; }
  void setDate(const std::string& date) { date_ = date; }

 protected:
  ~ZDTicker() override = default;

 private:
  std::string message_;
  std::optional<std::string> date_;
};
