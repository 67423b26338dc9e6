/*
 * Turns a password into one line of text and back with libsodium's authenticated encryption. Both
 * directions first go through loadKey, which derives the working key from a secret file and the
 * machine id and keeps it in m_key for later calls. Protecting may create the secret file, while
 * unprotecting only reads it. After the mark, the line holds base64 of the nonce, the
 * authentication tag and the ciphertext, in that order.
 */
#include "platform/password_protector.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <sodium.h>

namespace tamreen {

QString PasswordProtector::mark() { return QStringLiteral("\x01tamreen1:"); }

bool PasswordProtector::isProtected(const QString &line) { return line.startsWith(mark()); }

SodiumPasswordProtector::SodiumPasswordProtector(const QString &keyFolder, const QString &machineIdPath)
    : m_machineIdPath(machineIdPath)
{
    const QString folder = keyFolder.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                     QStringLiteral("/tamreen")
                               : keyFolder;
    m_keyPath = folder + QStringLiteral("/password.key");
}

bool SodiumPasswordProtector::loadKey(bool create)
{
    // m_key is sized only after the last step that can return false, so a non-empty key is a
    // complete one.
    if (!m_key.isEmpty())
        return true;
    if (sodium_init() < 0)
        return false;
    QByteArray secret;
    QFile file(m_keyPath);
    if (file.open(QIODevice::ReadOnly)) {
        // One byte more than a key is asked for, so an overlong file gives 33 bytes and fails the
        // size check instead of being silently cut to 32.
        secret = file.read(crypto_secretbox_KEYBYTES + 1);
        file.close();
    }
    if (secret.size() != crypto_secretbox_KEYBYTES) {
        // Unprotecting stops here, since a fresh secret could not open a line made earlier.
        // Protecting goes on and replaces a missing or wrong-sized secret.
        if (!create)
            return false;
        secret.resize(crypto_secretbox_KEYBYTES);
        randombytes_buf(secret.data(), size_t(secret.size()));
        QDir().mkpath(QFileInfo(m_keyPath).absolutePath());
        QFile::setPermissions(QFileInfo(m_keyPath).absolutePath(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QSaveFile out(m_keyPath);
        if (!out.open(QIODevice::WriteOnly))
            return false;
        // Permissions are narrowed before the secret is written, not after.
        out.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        out.write(secret);
        if (!out.commit())
            return false;
        QFile::setPermissions(m_keyPath, QFile::ReadOwner | QFile::WriteOwner);
    }
    // Bind the key to this machine: a copied key folder alone does not open the file.
    QByteArray machine;
    QFile id(m_machineIdPath);
    // An unreadable id adds nothing to the hash, so the key then comes from the secret alone and
    // differs from the one made with an id. Trimming keeps the file's final newline out of the
    // key.
    if (id.open(QIODevice::ReadOnly))
        machine = id.read(256).trimmed();
    m_key.resize(crypto_secretbox_KEYBYTES);
    crypto_generichash_state state;
    // This is a keyed hash: the secret is its key, the machine id its message, and the output has
    // the length of a secretbox key.
    crypto_generichash_init(&state, reinterpret_cast<const unsigned char *>(secret.constData()), size_t(secret.size()),
                            size_t(m_key.size()));
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char *>(machine.constData()), size_t(machine.size()));
    crypto_generichash_final(&state, reinterpret_cast<unsigned char *>(m_key.data()), size_t(m_key.size()));
    sodium_memzero(secret.data(), size_t(secret.size()));
    return true;
}

QString SodiumPasswordProtector::protect(const QString &password)
{
    if (!loadKey(true))
        return {};
    const QByteArray plain = password.toUtf8();
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(box.data());
    // A new nonce for each call gives the same password a different line every time. It is stored
    // in front because unprotect needs it again.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char *>(plain.constData()),
                          size_t(plain.size()), nonce, reinterpret_cast<const unsigned char *>(m_key.constData()));
    return mark() + QString::fromLatin1(box.toBase64());
}

std::optional<QString> SodiumPasswordProtector::unprotect(const QString &line)
{
    if (!isProtected(line) || !loadKey(false))
        return std::nullopt;
    const QByteArray box = QByteArray::fromBase64(line.mid(mark().size()).toLatin1());
    // The nonce takes 24 bytes and the tag 16, so 40 bytes is the least, and stands for an empty
    // password. Anything shorter would make the sizes below negative.
    if (box.size() < qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return std::nullopt;
    const auto *nonce = reinterpret_cast<const unsigned char *>(box.constData());
    const qsizetype cipherSize = box.size() - crypto_secretbox_NONCEBYTES;
    QByteArray plain(cipherSize - crypto_secretbox_MACBYTES, '\0');
    // The tag is checked before any text is returned, so a different key or an altered line gives
    // nullopt, not garbled text.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   size_t(cipherSize), nonce,
                                   reinterpret_cast<const unsigned char *>(m_key.constData())) != 0)
        return std::nullopt;
    return QString::fromUtf8(plain);
}

} // namespace tamreen
