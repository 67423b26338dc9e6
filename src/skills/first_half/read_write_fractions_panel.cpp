#include "skills/first_half/read_write_fractions_panel.h"

#include "skills/first_half/read_write_fractions_texts.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace tamreen {

ReadWriteFractionsPanel::ReadWriteFractionsPanel(PracticeContext &context, QWidget *parent)
    : SkillPanel(context, QStringLiteral("F14"), QStringLiteral("Command18"), parent)
{
    namespace t = read_write_fractions_texts;
    setTitle(QStringLiteral("aaffgh"), t::kTitle);

    // Every name field is 40 characters wide with its spaces; the widest of them sets
    // the names' column, so the answers stand one under the other whatever is drawn.
    const QFontMetrics metrics(exerciseFont(true));
    int nameWidth = 0;
    for (int i = 0; i < kFractionWordCount; ++i)
        nameWidth = std::max(nameWidth, metrics.horizontalAdvance(FractionWords(i)));

    for (int row = 0; row < 3; ++row) {
        QHBoxLayout *line = addBandRow();
        line->setSpacing(24);
        // Right to left: the name, added first, stands at the right, its answer to its left.
        m_names[row] = caption(QString(), QStringLiteral("ak%1").arg(row + 1));
        m_names[row]->setFont(exerciseFont(true));
        m_names[row]->setFixedWidth(nameWidth);
        line->addWidget(m_names[row]);
        line->addWidget(addAnswerFraction(u"Tk", 2 * row, t::kBoxNames[2 * row], t::kBoxNames[2 * row + 1]));
        line->addStretch(1);
    }

    // Each numerator, then its denominator, row by row.
    setJudgingOrder(boxesByIndex());
}

void ReadWriteFractionsPanel::Generate()
{
    m_exercise = generateReadWriteFractions(drawing());
    for (int row = 0; row < 3; ++row)
        m_names[row]->setText(m_exercise.words[row]);
    showExpected(m_exercise.expected);
}

void ReadWriteFractionsPanel::Check() { finish(checkReadWriteFractions(m_exercise, entries())); }

} // namespace tamreen
