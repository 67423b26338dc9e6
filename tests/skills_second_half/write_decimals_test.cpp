/*
 * Tests the exercise that spells a decimal number in words, apart from its panel.
 * makeWriteDecimals builds an exercise from a whole part and a decimal part, checkWriteDecimals
 * judges an entry by its numeric value, and generateWriteDecimals draws the two parts at random.
 * Fixed examples pin the exact wording, loops go through the full range of both parts, and a
 * second random source with the same seed predicts what the generator must draw.
 */
#include "common/numbers.h"
#include "skills/second_half/write_decimals.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <cmath>
#include <ostream>

// GoogleTest finds PrintTo through the namespace of the argument's type, so it has to stand in
// Qt's namespace, which these macros open when Qt was built with one. Failures then print the text
// itself.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

using namespace tamreen;

namespace {

// One draw with its exact results. The fraction is the digits after the point read as a whole
// number, so 3 is .3 and 30 is .30; the expected number drops trailing zeros, while the caption
// still names the place of the digits drawn.
struct FixedDraw {
    int whole;
    int fraction;
    const char *expected;
    const char16_t *caption;
};

// The words as they are read aloud, with the spacing of their pieces: three spaces
// after each number's words, two after "صحيح", two after "و".
const FixedDraw kFixedDraws[] = {
        {5, 3, "5.3", u"خمسة   صحيح  و  ثلاثة   من عشره"},
        {12, 30, "12.3", u"اثنى عشر   صحيح  و  ثلاثون   من مئه"},
        {40, 7, "40.7", u"اربعون   صحيح  و  سبعة   من عشره"},
        {1, 100, "1.1", u"واحد   صحيح  و  مائة   من الف"},
        {99, 998, "99.998", u"تسعة وتسعون   صحيح  و  تسعمائة وثمانية وتسعون   من الف"},
};

TEST(WriteDecimals, FixedDrawsGiveTheirWordsAndNumber)
{
    for (const FixedDraw &d : kFixedDraws) {
        const WriteDecimalsExercise e = makeWriteDecimals(d.whole, d.fraction);
        EXPECT_EQ(e.expected, QString::fromLatin1(d.expected)) << d.whole << "." << d.fraction;
        EXPECT_EQ(e.words, QString::fromUtf16(d.caption)) << d.whole << "." << d.fraction;
    }
    // The same draw has two spellings: drawnFigures keeps the zero of 30, while expected is the
    // shortest form, 12.3.
    EXPECT_EQ(makeWriteDecimals(12, 30).drawnFigures, QStringLiteral("12.30"));
    EXPECT_EQ(makeWriteDecimals(7, 50).expected, QStringLiteral("7.5"));
}

// Checks both sides of each change of length: 9 and 10, 99 and 100. The number of digits decides,
// not the value, so 3 and 100 end in thousandths although the number equals 3.1.
TEST(WriteDecimals, PlaceWordFollowsTheDigitsOfTheDecimalPart)
{
    const QString tenths = DecimalPlaceWord(1);
    const QString hundredths = DecimalPlaceWord(10);
    const QString thousandths = DecimalPlaceWord(100);
    EXPECT_NE(tenths, hundredths);
    EXPECT_NE(hundredths, thousandths);
    EXPECT_EQ(DecimalPlaceWord(9), tenths);
    EXPECT_EQ(DecimalPlaceWord(99), hundredths);
    EXPECT_EQ(DecimalPlaceWord(998), thousandths);
    EXPECT_TRUE(makeWriteDecimals(3, 9).words.endsWith(tenths));
    EXPECT_TRUE(makeWriteDecimals(3, 10).words.endsWith(hundredths));
    EXPECT_TRUE(makeWriteDecimals(3, 100).words.endsWith(thousandths));
}

// An entry typed for the exercise made of whole and fraction, and whether it must be accepted.
struct EntryCase {
    int whole;
    int fraction;
    const char *entry;
    bool correct;
};

// Equal values pass whatever zeros they end in, but a zero before the digits changes the number:
// for 12 and 30, 12.30 is right and 12.03 is wrong.
TEST(WriteDecimals, JudgesTheEntryByItsNumber)
{
    const EntryCase cases[] = {
        {5, 3, "5.3", true},
        {5, 3, "5.30", true},
        {5, 3, " 5.3", true},
        {5, 3, "5.3abc", true}, // read as far as it is a number
        {5, 3, "5.03", false},
        {5, 3, "5,3", false},   // a comma ends the number: 5
        {5, 3, "53", false},
        {5, 3, "", false},
        {5, 3, "1e999", false}, // beyond a double: wrong, not a crash
        {5, 3, "-1e999", false},
        {12, 30, "12.3", true},
        {12, 30, "12.30", true},
        {12, 30, "12.03", false},
        {1, 100, "1.1", true},
        {1, 100, "1.100", true},
        {1, 100, "1.01", false},
        {99, 998, "99.998", true},
        {99, 998, "99.99", false},
    };
    for (const EntryCase &c : cases) {
        const WriteDecimalsExercise e = makeWriteDecimals(c.whole, c.fraction);
        const Judgement j = checkWriteDecimals(e, {QString::fromLatin1(c.entry)});
        if (c.correct)
            EXPECT_TRUE(j.isCorrect()) << c.entry;
        else
            EXPECT_EQ(j, Judgement::wrong(kWriteDecimalsAnswerField)) << c.entry;
    }
    // The Arabic-Indic digits are turned into 0-9 by the box as they are typed; the
    // judging itself reads only 0-9.
    EXPECT_TRUE(checkWriteDecimals(makeWriteDecimals(5, 3), {QString::fromUtf16(u"\u0665.\u0663")}).isWrong());
    // A list without any entry is judged wrong as well, so the check must not assume that the
    // first element exists.
    EXPECT_TRUE(checkWriteDecimals(makeWriteDecimals(5, 3), {}).isWrong());
}

// Every exercise the generator can draw: the number has as many decimals as f has
// digits (trailing zeros aside), and the words hold no digit.
TEST(WriteDecimals, EveryDrawSpellsItsNumber)
{
    const QRegularExpression digit(QStringLiteral("[0-9]"));
    // Covers all 98,802 pairs. The ASSERT forms end the test at the first bad pair instead of
    // reporting thousands.
    for (int w = 1; w <= 99; ++w) {
        for (int f = 1; f <= 998; ++f) {
            const WriteDecimalsExercise e = makeWriteDecimals(w, f);
            const int digits = f < 10 ? 1 : f < 100 ? 2 : 3;
            const double scale = std::pow(10.0, digits);
            // The numerator is a whole number, so only the division rounds, and the result can be
            // compared exactly: 12 and 30 give 1230 / 100 = 12.3. Adding 12 and 0.3 would round
            // more than once.
            ASSERT_EQ(ParseNumber(e.expected), (w * scale + f) / scale) << w << "." << f;
            ASSERT_FALSE(e.words.contains(digit)) << w << "." << f;
            ASSERT_TRUE(e.words.startsWith(e.wholeWords)) << w << "." << f;
            ASSERT_TRUE(e.words.endsWith(e.decimalWords)) << w << "." << f;
            // Together with the two checks above, this means that neither part may bring a space
            // to the outer ends of the words.
            ASSERT_EQ(e.words, e.words.trimmed()) << w << "." << f;
        }
    }
}

TEST(WriteDecimals, GeneratedExercisesAcceptTheirOwnAnswer)
{
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        SeededRandomSource source(seed);
        Drawing draw(source);
        // An arbitrary value other than the usual start, so that a generator that counted or reset
        // the questions would be noticed below.
        draw.QuestionCounter = 7;
        const WriteDecimalsExercise e = generateWriteDecimals(draw);

        // One reseed, then w and f in that order.
        SeededRandomSource twin(seed);
        // The twin has to make the same calls as the generator, in the same order. A second reseed
        // or a swapped draw would give other numbers.
        twin.reseed();
        const int w = int(std::floor(twin.next() * 99 + 1));
        const int f = int(std::floor(twin.next() * 998 + 1));
        ASSERT_EQ(e.whole, w) << seed;
        ASSERT_EQ(e.decimalPart, f) << seed;
        ASSERT_EQ(e.words, makeWriteDecimals(w, f).words) << seed;
        ASSERT_EQ(draw.QuestionCounter, 7) << seed;

        ASSERT_TRUE(checkWriteDecimals(e, {e.expected}).isCorrect()) << seed;
        ASSERT_TRUE(checkWriteDecimals(e, {e.drawnFigures}).isCorrect()) << seed;
        // One thousandth is the smallest step between these numbers, so 12.3 becomes 12.301 and
        // must already be wrong.
        const QString off = NumberText(ParseNumber(e.expected) + 0.001);
        ASSERT_EQ(checkWriteDecimals(e, {off}), Judgement::wrong(kWriteDecimalsAnswerField)) << seed;
    }
}

} // namespace
