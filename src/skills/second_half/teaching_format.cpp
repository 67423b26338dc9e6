/*
 * Turns numbers, signs and texts into the plain lines of a description and into the terms and
 * steps of a worked solution. The functions keep no state, except for one shared set of signs.
 */
#include "skills/second_half/teaching_format.h"

#include "skills/second_half/add_subtract_numbers_texts.h"
#include "skills/second_half/fraction_texts.h"

namespace tamreen::second_half_teaching {

QString fractionText(int numerator, int denominator)
{
    return QString::number(numerator) + QLatin1Char('/') + QString::number(denominator);
}

QString mixedText(const MixedNumber &m)
{
    // The two isolate marks work as a pair, the first opening the left-to-right run and the second
    // closing it, so neither can go alone.
    return QChar(0x2066) + QString::number(m.whole) + QLatin1Char(' ') + fractionText(m.numerator, m.denominator) +
           QChar(0x2069);
}

QString describeLine(QStringView title, const QStringList &pieces, QStringView separator)
{
    // The title and the joined pieces are tidied separately, so the text put between them keeps
    // its own spaces.
    return title.toString().simplified() + kDescribeAfterTitle.toString() + pieces.join(separator.toString()).simplified();
}

QString joinParts(const QStringList &parts) { return parts.join(kDescribePartSeparator.toString()); }

MathTerm term(const Fraction &f) { return MathTerm::fraction(f.numerator, f.denominator); }
MathTerm term(long long numerator, long long denominator) { return MathTerm::fraction(numerator, denominator); }
MathTerm term(const MixedNumber &m) { return MathTerm::mixed(m.whole, m.numerator, m.denominator); }
MathTerm sign(QStringView symbol) { return MathTerm::symbol(symbol.toString()); }
const PanelSigns &panelSigns()
{
    // Built on the first call and shared afterwards. Values are matched to members by position, so
    // they must follow the order declared in PanelSigns.
    static const PanelSigns signs{sign(fraction_texts::kTimes), sign(fraction_texts::kDivides),
                                  sign(fraction_texts::kEquals), sign(add_subtract_numbers_texts::kPlus),
                                  sign(add_subtract_numbers_texts::kMinus)};
    return signs;
}

QString spaced(QStringView sign) { return QLatin1Char(' ') + sign.toString() + QLatin1Char(' '); }

MathTerm word(QStringView text) { return MathTerm::word(text.toString()); }

SolutionStep step(const QString &text, QList<MathTerm> maths) { return {text, std::move(maths)}; }

} // namespace tamreen::second_half_teaching
