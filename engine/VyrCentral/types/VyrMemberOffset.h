// VYR_MEMBER_OFFSET and VYR_MEMBER: the byte offset of a data member from the address of an object
// of its class, for the type databases' declarations. The engine's object classes are polymorphic
// (not standard-layout), for which offsetof is conditionally supported; both compilers the project
// builds with support it for classes without virtual bases, which is all the engine declares.
// Use them where the member is accessible (a class's own DefineVyrCentralInterfaces).
#pragma once

#include <cstddef>

// The offset of `member` in `Class`, as an unsigned long.
#define VYR_MEMBER_OFFSET(Class, member)                                                         \
  ([]() -> unsigned long {                                                                       \
    _Pragma("GCC diagnostic push")                                                               \
        _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"") return offsetof(Class, member); \
    _Pragma("GCC diagnostic pop")                                                                \
  }())

// A member of Owner of type Member, by offset: what the key-based database's binder takes.
template <typename Owner, typename Member>
struct VyrMemberOf {
  unsigned long offset;
};

// VyrMemberOf for `member` of `Class`, its type taken from the declaration.
#define VYR_MEMBER(Class, member) \
  (VyrMemberOf<Class, decltype(Class::member)>{VYR_MEMBER_OFFSET(Class, member)})
