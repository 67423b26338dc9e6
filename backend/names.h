#pragma once

#include <string>

namespace tamreen::backend {

// Names as the server compares them: Unicode NFC, so "أ" typed as one code point
// or as alef followed by hamza above is one name. Invalid UTF-8 comes back as it is
// (the name rules refuse it before it is ever stored).
std::string NormalizeName(const std::string &utf8);

// A name with what a reader does not tell apart folded away: compatibility forms
// (fullwidth, presentation forms), case, tatweel, harakat and Quranic marks, the
// forms of alef and the hamza seats, teh marbuta as heh, alef maqsura as yeh, the
// digits of every script as ASCII digits, and every space ("a b", "a  b" and "ab"
// are one). Only for comparing: names are stored as typed.
std::string FoldName(const std::string &utf8);

// The confusable skeleton (Unicode TR 39, ICU's spoof checker) of the folded name:
// two names that look alike on a screen ("ali" and "al\u0131", "محـمد" and
// "محمد") have the same skeleton.
std::string NameSkeleton(const std::string &utf8);

// What is wrong with the characters of an NFC name, if anything.
enum class NameCharacters {
    Fine,
    Hidden,   // control, format (bidi controls, isolates, zero-width, BOM), private-use,
              // unassigned, or a space other than the plain one
    NoLetter, // nothing a reader would see as a letter
    Symbol,   // a symbol (U+FDFD, emoji, modifier symbols) or a ligature of whole words
    TooManyMarks, // more than kMaxMarksOnALetter marks stacked on one letter
};
constexpr int kMaxMarksOnALetter = 2; // a shadda and a vowel
// The letters of a name: its code points without the marks on them.
size_t NameLetterCount(const std::string &nfcUtf8);
NameCharacters CheckNameCharacters(const std::string &nfcUtf8);

} // namespace tamreen::backend
