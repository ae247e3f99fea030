// The text forms of property values (boost::any), as the properties serialiser writes and reads
// them: a value of an intermediate type travels as its type name and its text. Vectors and object
// pointers are not intermediate. Nothing here fails loudly: unknown keys and names give the empty
// name, the empty text or an empty value, and numbers that do not parse read as 0.
//
// Threads: none of these keeps state.
#pragma once

#include <cstdint>

#include "engine/VyrCentral/objects/BoostAny.h"
#include "engine/VyrCore/strings/VyrString.h"

// The type name for the keys 2, 3, 4, 5, 8, 9, 10, 13, 14, 15, 17, 18, 19, 101 and 102; "" for every
// other key (103 and object pointers included).
const char* GetTypeName(uintptr_t key);

// True for exactly the keys 2, 3, 4, 5, 8, 9, 10, 13, 14, 15, 17, 18 and 19.
bool IsIntermediateType(uintptr_t key);

// Writes the value's text to `out`: bool "1"/"0", char its code "%d", int "%d", float "%f", string
// as it is, vector3 "%f,%f,%f", vector4 and quaternion "%f,%f,%f,%f". For short, uchar, ushort,
// uint and double `out` keeps what it held; for a null or empty value or any other type it becomes
// "".
void ConvertAnyToString(const boost::any* value, VyrString& out);

// The value of that type name (compared ignoring case) read from `text`: bool as true/yes/on/1,
// float "%f", double read as a float, char and uchar one character "%c", short and ushort "%hd",
// int and uint "%d", string the text itself, vector3 "%f,%f,%f", vector4 and quaternion
// "%f,%f,%f,%f" (components that do not parse are 0). Any other name is tried as a vector name
// (ConvertStringToAnyVector of int, float, then VyrString); the result is empty when none accepts
// it.
boost::any ConvertStringToAny(const VyrString& type_name, const VyrString& text);

// For T = int, float or VyrString: accepts only the exact name "intvector", "floatvector" or
// "stringvector" respectively (else returns false and leaves `out` alone). On acceptance `out`
// becomes a VyrVector<T> of the comma-separated elements of `text`, each read with "%d", "%f" or
// copied; empty elements add nothing, elements that do not parse add 0. Elements may be of any
// length.
template <typename T>
bool ConvertStringToAnyVector(const VyrString& type_name, const VyrString& text, boost::any& out);
