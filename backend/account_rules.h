#pragma once

#include <string>

namespace tamreen::backend {

// The rules for names and passwords, applied after trimming spaces, the same for
// the sign-up page and the commands. A name is checked in its NFC form
// (NormalizeName), which is also the form that is stored.
enum class NameProblem { None, Missing, BadCharacters, NoLetter, TooLong, TooManyMarks };
enum class PasswordProblem { None, BadCharacters, TooShort };

// Letters (marks not counted), and code points as typed, marks and all: a name
// with harakat on every letter still fits, a stack of marks does not.
constexpr size_t kMaxNameCharacters = 40;
constexpr size_t kMaxNameCodePoints = 60;
constexpr size_t kMinPasswordCharacters = 4;

NameProblem CheckName(const std::string &nfcName);
PasswordProblem CheckPassword(const std::string &password);

} // namespace tamreen::backend
