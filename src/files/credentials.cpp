/*
 * Keeps the remembered login in one small file, the name on the first line and the password on the
 * second. SaveCredentials() protects the password and replaces the file as a whole;
 * LoadCredentials() takes the lines apart through lineAt() and unprotects the second only if it is
 * marked as protected.
 */
#include "files/credentials.h"

#include "common/text.h"
#include "platform/text_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tamreen {

const char kCredentialsFileName[] = "ser.mdb";

namespace {
// Enough for any name and protected password; a larger file is not ours.
constexpr qint64 kMaxReadBytes = 64 * 1024;

QString lineAt(const QList<QByteArray> &lines, int index)
{
    if (index >= lines.size())
        return {};
    // Splitting at LF leaves the CR of a CR LF ending on the line; lines ended by LF alone read
    // the same.
    QByteArray line = lines[index];
    if (line.endsWith('\r'))
        line.chop(1);
    return fromCodePage1256(line);
}
} // namespace

bool SaveCredentials(const QString &folder, const QString &userName, const QString &password,
                     PasswordProtector &protector)
{
    const QString name = TrimSpaces(userName);
    const QString pass = TrimSpaces(password);
    const QString protectedLine = pass.isEmpty() ? QString() : protector.protect(pass);
    QByteArray content = toCodePage1256(name);
    // A name holding a line break would shift the password into the name's place.
    content.replace('\r', ' ').replace('\n', ' ');
    content += "\r\n";
    content += protectedLine.toLatin1();
    content += "\r\n";
    // QSaveFile writes to a temporary file that commit() puts in place of the old one, so a failed
    // write keeps the earlier login. An error in write() also makes commit() return false.
    QSaveFile file(QDir(folder).filePath(QString::fromLatin1(kCredentialsFileName)));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(content);
    return file.commit();
}

std::optional<Credentials> LoadCredentials(const QString &folder, PasswordProtector &protector)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(kCredentialsFileName));
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return std::nullopt;
    QFile file(path);
    Credentials result;
    // A file that exists but cannot be opened gives empty credentials, not nullopt.
    if (!file.open(QIODevice::ReadOnly))
        return result;
    const QList<QByteArray> lines = file.read(kMaxReadBytes).split('\n');
    result.userName = lineAt(lines, 0);
    const QString second = lineAt(lines, 1);
    if (PasswordProtector::isProtected(second))
        result.password = protector.unprotect(second).value_or(QString());
    else
        result.password = second;
    return result;
}

} // namespace tamreen
