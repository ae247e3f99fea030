// The documents on which the SAX parser and libexpat agree by design: UTF-8, ISO-8859-1 or ASCII input,
// version 1.0, no internal DTD subset, no reference to an undeclared entity (the SAX parser keeps those
// as text), no colon in processing-instruction targets or the document type name, no two prefixes
// declared for one URI (libexpat then rejects attributes that differ only by prefix), and no
// (re)declaration of the reserved xml and xmlns prefixes or namespaces, whose rules the two check
// differently. The test is textual and errs on the side of leaving documents out.
#pragma once

#include <string_view>

namespace xmlcompare {

bool IsInSharedSubset(std::string_view document);

}  // namespace xmlcompare
