/*
 * Builds the common frame of an exercise panel and runs its round of answering: the answer
 * controls, the confirm button, the keyboard path between them and the display of a verdict. The
 * add functions create controls and record them under a field number or an array name, and
 * applyJudgingOrder then fixes the order in which Return, Tab and the search for a wrong field
 * walk them. newExercise empties the controls and calls Generate; a click on the confirm button
 * calls Check. finish turns a Judgement into a message, focus, a wrong mark and a call to the
 * context's ApplyVerdict. The expected answers stored in the controls serve firstWrongField, which
 * finds the part to mark when a judgement names no field.
 */
#include "practice/view/skill_panel.h"

#include "common/numbers.h"
#include "practice/texts.h"
#include "practice/view/panel_texts.h"
#include "practice/view/widgets.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tamreen {
namespace {

// An invalid colour, such as a default QColor, means no colour was asked for: the widget keeps the
// one it inherits.
void paint(QWidget *widget, const QColor &colour)
{
    if (!colour.isValid())
        return;
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, colour);
    widget->setPalette(p);
}

// Height of the digits' ink alone, without the ascent and descent a font reserves for its line.
int digitsHeight(const QFont &font)
{
    return QFontMetrics(font).tightBoundingRect(QStringLiteral("0123456789")).height();
}

// Also the length of the bar in stackFraction, so the bar matches the boxes above and below it.
constexpr int kBoxWidth = 70;
// Digits only: lower than the Arabic font's line height asks for, so rows of answer
// fractions fit the screen.
constexpr int kBoxHeight = 46;

// An exclusive group refuses to leave every button unchecked; it lets go for a moment.
void uncheck(QAbstractButton *button)
{
    if (!button->isChecked())
        return;
    QButtonGroup *group = button->group();
    const bool groupExclusive = group && group->exclusive();
    // Saved apart from the group's setting, because radio buttons are auto-exclusive by default
    // even without a group; both are put back as they were.
    const bool autoExclusive = button->autoExclusive();
    if (groupExclusive)
        group->setExclusive(false);
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(autoExclusive);
    if (groupExclusive)
        group->setExclusive(true);
}

// Brings a control to its unanswered state: no mark, no text, no selection (index -1) or not
// checked. A button that cannot be checked only loses its mark.
void empty(QWidget *control)
{
    clearWrongMark(control);
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->clear();
    else if (auto *list = qobject_cast<QComboBox *>(control))
        list->setCurrentIndex(-1);
    else if (auto *button = qobject_cast<QAbstractButton *>(control); button && button->isCheckable())
        uncheck(button);
}

} // namespace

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
    m_confirm->setAccessibleDescription(panel_texts::kConfirmHelp.toString());
    m_confirm->setFont(exerciseFont(false));
    // No default button: in a dialog the first shown auto-default button would take
    // every Return typed in a box as a confirmation. Return is handled as the judging
    // order says (eventFilter).
    m_confirm->setAutoDefault(false);
    m_confirm->setDefault(false);
    // The button is watched like the answer fields, so that plain Return on it goes through
    // enterPressed and clicks it.
    m_confirm->installEventFilter(this);
    // Right to left: the first item stands at the right, so the button, added
    // last, stands at the top left.
    m_top->addStretch(1);
    m_top->addWidget(m_confirm, 0, Qt::AlignTop);
    connect(m_confirm, &QPushButton::clicked, this, [this] { Check(); });
    // Panels start hidden, since the window shows one at a time.
    hide();
}

// Controls are emptied before Generate runs, so whatever it puts into them survives. The focus
// goes to the first field of the judging order, so applyJudgingOrder must have been called for
// takeFocus to have an effect.
void SkillPanel::newExercise(bool takeFocus)
{
    for (QWidget *control : answerControls())
        empty(control);
    Generate();
    // A screen reader can tell the exercise itself, where the model describes it.
    const QString described = describeExercise();
    setAccessibleDescription(described.isEmpty() ? accessibleName() : described);
    if (takeFocus && !m_judgingOrder.isEmpty())
        m_judgingOrder.first()->setFocus(Qt::OtherFocusReason);
}

// The stored pointers are QPointers, which turn null when their widget is deleted; those entries
// are left out.
QList<QWidget *> SkillPanel::answerControls() const
{
    QList<QWidget *> controls;
    for (const QPointer<QWidget> &control : m_answerControls)
        if (control)
            controls << control.data();
    return controls;
}

// Registering a field and listing it in the judging order both lead here, so a repeated control is
// ignored, as is null.
void SkillPanel::addAnswerControl(QWidget *control)
{
    if (control && !m_answerControls.contains(control))
        m_answerControls << control;
}

// The position in the result is the field number, with an empty text for a number that has no box.
// Boxes 0 and 2 holding 3 and 5 give "3", "", "5"; a panel without boxes gives an empty list.
QStringList SkillPanel::entries() const
{
    int last = -1;
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        last = qMax(last, it.key());
    QStringList texts;
    for (int i = 0; i <= last; ++i) {
        AnswerBox *b = m_boxes.value(i);
        texts << (b ? b->text() : QString());
    }
    return texts;
}

QList<QWidget *> SkillPanel::boxesByIndex() const
{
    QList<int> fields = m_boxes.keys();
    // Sorted explicitly, so the result does not depend on the order in which the map yields its
    // keys.
    std::sort(fields.begin(), fields.end());
    QList<QWidget *> boxes;
    for (int field : fields)
        boxes << m_boxes.value(field);
    return boxes;
}

// Both widgets become children of the new fraction widget; the panel's own records hold pointers
// and still find them. The caller places the returned widget in a layout.
QWidget *SkillPanel::stackFraction(QWidget *top, QWidget *bottom)
{
    auto *fraction = new QWidget(this);
    auto *layout = new QVBoxLayout(fraction);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(2);
    top->setParent(fraction);
    bottom->setParent(fraction);
    auto *bar = new FractionBar(fraction);
    bar->setFixedWidth(kBoxWidth);
    layout->addWidget(top, 0, Qt::AlignHCenter);
    layout->addWidget(bar, 0, Qt::AlignHCenter);
    layout->addWidget(bottom, 0, Qt::AlignHCenter);
    fraction->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return fraction;
}

void SkillPanel::storeExpected(const QStringList &expected)
{
    // The list is indexed by field number. A box beyond its end gets an empty expectation, which
    // firstWrongField takes as nothing to compare.
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        it.value()->setExpectedAnswer(expected.value(it.key()));
}

void SkillPanel::registerField(int number, QWidget *widget)
{
    // The number is what Judgement::focus refers to in finish; registering a number again replaces
    // the earlier widget there.
    m_fields.insert(number, widget);
    addAnswerControl(widget);
}

// May be called again for another order: the filter is first taken off the old fields, so that
// Return in a field no longer listed is not caught here. The new list must hold no null. Tab
// follows the same order and ends at the confirm button.
void SkillPanel::applyJudgingOrder(const QList<QWidget *> &fields)
{
    for (QWidget *field : std::as_const(m_judgingOrder))
        if (field)
            field->removeEventFilter(this);
    m_judgingOrder = fields;
    QWidget *previous = nullptr;
    for (QWidget *field : fields) {
        addAnswerControl(field);
        field->installEventFilter(this);
        if (previous)
            setTabOrder(previous, field);
        previous = field;
    }
    if (previous)
        setTabOrder(previous, m_confirm);
}

bool SkillPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Shift+Return and the like mean nothing here either; only the plain key acts.
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // Return on the number pad carries KeypadModifier, which the mask above removes, so
            // both keys count as plain.
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget == m_confirm || m_judgingOrder.contains(widget)) {
                enterPressed(widget);
                // The key stops here; passed on, it would reach the field and possibly the dialog
                // as well.
                return true;
            }
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

// Return moves on to the next usable field, and from the last one, or from the button itself, it
// confirms. With fields A, B and C and B hidden, Return in A goes to C and Return in C clicks the
// button.
void SkillPanel::enterPressed(QWidget *field)
{
    if (field != m_confirm) {
        // The next field the child can reach; fields an exercise hides are passed over.
        for (qsizetype i = m_judgingOrder.indexOf(field) + 1; i < m_judgingOrder.size(); ++i) {
            QWidget *next = m_judgingOrder[i];
            if (next->isVisibleTo(this) && next->isEnabled()) {
                next->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    }
    // Goes through click rather than calling Check directly, so the keyboard and the mouse take
    // the same path.
    if (m_confirm->isEnabled() && isVisible())
        m_confirm->click();
}

// Walks the judging order and returns the first field that differs from its stored expectation, or
// null when none does. Fields without an expectation are passed over, so a panel that stores none
// gets no mark from here.
QWidget *SkillPanel::firstWrongField() const
{
    for (QWidget *field : m_judgingOrder) {
        if (auto *b = qobject_cast<AnswerBox *>(field)) {
            // Compared as numbers and not as text.
            if (!b->ExpectedAnswer().isEmpty() && ParseNumber(b->ExpectedAnswer()) != ParseNumber(b->text()))
                return b;
        } else if (auto *list = qobject_cast<ChoiceList *>(field)) {
            // A list's expected answer is the index of the entry, stored as text; a list with
            // nothing selected counts as wrong.
            if (!list->ExpectedAnswer().isEmpty() &&
                (list->currentIndex() < 0 || double(list->currentIndex()) != ParseNumber(list->ExpectedAnswer())))
                return list;
        } else if (auto *button = qobject_cast<QAbstractButton *>(field)) {
            for (auto it = m_options.cbegin(); it != m_options.cend(); ++it) {
                // QButtonGroup::id gives -1 for a button of another group, so this searches for
                // the group the button belongs to.
                const int id = it.value()->id(button);
                if (id < 0)
                    continue;
                const int expected = m_expectedOptions.value(it.key(), -1);
                if (expected < 0)
                    break;
                // With option 2 expected and 1 checked, button 0 is passed over and button 1
                // returned; with none checked, button 0 is returned if it comes first in the
                // judging order.
                const int checked = it.value()->checkedId();
                // The chosen wrong button, or, with none chosen, the first of the group.
                if (checked != expected && (checked == id || checked < 0))
                    return button;
                break;
            }
        }
    }
    return nullptr;
}

void SkillPanel::markWrongPart(QWidget *field)
{
    QWidget *entry = field;
    // With m_wholeEntries set, a wrong numerator or denominator marks the fraction as one entry
    // instead of the single box.
    if (m_wholeEntries && qobject_cast<AnswerBox *>(field))
        if (auto *fraction = qobject_cast<AnswerFraction *>(field->parentWidget()))
            entry = fraction;
    markWrong(entry);
}

void SkillPanel::finish(const Judgement &judgement)
{
    // A mark belongs to the verdict that set it; a new verdict decides afresh.
    for (QWidget *control : answerControls())
        clearWrongMark(control);
    // Null when the judgement names no registered field; each use below allows for that.
    QWidget *target = m_fields.value(judgement.focus);
    switch (judgement.verdict) {
    case Judgement::Verdict::Refused:
        // A refused answer is no verdict: ApplyVerdict is not called. The focus is set after the
        // message, so a message box that has just closed does not decide where it ends up.
        m_context.messages().show(judgement.message);
        if (target)
            target->setFocus(Qt::OtherFocusReason);
        return;
    case Judgement::Verdict::Wrong:
        if (target) {
            target->setFocus(Qt::OtherFocusReason);
            markWrongPart(target);
        } else if (QWidget *wrong = firstWrongField()) {
            // The focus stays where the child left it, yet the wrong part is shown.
            markWrongPart(wrong);
        }
        // Called last, so the mark and the focus are already in place when the verdict is applied.
        m_context.ApplyVerdict(false);
        return;
    case Judgement::Verdict::Correct:
        m_context.ApplyVerdict(true);
        return;
    }
}

// The index doubles as the field number whatever the array is called, so indexes must differ
// across all box arrays of a panel; a repeated one would replace the earlier box in the records.
AnswerBox *SkillPanel::addBox(QStringView array, int index, QStringView accessibleName)
{
    AnswerBox *b = addLoneBox(arrayName(array, index), accessibleName, index);
    b->setFixedSize(kBoxWidth, kBoxHeight);
    return b;
}

// Records the box twice under one number: among the boxes, for entries and storeExpected, and
// among the fields, for the focus in finish. Its size is left to the caller.
AnswerBox *SkillPanel::addLoneBox(const QString &objectName, QStringView accessibleName, int field)
{
    auto *b = new AnswerBox(objectName, accessibleName.toString(), this);
    m_boxes.insert(field, b);
    registerField(field, b);
    return b;
}

// Takes two consecutive field numbers: numerator index 4 makes boxes 4 and 5, so the next free
// index is 6.
AnswerFraction *SkillPanel::addAnswerFraction(QStringView array, int numeratorIndex, QStringView numeratorName,
                                              QStringView denominatorName)
{
    AnswerBox *top = addBox(array, numeratorIndex, numeratorName);
    AnswerBox *bottom = addBox(array, numeratorIndex + 1, denominatorName);
    return new AnswerFraction(top, bottom, this);
}

// Lists are kept by array name and index and get no field number here, so a judgement can focus
// one only if it is also registered with registerField.
ChoiceList *SkillPanel::addChoiceList(QStringView array, int index, QStringView accessibleName)
{
    auto *list = new ChoiceList(arrayName(array, index), accessibleName.toString(), this);
    QList<ChoiceList *> &lists = m_lists[array.toString()];
    // Indexes may come in any order; a gap is filled with null. Adding index 2 first gives null,
    // null, list, which is why the functions below check each entry.
    if (lists.size() <= index)
        lists.resize(index + 1);
    lists[index] = list;
    addAnswerControl(list);
    return list;
}

ChoiceList *SkillPanel::choiceList(QStringView array, int index) const
{
    // An unknown array or an index out of range gives null.
    return m_lists.value(array.toString()).value(index);
}

// One number per index, so positions match the array; -1 stands both for nothing selected and for
// a gap.
QList<int> SkillPanel::choices(QStringView array) const
{
    QList<int> selected;
    for (ChoiceList *list : m_lists.value(array.toString()))
        selected << (list ? list->currentIndex() : -1);
    return selected;
}

// Gaps are dropped here, so after a gap a position in the result is no longer the array index.
QList<QWidget *> SkillPanel::listsByIndex(QStringView array) const
{
    QList<QWidget *> lists;
    for (ChoiceList *list : m_lists.value(array.toString()))
        if (list)
            lists << list;
    return lists;
}

void SkillPanel::fillChoices(QStringView array, const QStringList &entries)
{
    for (ChoiceList *list : m_lists.value(array.toString()))
        if (list)
            list->setEntries(entries);
}

void SkillPanel::expectChoices(QStringView array, const QList<int> &expected)
{
    const QList<ChoiceList *> lists = m_lists.value(array.toString());
    // Expectations {1, 0} for three lists store "1", "0" and an empty text, and firstWrongField
    // then skips the third list.
    for (qsizetype i = 0; i < lists.size(); ++i)
        if (lists[i])
            lists[i]->setExpectedAnswer(i < expected.size() ? QString::number(expected[i]) : QString());
}

QRadioButton *SkillPanel::addOption(QStringView array, int index, QStringView accessibleName)
{
    // A reference into the map, so the group created below is stored there for the array's later
    // options.
    QButtonGroup *&group = m_options[array.toString()];
    if (!group) {
        group = new QButtonGroup(this);
        group->setExclusive(true);
    }
    auto *button = new QRadioButton(this);
    button->setObjectName(arrayName(array, index));
    button->setAccessibleName(accessibleName.toString());
    button->setAccessibleDescription(panel_texts::kOptionHelp.toString());
    // The index becomes the button's id, which is what checkedOption returns. It must not be
    // negative: QButtonGroup takes -1 as a request to choose an id itself, and firstWrongField
    // reads a negative id as not in the group.
    group->addButton(button, index);
    addAnswerControl(button);
    return button;
}

int SkillPanel::checkedOption(QStringView array) const
{
    QButtonGroup *group = m_options.value(array.toString());
    // -1 means that no option is checked or that the array has none.
    return group ? group->checkedId() : -1;
}

QLabel *SkillPanel::caption(QStringView text, const QString &objectName, const QColor &colour)
{
    auto *label = new QLabel(text.toString(), this);
    label->setObjectName(objectName);
    label->setFont(exerciseFont());
    label->setTextFormat(Qt::PlainText);
    paint(label, colour);
    return label;
}

QLabel *SkillPanel::number(const QString &objectName, const QColor &colour)
{
    auto *label = new QLabel(QStringLiteral("0"), this);
    label->setObjectName(objectName);
    label->setFont(exerciseFont(true));
    label->setAlignment(Qt::AlignCenter);
    paint(label, colour);
    return label;
}

FractionLabel *SkillPanel::fraction(const QString &numeratorName, const QString &denominatorName, const QColor &colour)
{
    auto *f = new FractionLabel(numeratorName, denominatorName, this);
    f->setFraction(QStringLiteral("0"), QStringLiteral("0"));
    paint(f, colour);
    return f;
}

MixedNumberLabel *SkillPanel::mixed(const QString &wholeName, const QString &numeratorName,
                                    const QString &denominatorName)
{
    auto *m = new MixedNumberLabel(wholeName, numeratorName, denominatorName, this);
    m->setMixed(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
    return m;
}

SignLabel *SkillPanel::sign(QStringView text, const QString &objectName, const QColor &colour)
{
    auto *s = new SignLabel(text.toString(), objectName, this);
    paint(s, colour);
    return s;
}

// Measures the text the label holds now, so the text has to be set first. With digits 20 high and
// ink of 26 the label becomes 36 high; short text never goes below the digits' height plus 10.
void SkillPanel::tighten(QLabel *label)
{
    // Arabic ink does not sit in the middle of the line the label centres, so words
    // keep more room than digits.
    const QFontMetrics metrics(label->font());
    const int ink = qMax(digitsHeight(label->font()), metrics.tightBoundingRect(label->text()).height());
    label->setFixedHeight(ink + 10);
}

void SkillPanel::tighten(FractionLabel *fraction)
{
    // The terms are measured as digits only, so a smaller margin than for words is enough.
    for (QLabel *term : {fraction->numerator(), fraction->denominator()})
        term->setFixedHeight(digitsHeight(term->font()) + 4);
}

void SkillPanel::tighten(MixedNumberLabel *mixed)
{
    mixed->whole()->setFixedHeight(digitsHeight(mixed->whole()->font()) + 4);
    tighten(mixed->fraction());
}

// Replaces the height that addBox fixed and leaves the width alone: digits 24 high give boxes of
// 38 instead of 46. It therefore has to come after the boxes are created.
void SkillPanel::tighten(AnswerFraction *answer)
{
    for (AnswerBox *b : {answer->numerator(), answer->denominator()})
        b->setFixedHeight(digitsHeight(b->font()) + 14);
}

QLabel *SkillPanel::setTitle(const QString &objectName, QStringView text)
{
    // The label is made on the first call; later calls only change its name and text, so the top
    // row is not extended twice.
    if (!m_title) {
        m_title = new QLabel(this);
        m_title->setAlignment(Qt::AlignCenter);
        m_title->setFont(exerciseFont(true));
        m_top->insertWidget(0, m_title, 1);
        // Goes in front of the title just inserted, so the row reads stretch, title, stretch,
        // confirm button.
        m_top->insertStretch(0, 0);
    }
    m_title->setObjectName(objectName);
    m_title->setText(text.toString());
    // What a screen reader says of the panel, rather than its frame's "Frame1".
    setAccessibleName(text.toString());
    return m_title;
}

QHBoxLayout *SkillPanel::addRow()
{
    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    row->setContentsMargins(48, 0, 48, 0);
    m_body->addLayout(row);
    return row;
}

// Each gap has the same stretch factor, so several gaps share the spare height evenly.
void SkillPanel::addRowGap() { m_body->addStretch(1); }

QHBoxLayout *SkillPanel::addBandRow()
{
    // Separators stand only between bands: the first call sees 0 and adds none, so three bands get
    // two.
    if (m_bands++ > 0)
        m_body->addWidget(new RowSeparator(this));
    auto *band = new BandFrame(this);
    auto *line = new QHBoxLayout(band);
    line->setContentsMargins(24, 2, 24, 2);
    line->setSpacing(16);
    m_body->addWidget(band);
    return line;
}

QGridLayout *SkillPanel::addCentredGrid(int horizontalSpacing, int verticalSpacing)
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(horizontalSpacing);
    grid->setVerticalSpacing(verticalSpacing);
    auto *centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addLayout(grid);
    centred->addStretch(1);
    // One part of the spare height goes above the grid and two below, so it sits a little high: of
    // 90 spare pixels, 30 are above and 60 below when nothing else in the body stretches.
    m_body->addStretch(1);
    m_body->addLayout(centred);
    m_body->addStretch(2);
    return grid;
}

QPushButton *SkillPanel::takeConfirmButton()
{
    // Only the layout lets go of the button. It is still a child of the panel, with its click
    // connection, event filter and place at the end of the tab order, so the caller has just to
    // put it in another layout.
    m_top->removeWidget(m_confirm);
    return m_confirm;
}

// Builds the object name of an array element: "Text1" and 3 give "Text1[3]".
QString SkillPanel::arrayName(QStringView array, int index)
{
    return array.toString() + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
}

} // namespace tamreen
