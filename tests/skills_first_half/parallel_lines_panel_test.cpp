/*
 * Tests the parallel-lines panel as a student uses it: six two-entry lists laid over a picture of
 * a table, answered by mouse or by keyboard. The fixture builds and generates a fresh panel for
 * each test, and the tests set or read all six lists at once by position. List numbers do not
 * follow the order of the table cells, so the layout test maps cells to lists, while judging and
 * tabbing go by list number.
 */
#include "skills/first_half/parallel_lines_panel.h"

#include "practice/view/widgets.h"
#include "skills_first_half/picture_panel_checks.h"
#include "support/fake_practice.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace tamreen;
using namespace tamreen::testing;

namespace {

// The context is declared before the panel because the panel is constructed with it and must be
// destroyed first. The list pointers are only borrowed from the panel's children and are valid
// once SetUp has passed.
struct LinesPanel : ::testing::Test {
    FakePracticeContext ctx;
    ParallelLinesPanel panel{ctx};
    ChoiceList *coz3[6] = {};

    void SetUp() override
    {
        ctx.panel = &panel;
        // Generated before the lists are looked up. If a lookup fails, the fatal assertion keeps
        // the test body from running with null pointers.
        panel.Generate();
        for (int i = 0; i < 6; ++i) {
            coz3[i] = panel.findChild<ChoiceList *>(QStringLiteral("coz3[%1]").arg(i));
            ASSERT_NE(coz3[i], nullptr) << i;
        }
    }
    // Needs six positions, in list order; -1 leaves a list without a choice.
    void choose(const QList<int> &positions)
    {
        for (int i = 0; i < 6; ++i)
            coz3[i]->setCurrentIndex(positions[i]);
    }
    QList<int> chosen() const
    {
        QList<int> all;
        for (ChoiceList *list : coz3)
            all << list->currentIndex();
        return all;
    }
};

TEST_F(LinesPanel, ShowsTheFigureAndTheTableWithEmptyLists)
{
    EXPECT_EQ(panel.objectName(), QStringLiteral("f8"));
    EXPECT_EQ(panel.confirmButton()->objectName(), QStringLiteral("Command6"));
    auto *caption = panel.findChild<QLabel *>(QStringLiteral("Label23"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("أكتشف المستقيمات المتوازيه واملأ الجدول"));
    for (const char *name : {"zm[6]", "zm[7]"}) {
        auto *picture = panel.findChild<PictureBox *>(QLatin1String(name));
        ASSERT_NE(picture, nullptr) << name;
        EXPECT_TRUE(picture->isValid()) << name;
    }
    QSet<QString> names;
    for (ChoiceList *list : coz3) {
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->itemText(0), QStringLiteral("متوازي"));
        EXPECT_EQ(list->itemText(1), QStringLiteral("غير متوازي"));
        EXPECT_EQ(list->currentIndex(), -1);
        names << list->accessibleName();
    }
    // Six different names in the set mean that no two lists sound alike to a screen reader.
    EXPECT_EQ(names.size(), 6);
    // The upper right cell pairs أب with جـد.
    EXPECT_TRUE(coz3[0]->accessibleName().contains(QStringLiteral("أب")));
    EXPECT_TRUE(coz3[0]->accessibleName().contains(QStringLiteral("جـد")));
}

TEST_F(LinesPanel, TheListsLieInTheirTableCells)
{
    expectFitsFirstHalfScreen(panel, QStringLiteral("parallel_lines_f8"));
    auto *figure = panel.findChild<PictureBox *>(QStringLiteral("zm[6]"));
    auto *table = panel.findChild<PictureBox *>(QStringLiteral("zm[7]"));
    const QRect t = rectInPanel(table, &panel);
    EXPECT_GT(t.top(), rectInPanel(figure, &panel).bottom()) << "the table stands below the figure";
    // Upper row right to left coz3(0), coz3(4), coz3(2); lower row coz3(3), coz3(1), coz3(5).
    const int cells[2][3] = {{0, 4, 2}, {3, 1, 5}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRect l = rectInPanel(coz3[cells[row][column]], &panel);
            EXPECT_TRUE(t.contains(l));
            // Body cells only: left of the header column, below the header row.
            EXPECT_LT(l.right(), t.right() - t.width() / 6);
            EXPECT_GT(l.top(), t.top() + t.height() / 5);
            if (column > 0) {
                // Columns run from right to left, so each list must end before the left edge of
                // the one in the previous column.
                EXPECT_LT(l.right(), rectInPanel(coz3[cells[row][column - 1]], &panel).left());
            }
            if (row > 0) {
                const QRect above = rectInPanel(coz3[cells[row - 1][column]], &panel);
                EXPECT_GT(l.top(), above.bottom());
                // One pixel of tolerance, because a QRect centre is rounded to whole pixels.
                EXPECT_NEAR(l.center().x(), above.center().x(), 1);
            }
        }
    }
    // Fills in the key for the saved picture only; nothing is confirmed here.
    choose({0, 0, 1, 1, 1, 1});
    saveShot(panel, QStringLiteral("parallel_lines_f8_answered.png"));
}

TEST_F(LinesPanel, JudgesTheCellsThroughTheWidgets)
{
    panel.show();
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    // The key read in cell order (right to left, top to bottom) instead of list order,
    // and a table with one cell left empty.
    const QList<int> attempts[] = {{0, 1, 1, 1, 0, 1}, {0, 0, 1, 1, 1, -1}};
    for (const QList<int> &attempt : attempts) {
        choose(attempt);
        coz3[4]->setFocus();
        // click() presses the button without giving it the focus as a real mouse click could, so a
        // focus change here would have to come from the judging.
        panel.confirmButton()->click();
        EXPECT_EQ(ctx.verdicts.last(), false);
        EXPECT_EQ(chosen(), attempt);
        EXPECT_EQ(QApplication::focusWidget(), coz3[4]) << "the focus does not move";
    }
    choose({0, 0, 1, 1, 1, 1});
    QTest::mouseClick(panel.confirmButton(), Qt::LeftButton);
    EXPECT_EQ(ctx.verdicts, QList<bool>({false, false, true}));
    // After the correct answer all lists are without a choice again, whereas the wrong attempts
    // above were left as chosen.
    EXPECT_EQ(chosen(), QList<int>(6, -1));
    EXPECT_TRUE(ctx.recorded.shown.isEmpty());
}

TEST_F(LinesPanel, CanBeAnsweredWithTheKeyboardAlone)
{
    panel.show();
    panel.activateWindow();
    // Without an active window focusWidget() would not report the lists, and the checks below
    // would fail.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    const int key[6] = {0, 0, 1, 1, 1, 1};
    coz3[0]->setFocus();
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(QApplication::focusWidget(), coz3[i]) << "tab follows the judging order";
        // A list starts at -1, so the first Down reaches entry 0: one press for key 0, two presses
        // for key 1.
        for (int k = 0; k <= key[i]; ++k)
            QTest::keyClick(coz3[i], Qt::Key_Down);
        QTest::keyClick(coz3[i], Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), panel.confirmButton());
    QTest::keyClick(panel.confirmButton(), Qt::Key_Space);
    EXPECT_EQ(ctx.verdicts, QList<bool>{true});
}

} // namespace
