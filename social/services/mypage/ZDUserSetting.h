// ZDUserSetting: one on/off row of the player's account settings as the server sends it: its label,
// its current value as text, the kind of value and the setting's stable key.
#pragma once

#include <string>

#include "social/services/resources/ZDResource.h"

class ZDUserSetting : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  const std::string& name() const { return name_; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& value() const { return value_; }
  void setValue(const std::string& value) { value_ = value; }
  const std::string& valueType() const { return valueType_; }
  void setValueType(const std::string& valueType) { valueType_ = valueType; }
  const std::string& key() const { return key_; }
  void setKey(const std::string& key) { key_ = key; }

 protected:
  ~ZDUserSetting() override = default;

 private:
  std::string name_;
  std::string value_;
  std::string valueType_;
  std::string key_;
};
