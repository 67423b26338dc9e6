#pragma once

#include "practice/view/skill_panel.h"
#include "skills/first_half/order_fractions.h"

#include <array>

namespace tamreen {

// Panel "f7": three given fractions, to be written again in ascending order from right
// to left (boxes tta(0) .. tta(5)).
class OrderFractionsPanel : public SkillPanel {
    Q_OBJECT
public:
    explicit OrderFractionsPanel(PracticeContext &context, QWidget *parent = nullptr);

    void Generate() override;
    QString describeExercise() const override { return describeOrderFractions(m_exercise); }
    Solution workedSolution() const override { return solveOrderFractions(m_exercise); }
    const OrderFractionsExercise &exercise() const { return m_exercise; }

protected:
    void Check() override;

private:
    OrderFractionsExercise m_exercise;
    std::array<FractionLabel *, 3> m_given{}; // lk2(0)/lk2(1) at the right .. lk2(4)/lk2(5)
};

} // namespace tamreen
