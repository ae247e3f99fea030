// ns::Exception: the platform's named exception with a reason. The social client raises these where
// its specification raises one; they never leave the client (its request road catches them).
#pragma once

#include <stdexcept>
#include <string>

namespace ns {

class Exception : public std::runtime_error {
 public:
  Exception(std::string name, std::string reason)
      : std::runtime_error(name + ": " + reason), name_(std::move(name)), reason_(std::move(reason)) {}

  const std::string& name() const { return name_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string name_;
  std::string reason_;
};

}  // namespace ns
