#pragma once

// The one random source of the tests that fix a draw exactly: it answers the values of
// its script in order and starts the script again when it runs out, so a script of one
// value is a constant source. Reseeding changes nothing of what comes next; it is only
// counted, also as seen before each draw.

#include "practice/drawing.h"

#include <QList>

namespace tamreen::testing {

class ScriptedRandomSource : public RandomSource {
public:
    explicit ScriptedRandomSource(QList<double> values) : m_values(std::move(values)) {}

    void reseed() override { ++reseeds; }
    double next() override
    {
        reseedsBeforeDraw << reseeds;
        const double value = m_values.isEmpty() ? 0.0 : m_values[draws % m_values.size()];
        ++draws;
        return value;
    }

    int draws = 0;
    int reseeds = 0;
    QList<int> reseedsBeforeDraw; // reseeds made before draw 0, 1, ...

private:
    QList<double> m_values;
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

} // namespace tamreen::testing
