#include "skills/first_half/fraction_word_problems_panel.h"

#include "skills/first_half/fraction_word_problems_texts.h"

#include <QLabel>

namespace tamreen {
namespace {
// Digits only, inside a sentence: lower than the Arabic line height, so four lines of
// text and fractions fit the screen.
constexpr int kNumberHeight = 34;
const QColor kRestatementBlue(0, 0, 255);
} // namespace

FractionWordProblemsPanel::FractionWordProblemsPanel(PracticeContext &context, QWidget *parent)
    : SkillPanel(context, QStringLiteral("F2"), QStringLiteral("Command2"), parent)
{
    namespace t = fraction_word_problems_texts;
    setTitle(QStringLiteral("Label7"), t::kTitle);

    for (int p = 0; p < 4; ++p) {
        m_fractions[p] = fraction(arrayName(u"ap4", 2 * p), arrayName(u"ap4", 2 * p + 1));
        m_fractions[p]->numerator()->setFixedHeight(kNumberHeight);
        m_fractions[p]->denominator()->setFixedHeight(kNumberHeight);
    }
    // Right to left: in every line what is added first stands at the right.
    const auto line = [this] {
        QHBoxLayout *l = addRow();
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(10);
        return l;
    };
    const auto sentence = [this](QStringView text, const char *name, const QColor &colour = {}) {
        return caption(text, QString::fromLatin1(name), colour);
    };

    // Problem 1: the two shares and their sum.
    QHBoxLayout *l = line();
    l->addWidget(sentence(t::kGaveFirst, "Label9"));
    l->addWidget(m_fractions[0]);
    l->addWidget(sentence(t::kGaveSecond, "Label10"));
    l->addStretch(1);
    l = line();
    l->addWidget(m_fractions[1]);
    l->addWidget(sentence(t::kAskSum, "Label11"));
    l->addStretch(1);
    l->addWidget(sentence(t::kSum, "Label13", kRestatementBlue));
    l->addWidget(sign(t::kEquals, QStringLiteral("Label2[1]")));
    l->addWidget(addAnswerFraction(u"Tk4", 0, t::kBoxNames[0], t::kBoxNames[1]));

    body()->addSpacing(18);

    // Problem 2: the strip, the piece cut from it, what is left.
    l = line();
    l->addWidget(sentence(t::kStripLength, "Label14"));
    l->addWidget(m_fractions[2]);
    l->addWidget(sentence(t::kCutFrom, "Label15"));
    l->addWidget(m_fractions[3]);
    l->addWidget(sentence(t::kMetre, "Label17"));
    l->addStretch(1);
    l = line();
    l->addWidget(sentence(t::kAskLeft, "Label18"));
    l->addStretch(1);
    l->addWidget(sentence(t::kLeft, "Label19", kRestatementBlue));
    l->addWidget(sign(t::kEquals, QStringLiteral("Label2[0]")));
    l->addWidget(addAnswerFraction(u"Tk4", 2, t::kBoxNames[2], t::kBoxNames[3]));
    addRowGap();

    setJudgingOrder(boxesByIndex());
}

void FractionWordProblemsPanel::Generate()
{
    m_exercise = generateFractionWordProblems(drawing());
    for (int p = 0; p < 4; ++p)
        m_fractions[p]->setFraction(QString::number(m_exercise.shown[2 * p]),
                                    QString::number(m_exercise.shown[2 * p + 1]));
    showExpected(m_exercise.expected);
}

void FractionWordProblemsPanel::Check() { finish(checkFractionWordProblems(m_exercise, entries())); }

} // namespace tamreen
