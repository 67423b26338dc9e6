#pragma once

#include "skills/second_half/divide_fractions.h"
#include "practice/view/skill_panel.h"

namespace tamreen {

class FractionLabel;

// F1: a fraction ÷ a whole number, a whole number ÷ a fraction and a fraction ÷ a
// fraction; each quotient is typed as a fraction and judged by its value.
class DivideFractionsPanel : public SkillPanel {
    Q_OBJECT
public:
    explicit DivideFractionsPanel(PracticeContext &context, QWidget *parent = nullptr);

    void Generate() override;
    const DivideFractionsExercise &exercise() const { return m_exercise; }
    QString describeExercise() const override { return describeDivideFractions(m_exercise); }
    Solution workedSolution() const override { return solveDivideFractions(m_exercise); }

protected:
    void Check() override;

private:
    DivideFractionsExercise m_exercise;
    FractionLabel *m_row1Fraction = nullptr; // ap1(0) / ap1(1)
    QLabel *m_row1Whole = nullptr;           // ap1(2)
    QLabel *m_row2Whole = nullptr;           // ap1(3)
    FractionLabel *m_row2Fraction = nullptr; // ap1(4) / ap1(5)
    FractionLabel *m_row3First = nullptr;    // ap1(6) / ap1(7)
    FractionLabel *m_row3Second = nullptr;   // ap1(8) / ap1(9)
};

} // namespace tamreen
