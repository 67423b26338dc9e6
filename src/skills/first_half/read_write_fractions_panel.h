#pragma once

#include "practice/view/skill_panel.h"
#include "skills/first_half/read_write_fractions.h"

#include <array>

class QLabel;

namespace tamreen {

// Panel "F14": three fraction names, each answered by a numerator over a denominator
// (boxes Tk(0) .. Tk(5), row by row).
class ReadWriteFractionsPanel : public SkillPanel {
    Q_OBJECT
public:
    explicit ReadWriteFractionsPanel(PracticeContext &context, QWidget *parent = nullptr);

    void Generate() override;
    QString describeExercise() const override { return describeReadWriteFractions(m_exercise); }
    Solution workedSolution() const override { return solveReadWriteFractions(m_exercise); }
    const ReadWriteFractionsExercise &exercise() const { return m_exercise; }

protected:
    void Check() override;

private:
    ReadWriteFractionsExercise m_exercise;
    std::array<QLabel *, 3> m_names{}; // ak1, ak2, ak3
};

} // namespace tamreen
