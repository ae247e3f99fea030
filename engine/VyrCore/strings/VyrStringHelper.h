// VyrStringHelper: static text helpers over C strings and VyrString: copying, upper-casing, parsing
// booleans and integers, trimming white space and taking words. None of them fails; none keeps state.
#pragma once

#include "engine/VyrCore/strings/VyrString.h"

class VyrStringHelper {
 public:
  VyrStringHelper() = delete;

  // A malloc'ed copy of `text` that the caller frees with free(); null for a null text. The heap id
  // is a tag only.
  static char* Duplicate(const char* text, int heap);

  // Copies from `src` until its NUL, `max_chars` characters, or dest_size - 1 characters, whichever
  // comes first, and terminates `dest`. A dest_size of 0 writes nothing.
  static void Strcpy(char* dest, unsigned long dest_size, const char* src, unsigned long max_chars);

  // ch - 32 for 'a'..'z' and for the Latin-1 letters 224..254, else ch.
  static int VyrToUpper(int ch);
  // A copy in which every byte below 128 goes through VyrToUpper; other bytes are copied unchanged.
  static VyrString ToUpper(const VyrString& text);

  // True for "true", "yes", "on" and "1", ignoring case.
  static bool ToBoolean(const VyrString& text);

  // True when every character is a decimal digit, a '-' being allowed first; "" and "-" count.
  static bool IsLong(const VyrString& text);
  static bool IsInt(const VyrString& text);
  // out = atoi(text); returns IsInt(text).
  static bool ToInt(const VyrString& text, int& out);

  // Remove white space (saxparser::IsWhiteSpace: space, tab, CR, LF) from one or both ends (trailing
  // first); text of white space only becomes "".
  static void StripLeadingWhiteSpaceInPlace(VyrString& text);
  static void StripTrailingWhiteSpaceInPlace(VyrString& text);
  static void StripWhiteSpaceInPlace(VyrString& text);

  // The characters from `start` up to the first space or newline at or after it; *end receives that
  // separator's position, or the text's length when there is none. A start outside the text gives
  // "" and the text's length.
  static VyrString GetNextWord(const VyrString& text, int start, int* end);
};
