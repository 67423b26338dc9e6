#pragma once

#include "practice/view/skill_panel.h"
#include "skills/first_half/quadrilateral_properties.h"

namespace tamreen {

// Panel f9: a lettered quadrilateral over a table of seven of its properties, a list in
// the left-hand cell of each row (coz4(0) in the top row .. coz4(6) in the bottom row).
class QuadrilateralPropertiesPanel : public SkillPanel {
    Q_OBJECT
public:
    explicit QuadrilateralPropertiesPanel(PracticeContext &context, QWidget *parent = nullptr);
    void Generate() override;
    QString describeExercise() const override { return describeQuadrilateralProperties(m_exercise); }
    Solution workedSolution() const override { return solveQuadrilateralProperties(m_exercise); }

protected:
    void Check() override;

private:
    QuadrilateralPropertiesExercise m_exercise;
};

} // namespace tamreen
