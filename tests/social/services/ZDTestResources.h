// Test resource classes for the reader and the writer: a user with text fields (one without a
// getter, one mapped from "id"), a score with a nested user and a nested list of users, and a group
// whose members may be groups again (nested lists of any depth). Each records the setter calls it
// receives. Shared by the services and UI suites and the resource fuzz target.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "social/foundation/common/ZDPointer.h"
#include "social/services/resources/ZDResource.h"
#include "social/services/resources/ZDResourceClass.h"
#include "social/services/resources/ZDResourceClassDefinition.h"
#include "social/services/resources/ZDResourceDataMap.h"
#include "social/services/resources/ZDResourceNameMap.h"

namespace test_resources {

class TestUser : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  void setName(const std::string& value) { record("name", value, name_); }
  std::optional<std::string> name() const { return name_; }
  void setMotto(const std::string& value) { record("motto", value, motto_); }
  std::optional<std::string> motto() const { return motto_; }
  // Read from the server only: no getter, so never written.
  void setSecret(const std::string& value) { record("secret", value, secret_); }
  const std::optional<std::string>& secret() const { return secret_; }
  // Mapped from "id", which the reader takes as the resource id instead.
  void setIdField(const std::string& value) { record("id", value, idField_); }

  const std::vector<std::string>& setterCalls() const { return setterCalls_; }

 private:
  void record(const char* field, const std::string& value, std::optional<std::string>& slot) {
    setterCalls_.push_back(std::string(field) + "=" + value);
    slot = value;
  }

  std::optional<std::string> name_, motto_, secret_, idField_;
  std::vector<std::string> setterCalls_;
};

class TestScore : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  void setValue(const std::string& value) { value_ = value; }
  std::string value() const { return value_; }
  void setUser(ns::Ref<TestUser> user) { user_ = std::move(user); }
  ns::Ref<TestUser> user() const { return user_; }
  void setFriends(ZDResourceArray friends) { friends_ = std::move(friends); }
  ZDResourceArray friends() const { return friends_; }

 private:
  std::string value_;
  ns::Ref<TestUser> user_;
  ZDResourceArray friends_;
};

class TestGroup : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  void setTitle(const std::string& title) { title_ = title; }
  std::string title() const { return title_; }
  void setMembers(ZDResourceArray members) { members_ = std::move(members); }
  ZDResourceArray members() const { return members_; }

 private:
  std::string title_;
  ZDResourceArray members_;
};

inline const ZDResourceClass& TestUser::Class() {
  static const ZDResourceClassDefinition<TestUser> instance("TestUser", "user", std::nullopt, nullptr,
                                                           [](ZDResourceDataMap& map) {
    map.addField("id", &TestUser::setIdField);
    map.addField("name", &TestUser::setName, &TestUser::name);
    map.addField("motto", &TestUser::setMotto, &TestUser::motto);
    map.addField("secret", &TestUser::setSecret);
  });
  return instance;
}

inline const ZDResourceClass& TestScore::Class() {
  static const ZDResourceClassDefinition<TestScore> instance("TestScore", "high_score", std::nullopt, nullptr,
                                                            [](ZDResourceDataMap& map) {
    map.addField("value", &TestScore::setValue, &TestScore::value);
    map.addNestedResourceField("user", &TestScore::setUser, &TestScore::user, TestUser::Class());
    map.addNestedResourceArrayField("friends", &TestScore::setFriends, &TestScore::friends);
  });
  return instance;
}

inline const ZDResourceClass& TestGroup::Class() {
  static const ZDResourceClassDefinition<TestGroup> instance("TestGroup", "group", std::nullopt, nullptr,
                                                            [](ZDResourceDataMap& map) {
    map.addField("title", &TestGroup::setTitle, &TestGroup::title);
    map.addNestedResourceArrayField("members", &TestGroup::setMembers, &TestGroup::members);
  });
  return instance;
}

// The name map of a service that receives all three classes.
inline ZDPointer<ZDResourceNameMap> MakeNameMap() {
  ZDPointer<ZDResourceNameMap> map(new ZDResourceNameMap());
  for (const ZDResourceClass* resourceClass : {&TestUser::Class(), &TestScore::Class(), &TestGroup::Class()})
    map->addResource(resourceClass->getResourceName(), *resourceClass);
  return map;
}

}  // namespace test_resources
