#pragma once

#include "practice/view/skill_panel.h"
#include "skills/second_half/triangle_construction.h"

#include <array>

namespace tamreen {

class AnswerBox;
class PictureBox;

// Panel F6: the five step cards imz(0) to imz(4), out of order, each with its step
// box tk6(i) lying on the top of the card.
class TriangleConstructionPanel : public SkillPanel {
    Q_OBJECT
public:
    explicit TriangleConstructionPanel(PracticeContext &context, QWidget *parent = nullptr);

    void Generate() override;
    const TriangleConstructionExercise &exercise() const { return m_exercise; }
    QString describeExercise() const override { return describeTriangleConstruction(m_exercise); }
    Solution workedSolution() const override { return solveTriangleConstruction(m_exercise); }

protected:
    void Check() override;

private:
    std::array<PictureBox *, kConstructionStepCount> m_pictures{};
    std::array<AnswerBox *, kConstructionStepCount> m_boxes{};
    TriangleConstructionExercise m_exercise;
};

} // namespace tamreen
