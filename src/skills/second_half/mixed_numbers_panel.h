#pragma once

#include "practice/view/skill_panel.h"
#include "skills/second_half/mixed_numbers.h"

#include <array>

namespace tamreen {

class MixedNumberLabel;

// F3: a product and a quotient of two mixed numbers, each typed as a fraction.
class MixedNumbersPanel : public SkillPanel {
    Q_OBJECT
public:
    explicit MixedNumbersPanel(PracticeContext &context, QWidget *parent = nullptr);

    void Generate() override;
    const MixedNumbersExercise &exercise() const { return m_exercise; }
    QString describeExercise() const override { return describeMixedNumbers(m_exercise); }
    Solution workedSolution() const override { return solveMixedNumbers(m_exercise); }

protected:
    void Check() override;

private:
    MixedNumbersExercise m_exercise;
    // The mixed numbers whose terms start at ap3(0), ap3(3), ap3(6), ap3(9).
    std::array<MixedNumberLabel *, 4> m_mixed{};
};

} // namespace tamreen
