#include "account_rules.h"

#include "web_text.h"

namespace tamreen::backend {

NameProblem CheckName(const std::string &name)
{
    if (name.empty())
        return NameProblem::Missing;
    if (HasControlCharacters(name)) // invalid UTF-8 counts as such too
        return NameProblem::BadCharacters;
    if (CodePointCount(name) > kMaxNameCharacters)
        return NameProblem::TooLong;
    return NameProblem::None;
}

PasswordProblem CheckPassword(const std::string &password)
{
    if (HasControlCharacters(password))
        return PasswordProblem::BadCharacters;
    if (CodePointCount(password) < kMinPasswordCharacters)
        return PasswordProblem::TooShort;
    return PasswordProblem::None;
}

} // namespace tamreen::backend
