#pragma once

// Helpers of the tests of the fraction and mixed-number exercises.

#include "practice/drawing.h"
#include "practice/judgement.h"
#include "practice/texts.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <ostream>

namespace tamreen {

inline void PrintTo(const Judgement &j, std::ostream *os)
{
    const char *kind = j.isCorrect() ? "correct" : j.isWrong() ? "wrong" : "refused";
    *os << kind << " focus " << j.focus;
    if (!j.message.isEmpty())
        *os << " \"" << j.message.toStdString() << '"';
}

namespace testing {

// Answers a fixed list of values, so a test can choose every number a generator
// draws; reseeding does not change what comes next.
class ScriptedRandomSource : public RandomSource {
public:
    explicit ScriptedRandomSource(QList<double> values) : m_values(std::move(values)) {}
    void reseed() override { ++reseeds; }
    double next() override { return m_at < m_values.size() ? m_values[m_at++] : 0.0; }
    int drawn() const { return int(m_at); }
    int reseeds = 0;

private:
    QList<double> m_values;
    qsizetype m_at = 0;
};

// The value of NextRandom that makes RandomInt(count, first) give `wanted`.
inline double drawFor(int wanted, int count, int first) { return (wanted - first + 0.5) / count; }

inline QList<double> drawsFor(std::initializer_list<int> wanted, int count, int first)
{
    QList<double> values;
    for (int v : wanted)
        values << drawFor(v, count, first);
    return values;
}

inline QString zeroDenominator() { return QString::fromUtf8(texts::kZeroDenominator); }

inline Judgement refusedAt(int field) { return Judgement::refused(zeroDenominator(), field); }

} // namespace testing
} // namespace tamreen
