// Compile-time settings of the XML parser library. Each one can be overridden with -D on the compiler
// command line; the defaults are the sizes the parser is tuned for.
#pragma once

// Bytes the parser asks of its input callback per read.
#ifndef SAXPARSER_READ_BLOCK_SIZE
#define SAXPARSER_READ_BLOCK_SIZE 512
#endif

// Allocation step and initial size of the buffer that collects text, comments and other markup bodies.
#ifndef SAXPARSER_TEXT_BLOCK_SIZE
#define SAXPARSER_TEXT_BLOCK_SIZE 4096
#endif

// With chunked text delivery, buffered text is handed over once it is longer than this many bytes.
#ifndef SAXPARSER_TEXT_CHUNK_LIMIT
#define SAXPARSER_TEXT_CHUNK_LIMIT 4090
#endif

// Size and count per block of the pool items that hold element and attribute names and values; longer
// ones move to the heap. Names and values are mostly short: small items keep the memory a tag with many
// attributes touches close to what its text needs.
#ifndef SAXPARSER_POOL_ITEM_SIZE
#define SAXPARSER_POOL_ITEM_SIZE 32
#endif
#ifndef SAXPARSER_POOL_ITEMS_PER_BLOCK
#define SAXPARSER_POOL_ITEMS_PER_BLOCK 8
#endif

// Initial capacity and growth step of the attribute vector and the element stack.
#ifndef SAXPARSER_VECTOR_STEP
#define SAXPARSER_VECTOR_STEP 16
#endif

// Bucket counts of the table that detects repeated attribute names and of the namespace bindings.
#ifndef SAXPARSER_ATTRIBUTE_TABLE_BUCKETS
#define SAXPARSER_ATTRIBUTE_TABLE_BUCKETS 255
#endif
#ifndef SAXPARSER_SCOPE_TABLE_BUCKETS
#define SAXPARSER_SCOPE_TABLE_BUCKETS 64
#endif

// Consumed input is discarded once the read position passes these offsets: the first drops what lies
// before the current line, the second everything consumed.
#ifndef SAXPARSER_TRIM_TO_LINE_OFFSET
#define SAXPARSER_TRIM_TO_LINE_OFFSET 1000
#endif
#ifndef SAXPARSER_TRIM_ALL_OFFSET
#define SAXPARSER_TRIM_ALL_OFFSET 4096
#endif
