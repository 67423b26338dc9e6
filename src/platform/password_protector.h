#pragma once

#include <QString>
#include <optional>

namespace tamreen {

// Protects the remembered password so that only the same user on the same machine
// can read it back.
class PasswordProtector {
public:
    virtual ~PasswordProtector() = default;
    // One line of text: the mark, then base64. Empty when protection is impossible
    // (no key could be made), so the password is never written in the clear.
    virtual QString protect(const QString &password) = 0;
    // nullopt when the line cannot be unprotected (another user's or machine's key).
    virtual std::optional<QString> unprotect(const QString &line) = 0;

    // A protected line starts with a control character no typed password carries.
    static bool isProtected(const QString &line);
    static QString mark();
};

// libsodium secretbox under a 32-byte key kept in the user's configuration folder
// (mode 0600), mixed with /etc/machine-id.
class SodiumPasswordProtector : public PasswordProtector {
public:
    // `keyFolder` empty: the user's own configuration folder.
    explicit SodiumPasswordProtector(const QString &keyFolder = {}, const QString &machineIdPath = QStringLiteral("/etc/machine-id"));
    QString protect(const QString &password) override;
    std::optional<QString> unprotect(const QString &line) override;

private:
    bool loadKey(bool create);

    QString m_keyPath;
    QString m_machineIdPath;
    QByteArray m_key;
};

} // namespace tamreen
