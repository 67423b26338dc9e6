#pragma once

#include "practice/judgement.h"
#include "practice/teaching.h"
#include "practice/view/practice_context.h"
#include "practice/view/widgets.h"

#include <QBoxLayout>
#include <QColor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QStringView>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tamreen {

// The toolkit every exercise panel of both halves is built from: a group box titled
// "Frame1" (or untitled) with the confirm button "اعتمد الاجابه" at its top left and
// the panel's title centred in the top row.
//
// A panel lays out widgets, shows what its model drew and hands the entries to its
// model's checker; this base does the rest, once for all panels:
// - answer controls by index: boxes (`addBox`, `box`, `entries`, `showExpected`),
//   drop-down lists (`addChoiceList`, `choices`) and option buttons (`addOption`,
//   `checkedOption`), named as their control array ("Tk1[3]"); a box's index is the
//   field number its judgements name;
// - the judging order (`setJudgingOrder`): Tab follows it to the confirm button, and
//   Return or Enter in a field moves to the next one; in the last field, or on the
//   confirm button, it confirms. Nothing else confirms: no button is a default one;
// - a new exercise starts clean (`newExercise`, what the screen's SelectSkill runs):
//   every answer control emptied, then the generator, then the focus in the first
//   field of the judging order;
// - the verdict (`finish`): a wrong answer's field gets the focus and a red frame
//   until it is edited; where the checker leaves the focus alone, the first wrong
//   field of the judging order is framed all the same (found from the expected
//   answers on the fields); the entries stay for the child to correct;
// - the labels of an exercise (caption, number, fraction, sign, mixed number) and its
//   layouts (rows, banded rows, the centred grid).
class SkillPanel : public QGroupBox {
    Q_OBJECT
public:
    // `confirmName` is the button's object name (e.g. "Command18").
    SkillPanel(PracticeContext &context, const QString &objectName, const QString &confirmName,
               QWidget *parent = nullptr, bool titled = true);

    // Draws a new exercise and shows it (the skill's generator). Leaves the entries
    // alone: the screen calls `newExercise`, which empties them first.
    virtual void Generate() = 0;

    // A fresh exercise, as the screen's SelectSkill draws one (on selection and after a
    // correct verdict): answer boxes emptied, lists and option buttons unselected,
    // wrong marks gone, Generate(), the focus in the first field of the judging order
    // (unless `takeFocus` is false: the child is browsing the skill list by keyboard).
    void newExercise(bool takeFocus = true);

    // The exercise on show as the child sees it, one line of plain text for the
    // teacher's record (the model's describe function); empty before the first draw.
    virtual QString describeExercise() const { return {}; }
    // The worked solution of the exercise on show (the model's solution writer).
    virtual Solution workedSolution() const { return {}; }

    QPushButton *confirmButton() const { return m_confirm; }
    // The fields in the order the checker judges them (and Tab visits them).
    const QList<QWidget *> &judgingOrder() const { return m_judgingOrder; }
    // Every answer control of the panel (boxes, lists, option buttons), in the order
    // they were added; what `newExercise` empties.
    QList<QWidget *> answerControls() const;

    // The answer box of field `field` (its index in the box array), nullptr if none.
    AnswerBox *box(int field) const { return m_boxes.value(field); }
    // What the boxes hold: entries()[i] is the text of box i ("" where there is none).
    QStringList entries() const;
    // The boxes in index order: the judging order of most panels.
    QList<QWidget *> boxesByIndex() const;

    // The first field of the judging order whose entry differs from the expected
    // answer kept on it (boxes and lists by their tags, option buttons by
    // `setExpectedOption`); nullptr when none differs or nothing is known.
    QWidget *firstWrongField() const;

protected:
    // The confirm button's work: collect the entries, run the model's checker, finish().
    virtual void Check() = 0;

    // Refused: the message, then the focus; no verdict. Wrong: the focus moves to the
    // judged field (if any), which is marked wrong, then ApplyVerdict(false).
    // Correct: ApplyVerdict(true), which draws the next exercise.
    void finish(const Judgement &judgement);
    // The widget that a Judgement's field number names. Boxes added with `addBox` are
    // registered under their index; other fields are registered by hand.
    void registerField(int field, QWidget *widget);
    QWidget *field(int number) const { return m_fields.value(number); }

    // Tab goes through the fields in judging order, then to the confirm button.
    template <typename Fields>
    void setJudgingOrder(const Fields &fields)
    {
        QList<QWidget *> order;
        for (QWidget *field : fields)
            order << field;
        applyJudgingOrder(order);
    }

    // Answer boxes by index. Box `index` of the array `array` is named "array[index]",
    // is field `index` and is 70 x 46 (digits only, so rows of fractions fit); a lone
    // box (named "Tk5") is given its field number and keeps the box's own size.
    AnswerBox *addBox(QStringView array, int index, QStringView accessibleName);
    AnswerBox *addLoneBox(const QString &objectName, QStringView accessibleName, int field);
    // Boxes `numeratorIndex` over `numeratorIndex + 1` of `array`, with a bar between.
    AnswerFraction *addAnswerFraction(QStringView array, int numeratorIndex, QStringView numeratorName,
                                      QStringView denominatorName);
    // A fraction of which one term is typed and the other shown: `top` over a bar over
    // `bottom`, each a box or a number label.
    QWidget *stackFraction(QWidget *top, QWidget *bottom);
    // Stores expected[i] on box i (an empty text where the box expects nothing).
    template <typename Texts>
    void showExpected(const Texts &expected)
    {
        QStringList texts;
        for (const auto &text : expected)
            texts << QString(text);
        storeExpected(texts);
    }

    // Drop-down lists by index: list `index` of `array` ("coz3[4]"); a panel may have
    // several arrays. `choices` gives the selected positions, index order, -1 for none.
    ChoiceList *addChoiceList(QStringView array, int index, QStringView accessibleName);
    ChoiceList *choiceList(QStringView array, int index) const;
    QList<int> choices(QStringView array) const;
    // The lists of `array` in index order, for the judging order.
    QList<QWidget *> listsByIndex(QStringView array) const;
    // Empties every list of `array` and adds `entries`; nothing is selected.
    void fillChoices(QStringView array, const QStringList &entries);
    // Keeps on list i of `array` the position it expects (its tag), for the wrong mark.
    void expectChoices(QStringView array, const QList<int> &expected);

    // Option buttons by index: button `index` of `array` ("o[2]"), one choice per array.
    QRadioButton *addOption(QStringView array, int index, QStringView accessibleName);
    // The index of the selected button of `array`, -1 for none.
    int checkedOption(QStringView array) const;
    // Which button of `array` the exercise expects (-1: not known), for the wrong mark.
    void setExpectedOption(QStringView array, int index) { m_expectedOptions.insert(array.toString(), index); }

    // Where the answer is an order, a wrong fraction is wrong as a whole: its frame
    // goes round numerator and denominator.
    void setMarksWholeEntries(bool whole) { m_wholeEntries = whole; }

    // The labels of an exercise, in its large type; `colour` paints the text.
    QLabel *caption(QStringView text, const QString &objectName = {}, const QColor &colour = {});
    // A whole number shown in bold, "0" until the generator writes it.
    QLabel *number(const QString &objectName, const QColor &colour = {});
    FractionLabel *fraction(const QString &numeratorName, const QString &denominatorName, const QColor &colour = {});
    MixedNumberLabel *mixed(const QString &wholeName, const QString &numeratorName, const QString &denominatorName);
    // "=", "+", "<===": shown as written, never mirrored.
    SignLabel *sign(QStringView text, const QString &objectName = {}, const QColor &colour = {});

    // Digits and a line of plain Arabic need far less height than the line of the
    // exercise font, which keeps room for stacked marks; a panel short of room lets its
    // labels and boxes take only what their ink needs.
    static void tighten(QLabel *label);
    static void tighten(FractionLabel *fraction);
    static void tighten(MixedNumberLabel *mixed);
    static void tighten(AnswerFraction *answer);

    // The top row holds [title ... confirm button]; `body` is where the exercise goes.
    QLabel *setTitle(const QString &objectName, QStringView text);
    QBoxLayout *body() const { return m_body; }
    // A new row at the bottom of the exercise; the first widget added stands at the right.
    QHBoxLayout *addRow();
    // Flexible room between rows, so the rows share the height of the panel.
    void addRowGap();
    // A row on its decorative band (a dashed rounded rectangle), with a line between it
    // and the band above. Widgets added to the returned layout stand on the band.
    QHBoxLayout *addBandRow();
    // A grid centred across the panel, with room above and twice as much below; its
    // column 0 stands at the right.
    QGridLayout *addCentredGrid(int horizontalSpacing, int verticalSpacing);
    // For a panel whose confirm button stands elsewhere than the top left (lower left,
    // level with the boxes...): takes it out of the top row, to be placed by the panel.
    QPushButton *takeConfirmButton();

    // "ap1[3]" for array "ap1" and index 3.
    static QString arrayName(QStringView array, int index);

    PracticeContext &context() const { return m_context; }
    Drawing &drawing() const { return m_context.drawing(); }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyJudgingOrder(const QList<QWidget *> &fields);
    // Return or Enter on `field`: the next field of the judging order, or the verdict.
    void enterPressed(QWidget *field);
    void markWrongPart(QWidget *field);
    void storeExpected(const QStringList &expected);
    void addAnswerControl(QWidget *control);

    PracticeContext &m_context;
    QPushButton *m_confirm = nullptr;
    QLabel *m_title = nullptr;
    QBoxLayout *m_top = nullptr;
    QBoxLayout *m_body = nullptr;
    int m_bands = 0;
    QHash<int, QWidget *> m_fields;
    QList<QWidget *> m_judgingOrder;
    QList<QPointer<QWidget>> m_answerControls;
    QHash<int, AnswerBox *> m_boxes;
    QHash<QString, QList<ChoiceList *>> m_lists;
    QHash<QString, QButtonGroup *> m_options;
    QHash<QString, int> m_expectedOptions;
    bool m_wholeEntries = false;
};

} // namespace tamreen
