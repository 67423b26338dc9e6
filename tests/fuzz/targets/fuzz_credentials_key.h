#pragma once

// The fixed key and machine identity under which fuzz_credentials reads ser.mdb, so
// that the checked-in seeds can hold a password protected for it.

#include "fuzz_support.h"

#include <QDir>
#include <QFile>

namespace fuzz {

inline constexpr char kKeyBytes[] = "tamreen fuzz key, 32 bytes long!";
static_assert(sizeof kKeyBytes - 1 == 32);
inline constexpr char kMachineId[] = "0123456789abcdef0123456789abcdef";

// Writes the key folder and the machine-id file below `folder`.
inline void WriteFixedKey(const QString &folder, QString &keyFolder, QString &machineIdPath)
{
    keyFolder = folder + QStringLiteral("/key");
    machineIdPath = folder + QStringLiteral("/machine-id");
    QDir().mkpath(keyFolder);
    QFile key(keyFolder + QStringLiteral("/password.key"));
    QFile id(machineIdPath);
    if (!key.open(QIODevice::WriteOnly) || key.write(kKeyBytes, 32) != 32 || !id.open(QIODevice::WriteOnly) ||
        id.write(kMachineId) < 0)
        Fail("cannot write the fixed key");
}

} // namespace fuzz
