#pragma once

#include "practice/view/skill_panel.h"
#include "skills/second_half/add_subtract_numbers.h"

#include <array>

class QLabel;

namespace tamreen {

class AnswerBox;

// Panel "f11": a column sum and a column difference side by side, the sum at the right.
class AddSubtractNumbersPanel : public SkillPanel {
    Q_OBJECT
public:
    explicit AddSubtractNumbersPanel(PracticeContext &context, QWidget *parent = nullptr);

    void Generate() override;
    void showExercise(const AddSubtractNumbersExercise &exercise);
    const AddSubtractNumbersExercise &exercise() const { return m_exercise; }
    QString describeExercise() const override { return describeAddSubtractNumbers(m_exercise); }
    Solution workedSolution() const override { return solveAddSubtractNumbers(m_exercise); }

protected:
    void Check() override;

private:
    AddSubtractNumbersExercise m_exercise;
    std::array<QLabel *, 4> m_numbers{};  // af6(0) .. af6(3)
    std::array<AnswerBox *, 2> m_boxes{}; // Te6(0), Te6(1)
};

} // namespace tamreen
