/*
 * Exercises PlaceValuePanel through its labels and radio buttons: six digit cells ss[k], a
 * separator cell, and options o[i] with their names ll[i]. One digit is green, and the student
 * picks the option with the same index before confirming. The tests cover colours and texts,
 * judging, keyboard use and layout. A test needs Generate() before it reads panel.exercise(), and
 * the tests that go on to a next exercise also hand the panel to the context.
 */
#include "skills/second_half/place_value_panel.h"
#include "skills/second_half/place_value_texts.h"

#include "picture_panel_support.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace tamreen {
namespace {

using namespace testing;

QRadioButton *option(QWidget &panel, int i) { return child<QRadioButton>(panel, QStringLiteral("o[%1]").arg(i)); }
QLabel *cellOf(QWidget &panel, int k) { return child<QLabel>(panel, QStringLiteral("ss[%1]").arg(k)); }

// Asks each button for its own state instead of the group for its choice, so two buttons checked
// at once would show up as two entries.
QList<int> checkedOptions(QWidget &panel)
{
    QList<int> checked;
    for (int i = 0; i < kPlaceCount; ++i)
        if (option(panel, i)->isChecked())
            checked << i;
    return checked;
}

TEST(PlaceValuePanel, ShowsTheNumberWithOneGreenDigit)
{
    FakePracticeContext ctx(4);
    PlaceValuePanel panel(ctx);
    showPanel(panel);
    EXPECT_EQ(panel.objectName(), "F8");
    EXPECT_EQ(panel.confirmButton()->objectName(), "Command12");
    EXPECT_EQ(child<QLabel>(panel, "Label14")->text(), place_value_texts::kTitle.toString());
    for (int i = 0; i < kPlaceCount; ++i) {
        EXPECT_EQ(child<QLabel>(panel, QStringLiteral("ll[%1]").arg(i))->text(),
                  place_value_texts::kPlaceNames[i].toString());
        EXPECT_EQ(option(panel, i)->text(), QString()); // the name stands beside it
        EXPECT_EQ(option(panel, i)->accessibleName().trimmed(),
                  place_value_texts::kPlaceNames[i].toString().trimmed());
    }
    // The resting colour comes from the panel's own palette, so the test does not depend on the
    // desktop style.
    const QColor normal = panel.palette().color(QPalette::Button);
    // The same panel is reused for all rounds, so a cell that stayed green from an earlier round
    // would fail the colour check below.
    for (int round = 0; round < 20; ++round) {
        panel.Generate();
        const PlaceValueExercise &e = panel.exercise();
        // The expected answer is kept as a dynamic property on cell 0, as the number of the green
        // place in text form.
        EXPECT_EQ(cellOf(panel, 0)->property("ExpectedAnswer").toString(), e.expected);
        for (int k = 0; k < kPlaceCount; ++k) {
            EXPECT_EQ(cellOf(panel, k)->text(), QString::number(e.digits[k]));
            EXPECT_EQ(cellOf(panel, k)->palette().color(QPalette::Window), k == e.greenPlace ? QColor(0, 255, 0) : normal)
                << round << " " << k;
        }
    }
    QLabel *separator = cellOf(panel, kSeparatorCell);
    EXPECT_EQ(separator->text(), place_value_texts::kSeparator.toString());
    EXPECT_EQ(separator->palette().color(QPalette::Window), QColor(0, 0, 192));
    EXPECT_EQ(separator->palette().color(QPalette::WindowText), QColor(Qt::white));
}

// Goes through no choice, a wrong choice and the right one, in that order. The wrong answers leave
// the exercise alone; the right one brings a new exercise with all options cleared.
TEST(PlaceValuePanel, JudgesTheSelectedPlaceAndKeepsTheChoiceForTheNextExercise)
{
    FakePracticeContext ctx(8);
    PlaceValuePanel panel(ctx);
    ctx.panel = &panel;
    showPanel(panel);
    panel.Generate();

    confirm(panel); // nothing selected
    EXPECT_EQ(ctx.verdicts, QList<bool>{false});
    EXPECT_EQ(focusName(), "Command12"); // no focus moves

    // Gives a place that is surely not green: 3 when the green one is 2, otherwise 2.
    const int wrongPlace = panel.exercise().greenPlace == 2 ? 3 : 2;
    QTest::mouseClick(option(panel, wrongPlace), Qt::LeftButton);
    confirm(panel);
    EXPECT_EQ(ctx.verdicts, (QList<bool>{false, false}));

    // Read before confirming, because the right answer replaces the exercise and its green place.
    const int green = panel.exercise().greenPlace;
    QTest::mouseClick(option(panel, green), Qt::LeftButton);
    EXPECT_EQ(checkedOptions(panel), QList<int>{green}); // one choice at a time
    confirm(panel);
    EXPECT_EQ(ctx.verdicts, (QList<bool>{false, false, true}));
    EXPECT_TRUE(ctx.recorded.shown.isEmpty());

    // The new exercise starts with no choice: pressing again without choosing is
    // wrong, so one choice is never counted right for two exercises.
    EXPECT_TRUE(checkedOptions(panel).isEmpty());
    confirm(panel);
    EXPECT_EQ(ctx.verdicts.last(), false);
}

TEST(PlaceValuePanel, OptionButtonsWorkFromTheKeyboardAndThroughTheirNames)
{
    FakePracticeContext ctx(6);
    PlaceValuePanel panel(ctx);
    showPanel(panel);
    panel.Generate();

    option(panel, 5)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(option(panel, 5), Qt::Key_Space);
    EXPECT_EQ(checkedOptions(panel), QList<int>{5});
    // Arrows move the choice within the group, one button selected at a time.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Up, Qt::Key_Left}) {
        // Each arrow key moves the focus, so the next key goes to whichever button holds it now
        // and not to a fixed one.
        QTest::keyClick(QApplication::focusWidget(), key);
        const QList<int> checked = checkedOptions(panel);
        ASSERT_EQ(checked.size(), 1);
        // Choice and focus must move together. Which button an arrow reaches is left open here.
        EXPECT_EQ(focusName(), QStringLiteral("o[%1]").arg(checked[0]));
    }
    // Arrow keys that did nothing would pass all the checks in the loop, with o[5] still checked
    // and focused. This line rules that out.
    EXPECT_NE(checkedOptions(panel), QList<int>{5});

    // Pressing a place name selects its button.
    QTest::mouseClick(child<QLabel>(panel, "ll[1]"), Qt::LeftButton);
    EXPECT_EQ(checkedOptions(panel), QList<int>{1});

    // Tab leaves the group for the confirm button, which Space presses.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focusName(), "Command12");
    QTest::keyClick(panel.confirmButton(), Qt::Key_Space);
    ASSERT_EQ(ctx.verdicts.size(), 1);
    EXPECT_EQ(ctx.verdicts[0], panel.exercise().greenPlace == 1); // never: hundredths are never green
}

TEST(PlaceValuePanel, NumberAtTheRightOptionsAtTheLeftEachNameLeftOfItsButton)
{
    FakePracticeContext ctx(3);
    PlaceValuePanel panel(ctx);
    showPanel(panel);
    panel.Generate();
    expectNothingCutOff(panel);

    // Cells left to right: ss(5) ss(4) ss(3) ss(6) ss(2) ss(1) ss(0), the separator lower.
    const int order[] = {5, 4, 3, 6, 2, 1, 0};
    // Comparing a right edge with the next left edge demands that neighbours do not overlap, which
    // is stricter than comparing their centres.
    for (int n = 0; n + 1 < 7; ++n)
        EXPECT_LT(placeIn(cellOf(panel, order[n]), panel).right(), placeIn(cellOf(panel, order[n + 1]), panel).left());
    // Both edges are compared with those of a digit cell: a separator that was only taller or only
    // shorter would pass one check and fail the other.
    const QRect separator = placeIn(cellOf(panel, kSeparatorCell), panel);
    const QRect digit = placeIn(cellOf(panel, 3), panel);
    EXPECT_GT(separator.top(), digit.top());
    EXPECT_GT(separator.bottom(), digit.bottom());
    EXPECT_GT(placeIn(cellOf(panel, 0), panel).left(), panel.width() / 2);
    const QRect button = placeIn(panel.confirmButton(), panel);
    EXPECT_GT(button.top(), digit.bottom());
    EXPECT_GT(button.left(), panel.width() / 2);

    // Right column o(0), o(3), o(4); left column o(5), o(1), o(2); all in the left half.
    const int right[] = {0, 3, 4}, left[] = {5, 1, 2};
    for (int row = 0; row < 3; ++row) {
        const QRect r = placeIn(option(panel, right[row]), panel), l = placeIn(option(panel, left[row]), panel);
        EXPECT_LT(r.right(), panel.width() / 2);
        EXPECT_GT(r.left(), l.right());
        // Each button is held against the first of its column, which makes the left edges line up
        // exactly. Rows are allowed two pixels of difference in height.
        EXPECT_EQ(r.left(), placeIn(option(panel, right[0]), panel).left());
        EXPECT_EQ(l.left(), placeIn(option(panel, left[0]), panel).left());
        EXPECT_NEAR(r.center().y(), l.center().y(), 2);
        if (row > 0) {
            EXPECT_GT(r.top(), placeIn(option(panel, right[row - 1]), panel).bottom());
        }
    }
    for (int i = 0; i < kPlaceCount; ++i) {
        const QRect o = placeIn(option(panel, i), panel);
        const QRect name = placeIn(child<QLabel>(panel, QStringLiteral("ll[%1]").arg(i)), panel);
        EXPECT_LT(name.right(), o.left()) << i;
        EXPECT_NEAR(name.center().y(), o.center().y(), 3) << i;
    }
    // Selects the green place, so the saved picture shows the panel with a choice made. Nothing is
    // confirmed, and the exercise stays the same.
    QTest::mouseClick(option(panel, panel.exercise().greenPlace), Qt::LeftButton);
    saveShot(panel, QStringLiteral("place_value.png"));
}

} // namespace
} // namespace tamreen
