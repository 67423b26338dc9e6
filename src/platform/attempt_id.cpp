/*
 * Draws 16 random bytes and writes them as hexadecimal text.
 */
#include "platform/attempt_id.h"

#include <sodium.h>

#include <QByteArray>
#include <stdexcept>

namespace tamreen {

QString NewAttemptId()
{
    // Repeated calls pass: sodium_init returns 1 once libsodium is initialised.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
    unsigned char bytes[16];
    randombytes_buf(bytes, sizeof bytes);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes).toHex());
}

} // namespace tamreen
