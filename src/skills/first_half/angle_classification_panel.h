#pragma once

#include "practice/view/skill_panel.h"
#include "skills/first_half/angle_classification.h"

#include <QList>

namespace tamreen {

class ChoiceList;

// Panel f4: three angles side by side, a list of angle kinds under each.
class AngleClassificationPanel : public SkillPanel {
    Q_OBJECT
public:
    explicit AngleClassificationPanel(PracticeContext &context, QWidget *parent = nullptr);
    void Generate() override;

protected:
    void Check() override;

private:
    AngleClassificationExercise m_exercise;
    QList<ChoiceList *> m_lists; // coz(0) .. coz(2)
};

} // namespace tamreen
