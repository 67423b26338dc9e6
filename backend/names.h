#pragma once

#include <string>

namespace tamreen::backend {

// Names as the server compares them: Unicode NFC, so "أ" typed as one code point
// or as alef followed by hamza above is one name. Invalid UTF-8 comes back as it is
// (the name rules refuse it before it is ever stored).
std::string NormalizeName(const std::string &utf8);

// The confusable skeleton of a name (Unicode TR 39, ICU's spoof checker): two names
// that look alike on a screen ("ali" and "al\u0131") have the same skeleton.
std::string NameSkeleton(const std::string &utf8);

// What is wrong with the characters of an NFC name, if anything.
enum class NameCharacters {
    Fine,
    Hidden,   // control, format (bidi controls, isolates, zero-width, BOM), private-use,
              // unassigned, or a space other than the plain one
    NoLetter, // nothing a reader would see as a letter
};
NameCharacters CheckNameCharacters(const std::string &nfcUtf8);

} // namespace tamreen::backend
