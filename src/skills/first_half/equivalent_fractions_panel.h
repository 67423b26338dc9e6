#pragma once

#include "practice/view/skill_panel.h"
#include "skills/first_half/equivalent_fractions.h"

#include <array>

class QLabel;

namespace tamreen {

// Panel "f1": three fractions equal to a given one (boxes Tk1(0) .. Tk1(5)), then a
// missing numerator Tk1(6) and a missing denominator Tk1(7).
class EquivalentFractionsPanel : public SkillPanel {
    Q_OBJECT
public:
    explicit EquivalentFractionsPanel(PracticeContext &context, QWidget *parent = nullptr);

    void Generate() override;
    QString describeExercise() const override { return describeEquivalentFractions(m_exercise); }
    Solution workedSolution() const override { return solveEquivalentFractions(m_exercise); }
    const EquivalentFractionsExercise &exercise() const { return m_exercise; }

protected:
    void Check() override;

private:
    EquivalentFractionsExercise m_exercise;
    std::array<FractionLabel *, 3> m_given{}; // lk1(0)/lk1(1), lk1(2)/lk1(3), lk1(4)/lk1(5)
    QLabel *m_rowTwoDenominator = nullptr;     // lk1(6)
    QLabel *m_rowThreeNumerator = nullptr;     // lk1(7)
};

} // namespace tamreen
