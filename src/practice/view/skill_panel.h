#pragma once

#include "practice/judgement.h"
#include "practice/view/practice_context.h"

#include <QGroupBox>
#include <QHash>
#include <QList>

class QPushButton;
class QLabel;
class QBoxLayout;

namespace tamreen {

// Base of every exercise panel: a group box titled "Frame1" (or untitled), with the
// confirm button "اعتمد الاجابه" at its top left and the panel's title centred in the
// top row. A panel only lays out widgets, shows what its model drew and hands the
// entries to its model's checker; `finish` then applies the judgement.
class SkillPanel : public QGroupBox {
    Q_OBJECT
public:
    // `confirmName` is the button's object name (e.g. "Command18").
    SkillPanel(PracticeContext &context, const QString &objectName, const QString &confirmName,
               QWidget *parent = nullptr, bool titled = true);

    // Draws a new exercise (the skill's generator); called by the screen's SelectSkill.
    virtual void Generate() = 0;

    QPushButton *confirmButton() const { return m_confirm; }

protected:
    // The confirm button's work: collect the entries, run the model's checker, finish().
    virtual void Check() = 0;

    // Refused: the message, then the focus; no verdict. Wrong: the focus moves to the
    // judged field (if any), then ApplyVerdict(false). Correct: ApplyVerdict(true).
    void finish(const Judgement &judgement);
    // The widget that a Judgement's field number names; panels register their fields.
    void registerField(int field, QWidget *widget);
    QWidget *field(int number) const { return m_fields.value(number); }

    // The top row holds [title ... confirm button]; `body` is where the exercise goes.
    QLabel *setTitle(const QString &objectName, const QString &text);
    QBoxLayout *body() const { return m_body; }
    // For a panel whose confirm button stands elsewhere than the top left (lower left,
    // level with the boxes...): takes it out of the top row, to be placed by the panel.
    QPushButton *takeConfirmButton();

    // Tab goes through the fields in judging order, then to the confirm button.
    template <typename Fields>
    void setJudgingOrder(const Fields &fields)
    {
        QList<QWidget *> chain;
        for (QWidget *field : fields)
            chain << field;
        chainTabOrder(chain);
    }

    PracticeContext &context() const { return m_context; }
    Drawing &drawing() const { return m_context.drawing(); }

private:
    void chainTabOrder(const QList<QWidget *> &fields);

    PracticeContext &m_context;
    QPushButton *m_confirm = nullptr;
    QLabel *m_title = nullptr;
    QBoxLayout *m_top = nullptr;
    QBoxLayout *m_body = nullptr;
    QHash<int, QWidget *> m_fields;
};

} // namespace tamreen
