#pragma once

#include "practice/view/skill_panel.h"
#include "skills/second_half/angle_measure.h"

#include <array>

namespace tamreen {

class AnswerBox;
class PictureBox;

// Panel f5: one of three protractor pictures zi(0) to zi(2) in a common area, and
// below it "قياس الزاويه  " = Tk5.
class AngleMeasurePanel : public SkillPanel {
    Q_OBJECT
public:
    explicit AngleMeasurePanel(PracticeContext &context, QWidget *parent = nullptr);

    void Generate() override;
    const AngleMeasureExercise &exercise() const { return m_exercise; }
    QString describeExercise() const override { return describeAngleMeasure(m_exercise); }
    Solution workedSolution() const override { return solveAngleMeasure(m_exercise); }

protected:
    void Check() override;

private:
    std::array<PictureBox *, kAnglePictureCount> m_pictures{};
    AnswerBox *m_box = nullptr;
    AngleMeasureExercise m_exercise;
};

} // namespace tamreen
