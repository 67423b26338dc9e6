/*
 * Checks that conversion between QString, code page 1256 and named encodings keeps what the target
 * can hold and gives a substitute, not a failure, for the rest.
 */
#include "platform/text_codec.h"

#include <gtest/gtest.h>

using namespace tamreen;

TEST(CodePage1256, RoundTripsArabicOneByteACharacter)
{
    const QString text = QStringLiteral("الكسور المتكافئة ة ى ئ ؤ");
    const QByteArray bytes = toCodePage1256(text);
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(fromCodePage1256(bytes), text);
    EXPECT_EQ(toCodePage1256(QStringLiteral("علي")), QByteArray("\xDA\xE1\xED"));
}

TEST(CodePage1256, CharactersItCannotHoldBecomeQuestionMarks)
{
    // The emoji is a surrogate pair, two QChars in the string, yet it must give one question mark,
    // not two.
    EXPECT_EQ(toCodePage1256(QStringLiteral("a😀b")), QByteArray("a?b"));
}

TEST(TextCodec, InvalidBytesNeverFail)
{
    // The length is given because the zero byte would otherwise end the literal before the x.
    const QString decoded = decodeText(QByteArray("\xff\xfe\x00x", 4), QStringLiteral("UTF-8"));
    EXPECT_TRUE(decoded.endsWith(QLatin1Char('x')));
    EXPECT_EQ(decodeText(QByteArray("abc"), QStringLiteral("no-such-encoding")), QStringLiteral("abc"));
    // Every byte has a meaning in code page 1256, except the few it leaves unassigned.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_GE(fromCodePage1256(all).size(), 250);
}
