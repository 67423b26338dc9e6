#pragma once

#include "platform/password_protector.h"

#include <QString>
#include <optional>

namespace tamreen {

extern const char kCredentialsFileName[]; // ser.mdb

struct Credentials {
    QString userName;
    QString password;
};

// Writes ser.mdb anew: the trimmed user name and the protected trimmed password, each
// line ended by CR LF, in code page 1256. Returns false when the file cannot be
// written (the login goes on; the values are just not remembered).
bool SaveCredentials(const QString &folder, const QString &userName, const QString &password,
                     PasswordProtector &protector);

// nullopt when there is no ser.mdb. Missing lines read as empty; a protected password
// that cannot be unprotected reads as empty; a plain second line is the password.
std::optional<Credentials> LoadCredentials(const QString &folder, PasswordProtector &protector);

} // namespace tamreen
