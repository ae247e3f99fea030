// ZDDeviceContact: a person from the device's address book, chosen on an invite page and handed to
// the invite service, which invites by text message when the contact has a number and by e-mail
// otherwise. Built locally, never from a reply: its element name is empty and its field map holds
// nothing, so no name map can lead to it. Main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ns/data/Data.h"
#include "social/services/resources/ZDResource.h"

class ZDDeviceContact : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  int32_t recordId() const { return recordId_; }
  void setRecordId(int32_t recordId) { recordId_ = recordId; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& number() const { return number_; }
  void setNumber(std::string number) { number_ = std::move(number); }
  const std::string& email() const { return email_; }
  void setEmail(std::string email) { email_ = std::move(email); }
  // The person's picture, or none.
  const std::optional<ns::Data>& imageData() const { return imageData_; }
  void setImageData(std::optional<ns::Data> imageData) { imageData_ = std::move(imageData); }

 private:
  int32_t recordId_ = 0;
  std::string name_;
  std::string number_;
  std::string email_;
  std::optional<ns::Data> imageData_;
};
