#pragma once

#include "practice/view/skill_panel.h"
#include "skills/first_half/angle_classification.h"

namespace tamreen {

// Panel f4: three angles side by side, a list of angle kinds under each (coz(0) ..
// coz(2), not in picture order).
class AngleClassificationPanel : public SkillPanel {
    Q_OBJECT
public:
    explicit AngleClassificationPanel(PracticeContext &context, QWidget *parent = nullptr);
    void Generate() override;
    QString describeExercise() const override { return describeAngleClassification(m_exercise); }
    Solution workedSolution() const override { return solveAngleClassification(m_exercise); }

protected:
    void Check() override;

private:
    AngleClassificationExercise m_exercise;
};

} // namespace tamreen
