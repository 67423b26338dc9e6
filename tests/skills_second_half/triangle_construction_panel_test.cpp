/*
 * Drives the panel of five picture cards, whose boxes take the construction's step numbers 1 to 5,
 * through a fake practice context that records verdicts. Entries go in by widget name, the confirm
 * button hands them to the judging, and the tests then read back the verdict list, the focus and
 * the box texts. Layout checks turn widget positions into panel coordinates before comparing them.
 * Another test compares the sentences drawn in the SVG resources with the accessible names.
 */
#include "skills/second_half/triangle_construction_panel.h"

#include "picture_panel_support.h"
#include "practice/view/widgets.h"

#include <QFile>
#include <gtest/gtest.h>

namespace tamreen {
namespace {

using namespace testing;

// The index becomes part of the object name, so i = 3 finds tk6[3]. Box i and picture i belong to
// the same card, which the placement and accessibility tests rely on.
AnswerBox *box(QWidget &panel, int i) { return child<AnswerBox>(panel, QStringLiteral("tk6[%1]").arg(i)); }
PictureBox *picture(QWidget &panel, int i) { return child<PictureBox>(panel, QStringLiteral("imz[%1]").arg(i)); }

QStringList boxTexts(QWidget &panel)
{
    QStringList texts;
    for (int i = 0; i < kConstructionStepCount; ++i)
        texts << box(panel, i)->text();
    return texts;
}

// Goes through wrong, incomplete and correct entries in one run, because each stage starts from
// the texts the previous one left in the boxes.
TEST(TriangleConstructionPanel, JudgesTheStepNumbersAndEmptiesTheBoxesForTheNextTry)
{
    FakePracticeContext ctx;
    TriangleConstructionPanel panel(ctx);
    // The fake context calls newExercise on this panel after a correct verdict. Without the link
    // it would record the verdict and draw nothing.
    ctx.panel = &panel;
    showPanel(panel);
    EXPECT_EQ(panel.objectName(), "F6");
    EXPECT_EQ(panel.confirmButton()->objectName(), "Command7");
    EXPECT_EQ(child<QLabel>(panel, "Label2[47]")->text(), triangle_construction_texts::kTitle.toString());

    box(panel, 3)->setText(QStringLiteral("9")); // left from an earlier exercise
    panel.Generate();
    // A null QString equals an empty one, so this holds for cleared boxes and shows that the 9 put
    // in box 3 is gone.
    EXPECT_EQ(boxTexts(panel), QStringList(5, QString()));
    for (int i = 0; i < kConstructionStepCount; ++i)
        EXPECT_EQ(box(panel, i)->ExpectedAnswer(), QString::number(i + 1));

    // Numbered by their places on the screen, top right first: wrong at tk6(0).
    const QStringList byPlace = {"4", "1", "3", "5", "2"};
    // Box 0 expects 1 and gets 4, so it is the first wrong box, and the focus must go there
    // although later boxes are wrong too.
    for (int i = 0; i < kConstructionStepCount; ++i)
        type(panel, QStringLiteral("tk6[%1]").arg(i), byPlace[i]);
    confirm(panel);
    EXPECT_EQ(ctx.verdicts, QList<bool>{false});
    EXPECT_EQ(focusName(), "tk6[0]");
    EXPECT_EQ(boxTexts(panel), byPlace); // a wrong answer keeps what was typed

    const QStringList oneEmpty = {"1", "2", "3", "", "5"};
    // These entries have to replace the earlier ones: were 1 added to the 4 already in box 0, the
    // first wrong box would be 0 and not the empty box 3.
    for (int i = 0; i < kConstructionStepCount; ++i)
        type(panel, QStringLiteral("tk6[%1]").arg(i), oneEmpty[i]);
    confirm(panel);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(ctx.verdicts, (QList<bool>{false, false}));
    EXPECT_EQ(focusName(), "tk6[3]");

    // Only box 3 needs typing, since the other four kept their right numbers. 4.0 counts as 4
    // because entries are judged by value.
    type(panel, "tk6[3]", "4.0");
    confirm(panel);
    EXPECT_EQ(ctx.verdicts, (QList<bool>{false, false, true}));
    EXPECT_EQ(boxTexts(panel), QStringList(5, QString())); // the next try starts empty
    EXPECT_TRUE(ctx.recorded.shown.isEmpty());
}

TEST(TriangleConstructionPanel, CardsStandOutOfOrderWithEachBoxOnTopOfItsOwnCard)
{
    FakePracticeContext ctx;
    TriangleConstructionPanel panel(ctx);
    showPanel(panel);
    panel.Generate();
    expectNothingCutOff(panel);
    EXPECT_EQ(panel.palette().color(QPalette::Window), QColor(180, 180, 180));

    QRect card[kConstructionStepCount];
    for (int i = 0; i < kConstructionStepCount; ++i) {
        EXPECT_TRUE(picture(panel, i)->isValid()) << i;
        // Both rectangles are in panel coordinates, so they can be compared whatever the parents
        // of the two widgets are.
        card[i] = placeIn(picture(panel, i), panel);
        const QRect onCard = placeIn(box(panel, i), panel);
        EXPECT_TRUE(card[i].contains(onCard)) << i;
        // The box must end within the top quarter of its card: on a card 200 high starting at 100,
        // above 150.
        EXPECT_LT(onCard.bottom(), card[i].top() + card[i].height() / 4) << i;
        EXPECT_NEAR(onCard.center().x(), card[i].center().x(), 2) << i;
    }
    // Top row, right to left: steps 2, 5, 3; bottom row: steps 1, 4, then the button.
    const QRect button = placeIn(panel.confirmButton(), panel);
    // QRect::right() is the last column inside the rectangle, so a left edge greater than it means
    // the two cards share no column, though they may touch.
    EXPECT_GT(card[1].left(), card[4].right());
    EXPECT_GT(card[4].left(), card[2].right());
    EXPECT_GT(card[0].left(), card[3].right());
    EXPECT_GT(card[3].left(), button.right());
    EXPECT_EQ(card[1].top(), card[4].top());
    EXPECT_EQ(card[1].top(), card[2].top());
    EXPECT_GT(card[0].top(), card[1].bottom());
    EXPECT_EQ(card[0].top(), card[3].top());
    // Card 2 is the leftmost of the top row, so the button takes the place below it, at the end of
    // the bottom row.
    EXPECT_GT(button.top(), card[2].bottom());
    EXPECT_GT(placeIn(child<QLabel>(panel, "Label2[47]"), panel).bottom(), 0);
    // Card 1 can stand for the whole top row here, as its top was found equal to those of cards 4
    // and 2.
    EXPECT_LT(placeIn(child<QLabel>(panel, "Label2[47]"), panel).bottom(), card[1].top());
    saveShot(panel, QStringLiteral("triangle_construction.png"));
    // Fills the boxes so that the second picture shows the numbers lying on the cards.
    for (int i = 0; i < kConstructionStepCount; ++i)
        type(panel, QStringLiteral("tk6[%1]").arg(i), QString::number(i + 1));
    saveShot(panel, QStringLiteral("triangle_construction_typed.png"));
}

TEST(TriangleConstructionPanel, EachCardCarriesTheSentenceScreenReadersAreGiven)
{
    FakePracticeContext ctx;
    TriangleConstructionPanel panel(ctx);
    for (int i = 0; i < kConstructionStepCount; ++i) {
        QFile svg(QStringLiteral(":/second_half/triangle_construction_imz%1.svg").arg(i));
        // Stops here if the resource is missing, since every search below would otherwise run on
        // empty text.
        ASSERT_TRUE(svg.open(QIODevice::ReadOnly)) << i;
        const QString drawn = QString::fromUtf8(svg.readAll());
        int rows = 0;
        for (QStringView row : triangle_construction_texts::kStepSentenceRows[i]) {
            if (row.isEmpty())
                continue;
            ++rows;
            // With the closing bracket before it and the end tag after it, the row must be the
            // whole content of a text element; a part of a longer line does not match.
            EXPECT_TRUE(drawn.contains(QLatin1Char('>') + row.toString() + QStringLiteral("</text>"))) << i;
        }
        EXPECT_EQ(rows > 0, i < kConstructionStepCount - 1) << i; // the finished triangle has no sentence
        // The last picture has no sentence to compare with, but it still needs a name of its own.
        const QString name = picture(panel, i)->accessibleName();
        EXPECT_FALSE(name.isEmpty());
        if (rows > 0) {
            EXPECT_EQ(name, StepSentence(i));
        }
        // The box repeats its card's name at the end of its own, so the two must change together.
        EXPECT_TRUE(box(panel, i)->accessibleName().endsWith(name)) << i;
    }
}

TEST(TriangleConstructionPanel, TabFollowsTheJudgingOrder)
{
    FakePracticeContext ctx;
    TriangleConstructionPanel panel(ctx);
    showPanel(panel);
    panel.Generate();
    box(panel, 0)->setFocus();
    for (int i = 0; i < kConstructionStepCount; ++i) {
        // Stops the test when the focus is elsewhere; the next lines send keys to the focused
        // widget, which would be null if nothing had the focus.
        ASSERT_EQ(focusName(), QStringLiteral("tk6[%1]").arg(i));
        QTest::keyClicks(QApplication::focusWidget(), QString::number(i + 1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(focusName(), "Command7");
    // The loop typed 1 to 5 in Tab order, so a correct verdict also shows that this order is the
    // one the boxes are judged in.
    QTest::keyClick(panel.confirmButton(), Qt::Key_Space);
    EXPECT_EQ(ctx.verdicts, QList<bool>{true});
}

} // namespace
} // namespace tamreen
