#pragma once

#include "practice/view/skill_panel.h"
#include "skills/second_half/write_decimals.h"

class QLabel;

namespace tamreen {

class AnswerBox;

// Panel "F7": a decimal number in words, written in figures in one box.
class WriteDecimalsPanel : public SkillPanel {
    Q_OBJECT
public:
    explicit WriteDecimalsPanel(PracticeContext &context, QWidget *parent = nullptr);

    void Generate() override;
    // Shows a given exercise (what Generate does with a fresh draw).
    void showExercise(const WriteDecimalsExercise &exercise);
    const WriteDecimalsExercise &exercise() const { return m_exercise; }
    QString describeExercise() const override { return describeWriteDecimals(m_exercise); }
    Solution workedSolution() const override { return solveWriteDecimals(m_exercise); }

protected:
    void Check() override;

private:
    WriteDecimalsExercise m_exercise;
    QLabel *m_words = nullptr; // ap7
    AnswerBox *m_answer = nullptr; // Tk7
};

} // namespace tamreen
