#pragma once

#include "practice/view/skill_panel.h"
#include "skills/second_half/rounding.h"

#include <array>

class QLabel;

namespace tamreen {

class AnswerBox;

// Panel "F9": a number rounded to a whole number, another to a tenth.
class RoundingPanel : public SkillPanel {
    Q_OBJECT
public:
    explicit RoundingPanel(PracticeContext &context, QWidget *parent = nullptr);

    void Generate() override;
    void showExercise(const RoundingExercise &exercise);
    const RoundingExercise &exercise() const { return m_exercise; }
    QString describeExercise() const override { return describeRounding(m_exercise); }
    Solution workedSolution() const override { return solveRounding(m_exercise); }

protected:
    void Check() override;

private:
    RoundingExercise m_exercise;
    std::array<QLabel *, 2> m_numbers{};  // af(0), af(1)
    std::array<AnswerBox *, 2> m_boxes{}; // Te1(0), Te1(1)
};

} // namespace tamreen
