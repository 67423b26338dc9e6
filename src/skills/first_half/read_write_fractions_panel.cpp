#include "skills/first_half/read_write_fractions_panel.h"

#include "practice/view/widgets.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace tamreen {
namespace {

// What a screen reader says for each box, row by row.
const char *const kBoxNames[6] = {
    "بسط الكسر الأول",  "مقام الكسر الأول",  "بسط الكسر الثاني",
    "مقام الكسر الثاني", "بسط الكسر الثالث", "مقام الكسر الثالث",
};

} // namespace

ReadWriteFractionsPanel::ReadWriteFractionsPanel(PracticeContext &context, QWidget *parent)
    : SkillPanel(context, QStringLiteral("F14"), QStringLiteral("Command18"), parent)
{
    setTitle(QStringLiteral("aaffgh"), QString::fromUtf8(texts::read_write_fractions::kTitle));

    // Every name field is 40 characters wide with its spaces; the widest of them sets
    // the names' column, so the answers stand one under the other whatever is drawn.
    const QFontMetrics metrics(exerciseFont(true));
    int nameWidth = 0;
    for (int i = 0; i < kFractionWordCount; ++i)
        nameWidth = std::max(nameWidth, metrics.horizontalAdvance(FractionWords(i)));

    for (int row = 0; row < 3; ++row) {
        if (row > 0)
            body()->addWidget(new RowSeparator(this));
        auto *band = new BandFrame(this);
        auto *line = new QHBoxLayout(band);
        line->setContentsMargins(24, 2, 24, 2);
        line->setSpacing(24);

        // Right to left: the name, added first, stands at the right, its answer to its left.
        auto *name = new QLabel(band);
        name->setObjectName(QStringLiteral("ak%1").arg(row + 1));
        name->setFont(exerciseFont(true));
        name->setFixedWidth(nameWidth);
        m_names[row] = name;
        line->addWidget(name);

        for (int k = 0; k < 2; ++k) {
            const int i = 2 * row + k;
            m_boxes[i] = new AnswerBox(QStringLiteral("Tk[%1]").arg(i), QString::fromUtf8(kBoxNames[i]));
            // The Arabic font's line height is made for marks above and below letters;
            // boxes that hold digits only can be lower, so three rows fit the screen.
            m_boxes[i]->setFixedHeight(46);
            registerField(i, m_boxes[i]);
        }
        line->addWidget(new AnswerFraction(m_boxes[2 * row], m_boxes[2 * row + 1], band));
        line->addStretch(1);
        body()->addWidget(band);
    }

    // Tab follows the judging order: each numerator, then its denominator, then confirm.
    setJudgingOrder(m_boxes);
}

void ReadWriteFractionsPanel::Generate()
{
    m_exercise = generateReadWriteFractions(drawing());
    for (int row = 0; row < 3; ++row)
        m_names[row]->setText(m_exercise.words[row]);
    for (int i = 0; i < 6; ++i)
        m_boxes[i]->setExpectedAnswer(m_exercise.expected[i]);
}

void ReadWriteFractionsPanel::Check()
{
    QStringList entries;
    for (AnswerBox *box : m_boxes)
        entries << box->text();
    finish(checkReadWriteFractions(m_exercise, entries));
}

} // namespace tamreen
