#pragma once

#include "practice/view/skill_panel.h"

#include <QColor>
#include <QList>
#include <QStringList>

class QHBoxLayout;
class QLabel;

namespace tamreen {

class AnswerBox;
class AnswerFraction;
class FractionLabel;
class MixedNumberLabel;
class SignLabel;

// What the fraction and mixed-number panels share: rows that read from the right,
// answer boxes numbered as their control array (the number is also the field a
// judgement names), the tab order of the judging order, and the hand-over of the
// entries and expected answers.
class FractionExercisePanel : public SkillPanel {
    Q_OBJECT
public:
    // The answer box of index `index` (nullptr when there is none).
    AnswerBox *box(int index) const { return m_boxes.value(index); }

protected:
    FractionExercisePanel(PracticeContext &context, const QString &objectName, const QString &confirmName,
                          const QString &boxArray, QWidget *parent, bool titled = true);

    // A new row at the bottom of the exercise; the first widget added stands at the right.
    QHBoxLayout *addRow();
    // Flexible room between rows, so the rows share the height of the panel.
    void addRowGap();

    // Box `index` of the array ("Tk1[3]"), a field under that number.
    AnswerBox *addBox(int index, const QString &accessibleName);
    // Boxes `numeratorIndex` over `numeratorIndex + 1` for the result of `what`
    // (e.g. "التمرين الأول"), named so a screen reader says which term is which.
    AnswerFraction *addAnswerFraction(int numeratorIndex, const QString &what);

    QLabel *caption(QStringView text, const QString &objectName = {}, const QColor &colour = {});
    QLabel *number(const QString &objectName, const QColor &colour = {});
    FractionLabel *fraction(const QString &numeratorName, const QString &denominatorName,
                            const QColor &colour = {});
    MixedNumberLabel *mixed(const QString &wholeName, const QString &numeratorName, const QString &denominatorName);
    SignLabel *sign(QStringView text, const QString &objectName = {}, const QColor &colour = {});

    // Digits and a line of plain Arabic need far less height than the line of the
    // exercise font, which keeps room for stacked marks; a panel short of room lets its
    // labels and boxes take only what their ink needs.
    static void tighten(MixedNumberLabel *mixed);
    static void tighten(FractionLabel *fraction);
    static void tighten(QLabel *label);
    static void tighten(AnswerFraction *answer);

    // The boxes in index order, then the confirm button: the judging order.
    void chainTabOrder();
    // What the boxes hold, entries[i] from box i.
    QStringList entries() const;
    // Stores expected[i] on box i (an empty text where the box expects nothing).
    void showExpected(const QStringList &expected);

    // "ap1[3]" for array "ap1" and index 3.
    static QString arrayName(const QString &array, int index);
    // "التمرين الأول" and the like.
    static QString exerciseName(int index);
    static QString problemName(int index);

private:
    QString m_boxArray;
    QList<AnswerBox *> m_boxes;
};

} // namespace tamreen
