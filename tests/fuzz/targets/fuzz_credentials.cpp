// LoadCredentials on any ser.mdb, and the save that follows it at the next login.
//
// The input is the whole file. Reading must give two values, never a protected line
// taken for a password, and whatever was read must survive SaveCredentials and a
// second LoadCredentials unchanged (but for the trimming the save does). The key is
// fixed (fuzz_credentials_key.h), so seeds can hold a line protected for it.

#include "files/credentials.h"
#include "fuzz_credentials_key.h"
#include "fuzz_support.h"
#include "platform/password_protector.h"
#include "platform/text_codec.h"
#include "common/text.h"

#include <QDir>
#include <QFile>

#include <cstdint>

namespace {

using fuzz::Show;

struct Setup {
    QString folder;
    tamreen::SodiumPasswordProtector *protector = nullptr;
};

Setup &setup()
{
    static Setup s = [] {
        Setup made;
        made.folder = fuzz::ScratchPath("program");
        QDir().mkpath(made.folder);
        QString keyFolder, machineId;
        fuzz::WriteFixedKey(fuzz::ScratchPath("config"), keyFolder, machineId);
        made.protector = new tamreen::SodiumPasswordProtector(keyFolder, machineId);
        return made;
    }();
    return s;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fuzz::Fail("ser.mdb cannot be read back");
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Setup &s = setup();
    const QString path = QDir(s.folder).filePath(QStringLiteral("ser.mdb"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            fuzz::Fail("cannot write the input file");
    }
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto where = [&] { return QStringLiteral("ser.mdb \"%1\"").arg(Show(std::string_view(input.constData(), size))); };

    const auto loaded = tamreen::LoadCredentials(s.folder, *s.protector);
    FUZZ_CHECK(loaded.has_value(), "an existing ser.mdb gives values", where());
    FUZZ_CHECK(!loaded->userName.contains(QLatin1Char('\n')) && !loaded->password.contains(QLatin1Char('\n')),
          "a value never holds a line end", where());
    FUZZ_CHECK(!tamreen::PasswordProtector::isProtected(loaded->password),
          "a protected line is never taken for a plain password", where());

    // The next login attempt writes the values back; the start after it reads them.
    FUZZ_CHECK(tamreen::SaveCredentials(s.folder, loaded->userName, loaded->password, *s.protector),
          "ser.mdb can be written", where());
    const QByteArray saved = readAll(path);
    const auto savedWhere = [&] { return where() + QStringLiteral(" saved as \"%1\"").arg(Show(std::string_view(saved.constData(), size_t(saved.size())))); };
    FUZZ_CHECK(saved.endsWith("\r\n") && saved.count('\n') == 2 && saved.count("\r\n") == 2,
          "ser.mdb is two lines, each ended by CR LF", savedWhere());
    const QByteArray secondLine = saved.mid(saved.indexOf("\r\n") + 2).chopped(2);
    const QString password = tamreen::TrimSpaces(loaded->password);
    FUZZ_CHECK(password.isEmpty() ? secondLine.isEmpty()
                             : tamreen::PasswordProtector::isProtected(QString::fromLatin1(secondLine)),
          "a password is written only in protected form", savedWhere());

    const auto again = tamreen::LoadCredentials(s.folder, *s.protector);
    FUZZ_CHECK(again.has_value(), "the saved ser.mdb gives values", savedWhere());
    QString name = tamreen::TrimSpaces(loaded->userName);
    name.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    name = tamreen::fromCodePage1256(tamreen::toCodePage1256(name));
    FUZZ_CHECK(again->userName == name, "the user name survives a save and a load",
          savedWhere() + QStringLiteral(" read \"%1\" want \"%2\"").arg(Show(again->userName), Show(name)));
    FUZZ_CHECK(again->password == password, "the password survives a save and a load",
          savedWhere() + QStringLiteral(" read \"%1\" want \"%2\"").arg(Show(again->password), Show(password)));
    return 0;
}
