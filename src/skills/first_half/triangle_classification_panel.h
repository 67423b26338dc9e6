#pragma once

#include "practice/view/skill_panel.h"
#include "skills/first_half/triangle_classification.h"

namespace tamreen {

// Panel F5: three triangles to classify by their angles (lists coz1) over three to
// classify by their sides (lists coz2), a list under each picture, not in picture order.
class TriangleClassificationPanel : public SkillPanel {
    Q_OBJECT
public:
    explicit TriangleClassificationPanel(PracticeContext &context, QWidget *parent = nullptr);
    void Generate() override;
    QString describeExercise() const override { return describeTriangleClassification(m_exercise); }
    Solution workedSolution() const override { return solveTriangleClassification(m_exercise); }

protected:
    void Check() override;

private:
    TriangleClassificationExercise m_exercise;
};

} // namespace tamreen
