/*
 * Turns a verdict into at most one line of praise. occasionOf updates the run and the wrong-answer
 * mark and names the occasion; pick then draws a line for it. Since occasionOf changes that state,
 * a second call for the same verdict would count the answer twice.
 */
#include "practice/praise.h"

#include "practice/feedback_texts.h"

#include <iterator>

namespace tamreen {

void PraiseCoach::newSkill()
{
    m_wrongOnExercise = false;
    m_streak = 0;
}

PraiseCoach::Occasion PraiseCoach::occasionOf(bool correct, SeenSolution seen, bool newlyMastered)
{
    if (!correct) {
        m_wrongOnExercise = true;
        m_streak = 0;
        return Occasion::None;
    }
    if (seen == SeenSolution::StepsWithAnswer)
        return Occasion::None;
    const bool corrected = m_wrongOnExercise;
    m_wrongOnExercise = false;
    ++m_streak;
    // The run has already grown here, so mastery reached on the fifth right answer takes the place
    // of that streak line, and the next one is due at ten.
    if (newlyMastered)
        return Occasion::Mastered;
    if (m_streak % kStreakLength == 0)
        return Occasion::Streak;
    return corrected ? Occasion::Corrected : Occasion::None;
}

QString PraiseCoach::afterVerdict(bool correct, SeenSolution seen, bool newlyMastered)
{
    return pick(occasionOf(correct, seen, newlyMastered));
}

QString PraiseCoach::pick(Occasion occasion)
{
    const char *const *lines = nullptr;
    int count = 0;
    switch (occasion) {
    case Occasion::None:
        return {};
    case Occasion::Corrected:
        lines = texts::kPraiseCorrected;
        count = int(std::size(texts::kPraiseCorrected));
        break;
    case Occasion::Streak:
        lines = texts::kPraiseStreak;
        count = int(std::size(texts::kPraiseStreak));
        break;
    case Occasion::Mastered:
        lines = texts::kPraiseMastered;
        count = int(std::size(texts::kPraiseMastered));
        break;
    }
    int &last = m_last[int(occasion)];
    // Draw among the lines other than the last one said, then step over it.
    const int choices = last < 0 ? count : count - 1;
    int index = int(m_random.next() * choices);
    if (index < 0 || index >= choices) // a source outside [0, 1) must not read past the table
        index = 0;
    // With three lines and last 1, the draw gives 0 or 1; 1 moves up to 2, so 1 cannot come twice
    // running.
    if (last >= 0 && index >= last)
        ++index;
    last = index;
    return QString::fromUtf8(lines[index]);
}

} // namespace tamreen
