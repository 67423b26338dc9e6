#pragma once

#include "practice/drawing.h"
#include "practice/solution_gate.h"

#include <QString>

namespace tamreen {

// Decides after each verdict whether a short line of praise is due, and which: a skill
// newly mastered, five right in a row (and every five after), or a right answer after a
// wrong one on the same exercise, in that order when several meet; at most one line a
// verdict. Each occasion has a few lines, never the same one twice running. An answer
// typed after the full answer was shown earns no praise and leaves the run of right
// answers as it was. It only returns the text: showing it is the window's.
class PraiseCoach {
public:
    enum class Occasion { None, Corrected, Streak, Mastered };
    static constexpr int kStreakLength = 5;

    explicit PraiseCoach(RandomSource &random) : m_random(random) {}

    // A fresh exercise of the same skill: a wrong answer before it is forgotten.
    void newExercise() { m_wrongOnExercise = false; }
    // Another skill chosen: its run starts again.
    void newSkill();

    // `newlyMastered`: this verdict made the skill mastered (MasteryTrack::record says so).
    Occasion occasionOf(bool correct, SeenSolution seen, bool newlyMastered);
    // The line for this verdict, or an empty text when none is due.
    QString afterVerdict(bool correct, SeenSolution seen, bool newlyMastered);

    int streak() const { return m_streak; }

private:
    QString pick(Occasion occasion);

    RandomSource &m_random;
    bool m_wrongOnExercise = false;
    int m_streak = 0;
    int m_last[4] = {-1, -1, -1, -1}; // the line each occasion said last
};

} // namespace tamreen
