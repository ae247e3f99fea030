// Decoders from the supported input encodings to UTF-8, in the XMLDecoder form of the input stream.
#pragma once

#include "social/foundation/saxparser/bistream.h"

namespace saxparser {

// ISO-8859-1 (and US-ASCII, read the same way) to UTF-8: bytes from 0x80 up become two bytes.
int Latin1ToUtf8(BufferedIStream* stream, const uint8_t** input, size_t* inputLeft, uint8_t** output,
                 size_t* outputLeft);

// Checks the structure of UTF-8 and copies whole sequences: a lead byte outside C0-FD, a following byte
// outside 80-BF or an overlong form stops with kDecoderIllegalSequence. Which characters are allowed is
// the parser's business.
int Utf8ToUtf8(BufferedIStream* stream, const uint8_t** input, size_t* inputLeft, uint8_t** output,
               size_t* outputLeft);

}  // namespace saxparser
