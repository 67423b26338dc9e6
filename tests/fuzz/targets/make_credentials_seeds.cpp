// Writes the seeds of fuzz_credentials that hold protected passwords:
//   make_credentials_seeds tests/fuzz/corpus/fuzz_credentials
// Protected lines carry a random nonce, so each run writes different bytes of the
// same meaning; only rerun it when the key or the protected form changes.

#include "fuzz_credentials_key.h"
#include "platform/password_protector.h"
#include "platform/text_codec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

void write(const QString &folder, const char *name, const QByteArray &content)
{
    QFile file(QDir(folder).filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size()) {
        std::fprintf(stderr, "cannot write %s\n", name);
        std::exit(1);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir scratch;
    QString keyFolder, machineId;
    fuzz::WriteFixedKey(scratch.path() + QStringLiteral("/fixed"), keyFolder, machineId);
    tamreen::SodiumPasswordProtector fixed(keyFolder, machineId);
    // Another user's key: the line is protected but cannot be unprotected here.
    tamreen::SodiumPasswordProtector other(scratch.path() + QStringLiteral("/other"), machineId);

    const QByteArray arabicName = tamreen::toCodePage1256(QString::fromUtf8("سلمى"));
    write(out, "protected", "salma\r\n" + fixed.protect(QStringLiteral("sun 123&=#")).toLatin1() + "\r\n");
    write(out, "protected_arabic",
          arabicName + "\r\n" + fixed.protect(QString::fromUtf8("كلمة السر")).toUtf8() + "\r\n");
    write(out, "other_user", "salma\r\n" + other.protect(QStringLiteral("sun123")).toLatin1() + "\r\n");
    const QByteArray line = fixed.protect(QStringLiteral("sun123")).toLatin1();
    write(out, "truncated", "salma\r\n" + line.left(line.size() / 2));
    return 0;
}
