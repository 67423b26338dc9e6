#pragma once

#include "practice/view/skill_panel.h"
#include "skills/second_half/order_numbers.h"

#include <array>

class QLabel;

namespace tamreen {

class AnswerBox;

// Panel "f10": four decimals in a row, written again below them in ascending order,
// the smallest in the rightmost box.
class OrderNumbersPanel : public SkillPanel {
    Q_OBJECT
public:
    explicit OrderNumbersPanel(PracticeContext &context, QWidget *parent = nullptr);

    void Generate() override;
    void showExercise(const OrderNumbersExercise &exercise);
    const OrderNumbersExercise &exercise() const { return m_exercise; }
    QString describeExercise() const override { return describeOrderNumbers(m_exercise); }
    Solution workedSolution() const override { return solveOrderNumbers(m_exercise); }

protected:
    void Check() override;

private:
    OrderNumbersExercise m_exercise;
    std::array<QLabel *, 4> m_numbers{};  // am(0) .. am(3), am(0) rightmost
    std::array<AnswerBox *, 4> m_boxes{}; // tta(0) .. tta(3)
};

} // namespace tamreen
