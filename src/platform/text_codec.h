#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace tamreen {

// Conversions between the program's text and a named byte encoding ("UTF-8",
// "windows-1256"...) through iconv. Characters the encoding cannot hold become "?";
// bytes that are not valid in it become U+FFFD. Never fails.
QByteArray encodeText(const QString &text, const QString &encoding);
QString decodeText(const QByteArray &bytes, const QString &encoding);

// Code page 1256, the encoding of the data files and of ser.mdb.
inline QByteArray toCodePage1256(const QString &text) { return encodeText(text, QStringLiteral("WINDOWS-1256")); }
inline QString fromCodePage1256(const QByteArray &bytes) { return decodeText(bytes, QStringLiteral("WINDOWS-1256")); }

} // namespace tamreen
