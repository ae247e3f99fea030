// ZDFieldRule: what one typed field of a form takes before it is sent: whether it may be left blank,
// the most characters it holds, and, for a confirmation, the field whose text it must repeat.
//
// Bounds belong to fields that set a value (a new e-mail, a new password, a name, a message): the
// service states no limits of its own, so they are the client's, each well past what a player
// types: an e-mail address past 254 characters is one mail cannot carry; a name, a password and any
// other line are bounded so that a pasted page is not sent whole; a message, post or review is
// longer text. A field that proves who the player is (an e-mail or password signing in, the
// current password) has no such bound: it sends what was typed, however long an earlier release or
// another client let the player make it, up to kProofBytes, a length no password reaches (a pasted
// page, say). Blank, and what no field can show, are kept back as in any field. A value type.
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
  // A field that proves who the player is, in bytes.
  static constexpr std::size_t kProofBytes = 4096;

  // A blank text is kept back ("can't be blank").
  bool required = false;
  // 0: the bound of the field's kind, kLineCharacters or kTextCharacters.
  std::size_t maxCharacters = 0;
  // The tag of the field this one repeats (a confirmation); 0 for none.
  int confirmsTag = 0;
  // Proves who the player is: bounded by kProofBytes (see above), not by maxCharacters.
  bool provesIdentity = false;

  // A new e-mail address, a new password, a name.
  static constexpr ZDFieldRule email() { return {true, kEmailCharacters, 0, false}; }
  static constexpr ZDFieldRule password() { return {true, kPasswordCharacters, 0, false}; }
  static constexpr ZDFieldRule name() { return {true, kNameCharacters, 0, false}; }
  // A required text of the field's kind.
  static constexpr ZDFieldRule text() { return {true, 0, 0, false}; }
  // Repeats the new password in the field with the tag.
  static constexpr ZDFieldRule confirmationOf(int passwordTag) {
    return {true, kPasswordCharacters, passwordTag, false};
  }
  // An e-mail, name or password that signs the player in, or the current password.
  static constexpr ZDFieldRule proof() { return {true, 0, 0, true}; }
};
