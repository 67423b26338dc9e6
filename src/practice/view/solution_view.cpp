#include "practice/view/solution_view.h"

#include "practice/view/panel_texts.h"
#include "practice/view/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

namespace tamreen {
namespace {

// The solution is read beside the exercise, so it stands back a little from the
// exercise's own 18-point type.
constexpr double kScale = 0.8;

// A round badge with the step's number: easier for a child to follow than "1." whose
// period a right-to-left line moves to the other side of the digit.
QLabel *stepBadge(int number, bool answer, QWidget *parent)
{
    auto *badge = new QLabel(QString::number(number), parent);
    badge->setObjectName(QStringLiteral("stepNumber"));
    QFont font = SolutionView::textFont();
    font.setBold(true);
    badge->setFont(font);
    badge->setAlignment(Qt::AlignCenter);
    const int side = QFontMetrics(font).height() + 4;
    badge->setFixedSize(side, side);
    badge->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; border-radius: %2px; }")
                             .arg(answer ? QStringLiteral("#1e7b34") : QStringLiteral("#1f4f9f"))
                             .arg(side / 2));
    return badge;
}

// The terms of a step's maths in a line that continues on the next line when it is
// wider than its room, so a long answer is never cut off. The first term stands at the
// leading edge (the right, in this program), each line's terms centred on one height.
class MathsLayout : public QLayout {
public:
    explicit MathsLayout(QWidget *parent, int spacing) : QLayout(parent), m_spacing(spacing)
    {
        setContentsMargins(0, 0, 0, 0);
    }
    ~MathsLayout() override
    {
        while (QLayoutItem *item = takeAt(0))
            delete item;
    }

    void addItem(QLayoutItem *item) override { m_items << item; }
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override
    {
        return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    void setGeometry(const QRect &rect) override
    {
        QLayout::setGeometry(rect);
        arrange(rect, true);
    }
    QSize sizeHint() const override
    {
        // All on one line.
        int width = 0;
        int height = 0;
        for (QLayoutItem *item : m_items) {
            width += item->sizeHint().width() + (width ? m_spacing : 0);
            height = std::max(height, item->sizeHint().height());
        }
        return {width, height};
    }
    QSize minimumSize() const override
    {
        // The widest term: narrower than that, nothing can help.
        QSize size;
        for (QLayoutItem *item : m_items)
            size = size.expandedTo(item->sizeHint());
        return size;
    }

private:
    // Lays the items out in lines within `rect` (placing them when `place`); returns
    // the height used.
    int arrange(const QRect &rect, bool place) const
    {
        const bool rightToLeft = (parentWidget() ? parentWidget()->layoutDirection() : Qt::LeftToRight) ==
                                 Qt::RightToLeft;
        int top = rect.y();
        int i = 0;
        while (i < m_items.size()) {
            // One line: as many items as fit (at least one).
            int width = 0;
            int height = 0;
            int end = i;
            while (end < m_items.size()) {
                const QSize hint = m_items[end]->sizeHint();
                const int wider = width + (end > i ? m_spacing : 0) + hint.width();
                if (end > i && wider > rect.width())
                    break;
                width = wider;
                height = std::max(height, hint.height());
                ++end;
            }
            if (place) {
                int x = 0;
                for (int k = i; k < end; ++k) {
                    const QSize hint = m_items[k]->sizeHint();
                    const int left = rightToLeft ? rect.right() + 1 - x - hint.width() : rect.x() + x;
                    m_items[k]->setGeometry(QRect(QPoint(left, top + (height - hint.height()) / 2), hint));
                    x += hint.width() + m_spacing;
                }
            }
            top += height + (end < m_items.size() ? m_spacing : 0);
            i = end;
        }
        return top - rect.y();
    }

    QList<QLayoutItem *> m_items;
    int m_spacing;
};

// Digits alone read the same either way; a term such as "3 × 4" or "-2" is isolated
// left to right so that a right-to-left line does not turn it round.
QString asWritten(const QString &text)
{
    for (QChar c : text)
        if (!c.isDigit())
            return QChar(0x2066) + text + QChar(0x2069);
    return text;
}

// The Arabic font's line keeps room for stacked marks that digits never need; a term of
// maths takes only what its ink needs, so a fraction's three parts stay close together.
void fitToInk(QLabel *label)
{
    const QFontMetrics metrics(label->font());
    const int digits = metrics.tightBoundingRect(QStringLiteral("0123456789")).height();
    label->setFixedHeight(qMax(digits, metrics.tightBoundingRect(label->text()).height()) + 6);
}

} // namespace

SolutionView::SolutionView(QWidget *parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("solution"));
    setAccessibleName(panel_texts::kSolutionName.toString());
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // Sentences wrap to the width; only a very long line of maths may need to scroll.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    clear();
}

QFont SolutionView::textFont()
{
    QFont font = exerciseFont(false);
    font.setPointSizeF(font.pointSizeF() * kScale);
    return font;
}

QFont SolutionView::mathsFont()
{
    QFont font = exerciseFont(true);
    font.setPointSizeF(font.pointSizeF() * kScale);
    return font;
}

QList<SolutionStep> SolutionView::shownSteps() const
{
    return m_showAnswer ? m_solution.steps : m_solution.stepsWithoutAnswer();
}

QWidget *SolutionView::stepWidget(int index) const { return m_stepWidgets.value(index); }

void SolutionView::setSolution(const Solution &solution, bool showAnswer)
{
    m_solution = solution;
    m_showAnswer = showAnswer;
    m_stepWidgets.clear();

    // A new page each time: the old one goes with all its labels.
    m_page = new QWidget;
    m_page->setObjectName(QStringLiteral("solutionPage"));
    m_steps = new QVBoxLayout(m_page);
    m_steps->setContentsMargins(8, 8, 8, 8);
    m_steps->setSpacing(14);
    const QList<SolutionStep> steps = shownSteps();
    for (int i = 0; i < steps.size(); ++i) {
        // The answer's number is green: the step the others lead up to.
        QWidget *step = makeStep(i + 1, steps[i], showAnswer && i == steps.size() - 1);
        m_stepWidgets << step;
        m_steps->addWidget(step);
    }
    m_steps->addStretch(1);
    setWidget(m_page);
    setAccessibleDescription(spokenText(steps));
}

QWidget *SolutionView::makeStep(int number, const SolutionStep &step, bool answer)
{
    auto *box = new QWidget(m_page);
    box->setObjectName(QStringLiteral("step[%1]").arg(number - 1));
    box->setAccessibleName(spokenStep(number, step));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // The first widget stands at the right in a right-to-left screen.
    row->addWidget(stepBadge(number, answer, box), 0, Qt::AlignTop);

    auto *column = new QVBoxLayout;
    column->setSpacing(6);
    auto *sentence = new QLabel(step.text, box);
    sentence->setObjectName(QStringLiteral("stepText"));
    sentence->setTextFormat(Qt::PlainText);
    sentence->setWordWrap(true);
    sentence->setFont(textFont());
    sentence->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    // Wide as its room, and as tall as its wrapped lines at that width (a new policy
    // would drop the height-for-width that word wrap asks for).
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    sentence->setSizePolicy(policy);
    column->addWidget(sentence);
    if (!step.maths.isEmpty())
        column->addWidget(makeMaths(step.maths, box));
    row->addLayout(column, 1);
    return box;
}

QWidget *SolutionView::makeMaths(const QList<MathTerm> &maths, QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setObjectName(QStringLiteral("stepMaths"));
    line->setAccessibleName(spokenMaths(maths));
    line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *layout = new MathsLayout(line, 8);
    const QFont font = mathsFont();
    const QFont wordFont = textFont();
    for (const MathTerm &term : maths) {
        QWidget *shown = nullptr;
        switch (term.kind) {
        case MathTerm::Kind::Number:
        case MathTerm::Kind::Symbol: {
            // Isolated left to right: "-3", "0.5" and "<" show as written.
            auto *label = new SignLabel(term.text, QStringLiteral("term"), line);
            label->setFont(font);
            fitToInk(label);
            shown = label;
            break;
        }
        case MathTerm::Kind::Fraction: {
            auto *fraction = new FractionLabel(QStringLiteral("termNumerator"), QStringLiteral("termDenominator"),
                                               line);
            fraction->numerator()->setFont(font);
            fraction->denominator()->setFont(font);
            fraction->setFraction(asWritten(term.numerator), asWritten(term.denominator));
            fraction->setAccessibleName(term.numerator + QLatin1Char('/') + term.denominator);
            fitToInk(fraction->numerator());
            fitToInk(fraction->denominator());
            shown = fraction;
            break;
        }
        case MathTerm::Kind::Mixed: {
            auto *mixed = new MixedNumberLabel(QStringLiteral("termWhole"), QStringLiteral("termNumerator"),
                                               QStringLiteral("termDenominator"), line);
            mixed->whole()->setFont(font);
            mixed->fraction()->numerator()->setFont(font);
            mixed->fraction()->denominator()->setFont(font);
            mixed->setMixed(asWritten(term.text), asWritten(term.numerator), asWritten(term.denominator));
            mixed->setAccessibleName(spokenMaths({term}));
            fitToInk(mixed->whole());
            fitToInk(mixed->fraction()->numerator());
            fitToInk(mixed->fraction()->denominator());
            shown = mixed;
            break;
        }
        case MathTerm::Kind::Word: {
            auto *label = new QLabel(term.text, line);
            label->setObjectName(QStringLiteral("term"));
            label->setTextFormat(Qt::PlainText);
            label->setFont(wordFont);
            shown = label;
            break;
        }
        }
        layout->addWidget(shown);
    }
    return line;
}

QString SolutionView::spokenMaths(const QList<MathTerm> &maths)
{
    QStringList words;
    for (const MathTerm &term : maths) {
        switch (term.kind) {
        case MathTerm::Kind::Fraction:
            words << term.numerator + QLatin1Char('/') + term.denominator;
            break;
        case MathTerm::Kind::Mixed:
            words << term.text + QLatin1Char(' ') + term.numerator + QLatin1Char('/') + term.denominator;
            break;
        default:
            words << term.text;
        }
    }
    return words.join(QLatin1Char(' '));
}

QString SolutionView::spokenStep(int number, const SolutionStep &step)
{
    QString line = panel_texts::kStepName.toString().arg(number) + QStringLiteral(": ") + step.text;
    const QString maths = spokenMaths(step.maths);
    if (!maths.isEmpty())
        line += QLatin1Char(' ') + maths;
    return line;
}

QString SolutionView::spokenText(const QList<SolutionStep> &steps)
{
    QStringList lines;
    for (int i = 0; i < steps.size(); ++i)
        lines << spokenStep(i + 1, steps[i]);
    return lines.join(QLatin1Char('\n'));
}

} // namespace tamreen
