// ZDFieldRule: what one typed field of a form takes before it is sent: whether it may be left blank,
// the most characters (code points) it holds, and, for a confirmation, the field whose text it must
// repeat. The service states no limits of its own, so the bounds are the client's, each well past
// what a player types: an e-mail address past 254 characters is one mail cannot carry; a name, a
// password and any other line are bounded so that a pasted page is not sent whole; a message, post
// or review is longer text. A value type.
#pragma once

#include <cstddef>

struct ZDFieldRule {
  static constexpr std::size_t kEmailCharacters = 254;
  static constexpr std::size_t kPasswordCharacters = 128;
  static constexpr std::size_t kNameCharacters = 64;
  // Any other field of one line (a text field).
  static constexpr std::size_t kLineCharacters = 255;
  // A field of several lines (a text view).
  static constexpr std::size_t kTextCharacters = 4000;

  // A blank text is kept back ("can't be blank").
  bool required = false;
  // 0: the bound of the field's kind, kLineCharacters or kTextCharacters.
  std::size_t maxCharacters = 0;
  // The tag of the field this one repeats (a confirmation); 0 for none.
  int confirmsTag = 0;

  static constexpr ZDFieldRule email() { return {true, kEmailCharacters, 0}; }
  static constexpr ZDFieldRule password() { return {true, kPasswordCharacters, 0}; }
  static constexpr ZDFieldRule name() { return {true, kNameCharacters, 0}; }
  // A required text of the field's kind.
  static constexpr ZDFieldRule text() { return {true, 0, 0}; }
  // Repeats the password in the field with the tag.
  static constexpr ZDFieldRule confirmationOf(int passwordTag) {
    return {true, kPasswordCharacters, passwordTag};
  }
};
