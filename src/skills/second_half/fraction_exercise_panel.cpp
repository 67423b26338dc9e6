/*
 * Supplies the building blocks for panels with fraction exercises: rows, labels, signs and
 * numbered answer boxes. Each box added goes into m_boxes at its own index, and that list then
 * drives the tab order, the collected entries and the expected answers. Boxes must therefore be
 * added before chainTabOrder runs. The tighten functions measure fonts and texts to fix smaller
 * heights where a panel is short of room.
 */
#include "skills/second_half/fraction_exercise_panel.h"

#include "practice/view/widgets.h"
#include "skills/second_half/fraction_texts.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace tamreen {
namespace {

void paint(QWidget *widget, const QColor &colour)
{
    // A default QColor is invalid, so callers that pass no colour keep the palette the widget
    // already has.
    if (!colour.isValid())
        return;
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, colour);
    widget->setPalette(p);
}

constexpr int kBoxWidth = 70;

} // namespace

FractionExercisePanel::FractionExercisePanel(PracticeContext &context, const QString &objectName,
                                             const QString &confirmName, const QString &boxArray, QWidget *parent,
                                             bool titled)
    : SkillPanel(context, objectName, confirmName, parent, titled), m_boxArray(boxArray)
{
}

QHBoxLayout *FractionExercisePanel::addRow()
{
    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    row->setContentsMargins(48, 0, 48, 0);
    // Adding the row to the body hands its ownership to that layout, so the caller may fill the
    // returned row but must not delete it.
    body()->addLayout(row);
    return row;
}

// Each gap has stretch 1, so the gaps divide the spare height equally.
void FractionExercisePanel::addRowGap() { body()->addStretch(1); }

AnswerBox *FractionExercisePanel::addBox(int index, const QString &accessibleName)
{
    auto *box = new AnswerBox(arrayName(m_boxArray, index), accessibleName, this);
    box->setFixedWidth(kBoxWidth);
    // Boxes may be added in any order. Adding box 3 first makes the list four long, with null
    // pointers at 0 to 2 until those boxes arrive.
    if (m_boxes.size() <= index)
        m_boxes.resize(index + 1);
    m_boxes[index] = box;
    // The same index serves as the field number, so a judgement that names a field leads to the
    // right box.
    registerField(index, box);
    return box;
}

AnswerFraction *FractionExercisePanel::addAnswerFraction(int numeratorIndex, const QString &what)
{
    const QString space(QLatin1Char(' '));
    AnswerBox *top = addBox(numeratorIndex, fraction_texts::kNumeratorOf.toString() + space + what);
    AnswerBox *bottom = addBox(numeratorIndex + 1, fraction_texts::kDenominatorOf.toString() + space + what);
    return new AnswerFraction(top, bottom, this);
}

QLabel *FractionExercisePanel::caption(QStringView text, const QString &objectName, const QColor &colour)
{
    auto *label = new QLabel(text.toString(), this);
    label->setObjectName(objectName);
    label->setFont(exerciseFont());
    // Keeps Qt from guessing that a text is rich text and interpreting characters in it as markup.
    label->setTextFormat(Qt::PlainText);
    paint(label, colour);
    return label;
}

QLabel *FractionExercisePanel::number(const QString &objectName, const QColor &colour)
{
    // The 0 only holds the place until a panel sets its drawn number.
    auto *label = new QLabel(QStringLiteral("0"), this);
    label->setObjectName(objectName);
    label->setFont(exerciseFont(true));
    label->setAlignment(Qt::AlignCenter);
    paint(label, colour);
    return label;
}

FractionLabel *FractionExercisePanel::fraction(const QString &numeratorName, const QString &denominatorName,
                                               const QColor &colour)
{
    auto *f = new FractionLabel(numeratorName, denominatorName, this);
    f->setFraction(QStringLiteral("0"), QStringLiteral("0"));
    paint(f, colour);
    return f;
}

MixedNumberLabel *FractionExercisePanel::mixed(const QString &wholeName, const QString &numeratorName,
                                               const QString &denominatorName)
{
    auto *m = new MixedNumberLabel(wholeName, numeratorName, denominatorName, this);
    m->setMixed(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
    return m;
}

SignLabel *FractionExercisePanel::sign(QStringView text, const QString &objectName, const QColor &colour)
{
    auto *s = new SignLabel(text.toString(), objectName, this);
    paint(s, colour);
    return s;
}

namespace {
// Measures all ten digits at once, so the height is the same whichever number a label shows later.
int digitsHeight(const QFont &font) { return QFontMetrics(font).tightBoundingRect(QStringLiteral("0123456789")).height(); }
} // namespace

void FractionExercisePanel::tighten(QLabel *label)
{
    // Arabic ink does not sit in the middle of the line the label centres, so words
    // keep more room than digits.
    const QFontMetrics metrics(label->font());
    // The words are measured as they stand now, so set the label's text before calling this; the
    // fixed height does not follow later changes.
    const int ink = qMax(digitsHeight(label->font()), metrics.tightBoundingRect(label->text()).height());
    label->setFixedHeight(ink + 10);
}

void FractionExercisePanel::tighten(FractionLabel *fraction)
{
    for (QLabel *term : {fraction->numerator(), fraction->denominator()})
        term->setFixedHeight(digitsHeight(term->font()) + 4);
}

void FractionExercisePanel::tighten(MixedNumberLabel *mixed)
{
    mixed->whole()->setFixedHeight(digitsHeight(mixed->whole()->font()) + 4);
    // Picks the FractionLabel overload, so the fraction part gets the same height as one standing
    // alone.
    tighten(mixed->fraction());
}

void FractionExercisePanel::tighten(AnswerFraction *answer)
{
    for (AnswerBox *box : {answer->numerator(), answer->denominator()})
        box->setFixedHeight(digitsHeight(box->font()) + 14);
}

void FractionExercisePanel::chainTabOrder()
{
    QList<QWidget *> boxes;
    // Skips indices that have no box, which would otherwise put null pointers into the tab order.
    for (AnswerBox *box : std::as_const(m_boxes))
        if (box)
            boxes << box;
    setJudgingOrder(boxes);
}

QStringList FractionExercisePanel::entries() const
{
    QStringList texts;
    // A missing box still adds an empty text. Leaving it out would shift later entries, and
    // entries[i] would no longer belong to box i.
    for (AnswerBox *box : m_boxes)
        texts << (box ? box->text() : QString());
    return texts;
}

void FractionExercisePanel::showExpected(const QStringList &expected)
{
    for (qsizetype i = 0; i < m_boxes.size(); ++i) {
        // value(i) gives an empty text past the end of the list, so a short list clears the
        // remaining boxes instead of failing.
        if (m_boxes[i])
            m_boxes[i]->setExpectedAnswer(expected.value(i));
    }
}

QString FractionExercisePanel::arrayName(const QString &array, int index)
{
    return array + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
}

QString FractionExercisePanel::exerciseName(int index)
{
    // The index must be 0 to 2, because it reads an array of three ordinals directly.
    return fraction_texts::kExercise.toString() + QLatin1Char(' ') + fraction_texts::kExerciseOrdinals[index].toString();
}

QString FractionExercisePanel::problemName(int index)
{
    // Here the index may run from 0 to 3, as there are four ordinals for problems.
    return fraction_texts::kProblem.toString() + QLatin1Char(' ') + fraction_texts::kProblemOrdinals[index].toString();
}

} // namespace tamreen
