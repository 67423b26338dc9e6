#pragma once

// A random source that answers from a script, so a test can fix a draw exactly and
// count the reseeds a generator makes.

#include "practice/drawing.h"

#include <QList>

namespace tamreen::testing {

class ScriptedRandomSource : public RandomSource {
public:
    explicit ScriptedRandomSource(QList<double> values) : m_values(std::move(values)) {}
    void reseed() override { ++reseeds; }
    double next() override
    {
        ++draws;
        return m_values.isEmpty() ? 0.0 : m_values[(draws - 1) % m_values.size()];
    }

    int reseeds = 0;
    int draws = 0;

private:
    QList<double> m_values;
};

// The NextRandom value that makes RandomInt(count, first) give `wanted`.
inline double drawing(int wanted, int count, int first) { return (wanted - first + 0.5) / count; }

} // namespace tamreen::testing
