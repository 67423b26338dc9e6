/*
 * Counts the wrong verdicts on one exercise and derives from that count whether the solution may
 * open and whether it ends with the answer.
 */
#include "practice/solution_gate.h"

namespace tamreen {

SolutionGate::SolutionGate(int showAnswerAfter)
    : m_showAnswerAfter(showAnswerAfter < 0 ? kDefaultShowAnswerAfter : showAnswerAfter)
{
}

void SolutionGate::newExercise()
{
    m_wrong = 0;
    m_open = false;
    m_seen = SeenSolution::None;
}

void SolutionGate::verdict(bool correct)
{
    if (correct) {
        m_open = false;
        return;
    }
    if (m_wrong < 1000000) // a child pressing confirm all day must not wrap the count
        ++m_wrong;
    // With a limit of 2, opening after the first wrong verdict records Steps; a second one while
    // still open raises it to StepsWithAnswer.
    if (m_open)
        noteSeen();
}

bool SolutionGate::showsAnswer() const { return m_showAnswerAfter > 0 && m_wrong >= m_showAnswerAfter; }

void SolutionGate::open()
{
    if (!offersSolution())
        return;
    m_open = true;
    noteSeen();
}

void SolutionGate::noteSeen()
{
    const SeenSolution now = showsAnswer() ? SeenSolution::StepsWithAnswer : SeenSolution::Steps;
    if (int(now) > int(m_seen))
        m_seen = now;
}

} // namespace tamreen
