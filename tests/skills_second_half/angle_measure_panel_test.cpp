/*
 * Tests the panel that shows one angle picture at a time and asks for its measure. The first test
 * follows a wrong and a right answer into the next exercise, the second answers by keyboard alone,
 * and the third measures the layout for every picture. Since the panel draws at random,
 * expectations come from the exercise it reports or from a second source with the same seed. Each
 * test shows its panel before looking at visibility, focus or positions.
 */
#include "skills/second_half/angle_measure_panel.h"
#include "skills/second_half/angle_measure_texts.h"

#include "common/numbers.h"
#include "picture_panel_support.h"
#include "practice/texts.h"
#include "practice/view/widgets.h"

#include <gtest/gtest.h>

namespace tamreen {
namespace {

using namespace testing;

// Returns the indexes of the visible pictures, so one comparison shows both that the right one is
// visible and that the others are hidden. Qt reports a child as hidden while its window is, so the
// panel must be on screen first.
QList<int> shownPictures(QWidget &panel)
{
    QList<int> shown;
    for (int i = 0; i < kAnglePictureCount; ++i)
        if (child<PictureBox>(panel, QStringLiteral("zi[%1]").arg(i))->isVisible())
            shown << i;
    return shown;
}

TEST(AngleMeasurePanel, ShowsOnePictureAndJudgesTheTypedMeasure)
{
    FakePracticeContext ctx(5);
    AngleMeasurePanel panel(ctx);
    ctx.panel = &panel;
    showPanel(panel);
    EXPECT_EQ(panel.objectName(), "f5");
    EXPECT_EQ(panel.confirmButton()->objectName(), "Command6");
    EXPECT_EQ(panel.confirmButton()->text(), QString::fromUtf8(texts::kConfirm));
    EXPECT_EQ(child<QLabel>(panel, "ap1[13]")->text(), angle_measure_texts::kCaption.toString());
    EXPECT_TRUE(shownPictures(panel).isEmpty());

    panel.Generate();
    const AngleMeasureExercise first = panel.exercise();
    EXPECT_EQ(shownPictures(panel), QList<int>{first.picture});
    auto *box = child<AnswerBox>(panel, "Tk5");
    EXPECT_EQ(box->ExpectedAnswer(), AngleMeasureOfPicture(first.picture));

    // The reading of the other scale is wrong and brings the focus back to the box.
    type(panel, "Tk5", NumberText(180 - ParseNumber(first.expected)));
    confirm(panel);
    EXPECT_EQ(ctx.verdicts, QList<bool>{false});
    EXPECT_EQ(focusName(), "Tk5");
    EXPECT_EQ(shownPictures(panel), QList<int>{first.picture});

    type(panel, "Tk5", first.expected + QStringLiteral("°"));
    confirm(panel);
    EXPECT_EQ(ctx.verdicts, (QList<bool>{false, true}));
    EXPECT_TRUE(ctx.recorded.shown.isEmpty());

    // The right answer brought the next draw of the same source; the box keeps its text.
    SeededRandomSource source(5);
    // The seed must match the one given to the context. The first call below repeats the draw
    // already made by Generate and is thrown away; the second gives the exercise expected now.
    Drawing draw(source);
    generateAngleMeasure(draw);
    const AngleMeasureExercise second = generateAngleMeasure(draw);
    EXPECT_EQ(panel.exercise().picture, second.picture);
    EXPECT_EQ(shownPictures(panel), QList<int>{second.picture});
    EXPECT_EQ(box->ExpectedAnswer(), second.expected);
    EXPECT_TRUE(box->text().isEmpty()) << "the old measure must not be confirmed again for no work";
}

TEST(AngleMeasurePanel, CanBeAnsweredWithTheKeyboardAlone)
{
    FakePracticeContext ctx(2);
    AngleMeasurePanel panel(ctx);
    showPanel(panel);
    panel.Generate();
    auto *box = child<AnswerBox>(panel, "Tk5");
    EXPECT_FALSE(box->accessibleName().isEmpty());
    EXPECT_FALSE(panel.confirmButton()->accessibleName().isEmpty());
    for (int i = 0; i < kAnglePictureCount; ++i)
        EXPECT_FALSE(child<PictureBox>(panel, QStringLiteral("zi[%1]").arg(i))->accessibleName().isEmpty());

    box->setFocus();
    // The digits have to be converted by the box, because checkAngleMeasure itself reads
    // Arabic-Indic digits as 0.
    typeUnicode(box, QString::fromUtf8("\u0661\u0662\u0660")); // Arabic-Indic digits become 120
    EXPECT_EQ(box->text(), "120");
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(focusName(), "Command6");
    QTest::keyClick(panel.confirmButton(), Qt::Key_Space);
    // Stops here if there is no verdict, since the next line reads the first element.
    ASSERT_EQ(ctx.verdicts.size(), 1);
    // 120 is the measure of picture 0 alone, so the expected verdict depends on which picture this
    // seed draws.
    EXPECT_EQ(ctx.verdicts[0], panel.exercise().picture == 0);
}

TEST(AngleMeasurePanel, PictureAboveTheAnswerRowAndKeepsItsShape)
{
    FakePracticeContext ctx(9);
    AngleMeasurePanel panel(ctx);
    showPanel(panel);
    QList<int> seen;
    // Draws until every picture has been seen, skipping repeats. The limit of 100 ends the loop if
    // a picture never comes up, and the size check at the end then fails.
    for (int draws = 0; seen.size() < kAnglePictureCount && draws < 100; ++draws) {
        panel.Generate();
        const int k = panel.exercise().picture;
        if (seen.contains(k))
            continue;
        seen << k;
        auto *picture = child<PictureBox>(panel, QStringLiteral("zi[%1]").arg(k));
        EXPECT_TRUE(picture->isValid()) << k;
        expectNothingCutOff(panel);
        const QRect shown = placeIn(picture, panel);
        // The cast avoids integer division, which would turn a ratio of about 1.66 into 1. The
        // tolerance leaves room for rounding to whole pixels.
        EXPECT_NEAR(double(shown.width()) / shown.height(), 680.0 / 410.0, 0.02);
        EXPECT_GT(shown.width() * shown.height(), panel.width() * panel.height() / 2); // most of the panel

        // Right to left: caption at the right of the middle, then "=", then the box;
        // the button in the lower left corner; all below the picture.
        const QRect caption = placeIn(child<QLabel>(panel, "ap1[13]"), panel);
        const QRect box = placeIn(child<QWidget>(panel, "Tk5"), panel);
        const QRect button = placeIn(panel.confirmButton(), panel);
        EXPECT_GT(caption.center().x(), panel.width() / 2);
        EXPECT_GT(caption.left(), box.right());
        EXPECT_LT(button.right(), box.left());
        EXPECT_LT(button.left(), panel.width() / 8);
        // Touching the lower edge of the picture is allowed, overlapping it is not.
        for (const QRect &below : {caption, box, button})
            EXPECT_GE(below.top(), shown.bottom());
        saveShot(panel, QStringLiteral("angle_measure_zi%1.png").arg(k));
    }
    EXPECT_EQ(seen.size(), kAnglePictureCount);
}

} // namespace
} // namespace tamreen
