#pragma once

#include "practice/view/skill_panel.h"
#include "skills/first_half/parallel_lines.h"

#include <QList>

namespace tamreen {

class ChoiceList;

// Panel f8: a figure of five named lines over a table of six pairs, a list in each
// body cell of the table.
class ParallelLinesPanel : public SkillPanel {
    Q_OBJECT
public:
    explicit ParallelLinesPanel(PracticeContext &context, QWidget *parent = nullptr);
    void Generate() override;

protected:
    void Check() override;

private:
    ParallelLinesExercise m_exercise;
    QList<ChoiceList *> m_lists; // coz3(0) .. coz3(5)
};

} // namespace tamreen
