#pragma once

#include "practice/view/skill_panel.h"
#include "skills/second_half/multiply_fractions.h"

namespace tamreen {

class FractionLabel;

// F14: a fraction times a whole number and a fraction times a fraction; the student
// types both products term by term.
class MultiplyFractionsPanel : public SkillPanel {
    Q_OBJECT
public:
    explicit MultiplyFractionsPanel(PracticeContext &context, QWidget *parent = nullptr);

    void Generate() override;
    const MultiplyFractionsExercise &exercise() const { return m_exercise; }
    QString describeExercise() const override { return describeMultiplyFractions(m_exercise); }
    Solution workedSolution() const override { return solveMultiplyFractions(m_exercise); }

protected:
    void Check() override;

private:
    MultiplyFractionsExercise m_exercise;
    FractionLabel *m_first = nullptr;       // ap(0) / ap(1)
    QLabel *m_whole = nullptr;              // ap(2)
    FractionLabel *m_second = nullptr;      // ap(3) / ap(4)
    FractionLabel *m_third = nullptr;       // ap(5) / ap(6)
};

} // namespace tamreen
