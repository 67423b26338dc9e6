#include "practice/view/skill_panel.h"

#include "practice/texts.h"
#include "practice/view/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tamreen {

SkillPanel::SkillPanel(PracticeContext &context, const QString &objectName, const QString &confirmName,
                       QWidget *parent, bool titled)
    : QGroupBox(titled ? QString::fromUtf8(texts::kPanelTitle) : QString(), parent), m_context(context)
{
    setObjectName(objectName);
    auto *outer = new QVBoxLayout(this);
    m_top = new QHBoxLayout;
    outer->addLayout(m_top);
    m_body = new QVBoxLayout;
    outer->addLayout(m_body, 1);

    m_confirm = new QPushButton(QString::fromUtf8(texts::kConfirm), this);
    m_confirm->setObjectName(confirmName);
    m_confirm->setAccessibleName(QString::fromUtf8(texts::kConfirm));
    m_confirm->setFont(exerciseFont(false));
    m_confirm->setAutoDefault(true); // Enter on the focused button presses it
    // Right to left: the first item stands at the right, so the button, added
    // last, stands at the top left.
    m_top->addStretch(1);
    m_top->addWidget(m_confirm, 0, Qt::AlignTop);
    connect(m_confirm, &QPushButton::clicked, this, [this] { Check(); });
    hide();
}

QLabel *SkillPanel::setTitle(const QString &objectName, const QString &text)
{
    if (!m_title) {
        m_title = new QLabel(this);
        m_title->setAlignment(Qt::AlignCenter);
        m_title->setFont(exerciseFont(true));
        m_top->insertWidget(0, m_title, 1);
        m_top->insertStretch(0, 0);
    }
    m_title->setObjectName(objectName);
    m_title->setText(text);
    return m_title;
}

QPushButton *SkillPanel::takeConfirmButton()
{
    m_top->removeWidget(m_confirm);
    return m_confirm;
}

void SkillPanel::chainTabOrder(const QList<QWidget *> &fields)
{
    QWidget *previous = nullptr;
    for (QWidget *field : fields) {
        if (previous)
            setTabOrder(previous, field);
        previous = field;
    }
    if (previous)
        setTabOrder(previous, m_confirm);
}

void SkillPanel::registerField(int number, QWidget *widget) { m_fields.insert(number, widget); }

void SkillPanel::finish(const Judgement &judgement)
{
    QWidget *target = m_fields.value(judgement.focus);
    switch (judgement.verdict) {
    case Judgement::Verdict::Refused:
        m_context.messages().show(judgement.message);
        if (target)
            target->setFocus(Qt::OtherFocusReason);
        return;
    case Judgement::Verdict::Wrong:
        if (target)
            target->setFocus(Qt::OtherFocusReason);
        m_context.ApplyVerdict(false);
        return;
    case Judgement::Verdict::Correct:
        m_context.ApplyVerdict(true);
        return;
    }
}

} // namespace tamreen
