#include "skills/second_half/write_decimals_panel.h"

#include "practice/view/widgets.h"
#include "skills/second_half/write_decimals_texts.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tamreen {
using namespace write_decimals_texts;

WriteDecimalsPanel::WriteDecimalsPanel(PracticeContext &context, QWidget *parent)
    : SkillPanel(context, QStringLiteral("F7"), QStringLiteral("Command8"), parent)
{
    setTitle(QStringLiteral("Label2[48]"), kTitle);

    // The words as they are read aloud. Plain text keeps every space of the caption;
    // the label grows with its text and wraps only if a caption ever outgrows the panel.
    m_words = new QLabel(this);
    m_words->setObjectName(QStringLiteral("ap7"));
    m_words->setFont(exerciseFont(true));
    m_words->setTextFormat(Qt::PlainText);
    m_words->setAlignment(Qt::AlignCenter);
    m_words->setWordWrap(true);

    m_answer = addLoneBox(QStringLiteral("Tk7"), kAnswerName, kWriteDecimalsAnswerField);
    QFont answerFont = m_answer->font();
    answerFont.setPointSizeF(13.5);
    m_answer->setFont(answerFont);
    m_answer->setMinimumWidth(m_answer->fontMetrics().horizontalAdvance(QStringLiteral("000000.0000")));
    m_answer->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    body()->addStretch(1);
    body()->addWidget(m_words);
    body()->addSpacing(28);
    body()->addWidget(m_answer, 0, Qt::AlignHCenter);
    body()->addStretch(2);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(takeConfirmButton());
    body()->addLayout(bottom);

    setJudgingOrder(QList<QWidget *>{m_answer});
}

void WriteDecimalsPanel::Generate() { showExercise(generateWriteDecimals(drawing())); }

void WriteDecimalsPanel::showExercise(const WriteDecimalsExercise &exercise)
{
    m_exercise = exercise;
    m_words->setText(m_exercise.words);
    m_answer->setExpectedAnswer(m_exercise.expected);
    // A screen reader reads the number in words when the box gets the focus.
    m_answer->setAccessibleDescription(m_exercise.words);
}

void WriteDecimalsPanel::Check() { finish(checkWriteDecimals(m_exercise, entries())); }

} // namespace tamreen
