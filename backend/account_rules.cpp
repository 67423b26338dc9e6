/*
 * Judges a name or a password by a series of checks and returns the first rule broken, so the
 * order of the checks decides which problem is reported.
 */
#include "account_rules.h"

#include "names.h"
#include "utf8.h"

namespace tamreen::backend {

NameProblem CheckName(const std::string &nfcName)
{
    if (nfcName.empty())
        return NameProblem::Missing;
    if (HasControlCharacters(nfcName)) // invalid UTF-8 counts as such too
        return NameProblem::BadCharacters;
    switch (CheckNameCharacters(nfcName)) {
    case NameCharacters::Hidden:
    case NameCharacters::Symbol: return NameProblem::BadCharacters;
    case NameCharacters::TooManyMarks: return NameProblem::TooManyMarks;
    case NameCharacters::NoLetter: return NameProblem::NoLetter;
    case NameCharacters::Fine: break;
    }
    if (NameLetterCount(nfcName) > kMaxNameCharacters)
        return NameProblem::TooLong;
    // At most 40 letters get this far, so it is the marks that push a name over: 40 letters with
    // 21 marks make 61 code points.
    if (CodePointCount(nfcName) > kMaxNameCodePoints)
        return NameProblem::TooManyMarks;
    return NameProblem::None;
}

PasswordProblem CheckPassword(const std::string &password)
{
    if (HasControlCharacters(password))
        return PasswordProblem::BadCharacters;
    // Counted in code points, not bytes: four two-byte letters are enough.
    if (CodePointCount(password) < kMinPasswordCharacters)
        return PasswordProblem::TooShort;
    return PasswordProblem::None;
}

} // namespace tamreen::backend
