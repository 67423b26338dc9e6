#pragma once

#include "practice/view/skill_panel.h"
#include "skills/second_half/mixed_number_problems.h"

#include <array>

namespace tamreen {

class MixedNumberLabel;

// F4: four word problems on mixed numbers (a sum, a difference, a product and a
// quotient), each result typed as a fraction.
class MixedNumberProblemsPanel : public SkillPanel {
    Q_OBJECT
public:
    explicit MixedNumberProblemsPanel(PracticeContext &context, QWidget *parent = nullptr);

    void Generate() override;
    const MixedNumberProblemsExercise &exercise() const { return m_exercise; }
    QString describeExercise() const override { return describeMixedNumberProblems(m_exercise); }
    Solution workedSolution() const override { return solveMixedNumberProblems(m_exercise); }

protected:
    void Check() override;

private:
    MixedNumberProblemsExercise m_exercise;
    // The mixed numbers whose terms start at ap4(0), ap4(3), ..., ap4(18).
    std::array<MixedNumberLabel *, 7> m_mixed{};
    QLabel *m_pieces = nullptr; // ap4(21)
};

} // namespace tamreen
