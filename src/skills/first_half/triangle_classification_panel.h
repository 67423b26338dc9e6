#pragma once

#include "practice/view/skill_panel.h"
#include "skills/first_half/triangle_classification.h"

#include <QList>

class QLabel;

namespace tamreen {

class ChoiceList;

// Panel F5: three triangles to classify by their angles over three to classify by
// their sides, a list under each picture.
class TriangleClassificationPanel : public SkillPanel {
    Q_OBJECT
public:
    explicit TriangleClassificationPanel(PracticeContext &context, QWidget *parent = nullptr);
    void Generate() override;

protected:
    void Check() override;

private:
    TriangleClassificationExercise m_exercise;
    QLabel *m_sideCaption = nullptr;   // Label22
    QList<ChoiceList *> m_byAngles;    // coz1(0) .. coz1(2)
    QList<ChoiceList *> m_bySides;     // coz2(0) .. coz2(2)
};

} // namespace tamreen
