/*
 * Drives the quadrilateral table panel through its widgets: seven choice lists, a figure, a table
 * picture and the confirm button. The fixture builds the panel on a fake context and generates the
 * exercise before each test; the tests then set list positions, press confirm and read the
 * verdicts collected in the context. List r belongs to heading r, and a choice is a position in
 * the seven entries that all lists share, with -1 for none. Tests that look at keyboard focus
 * first show the panel and wait until its window is active.
 */
#include "skills/first_half/quadrilateral_properties_panel.h"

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

// Indexed by row, not by entry: kKey[0] = 2 says that the top row, the shape's name, wants entry
// 2, the four letters.
const QList<int> kKey = {2, 3, 5, 1, 6, 4, 0};

// ctx is declared before panel because the panel's initialiser uses it, and is therefore also
// destroyed after it.
struct QuadPanel : ::testing::Test {
    FakePracticeContext ctx;
    QuadrilateralPropertiesPanel panel{ctx};
    ChoiceList *coz4[7] = {};

    // A list missing here is a fatal failure, so the test body is skipped instead of running into
    // a null pointer.
    void SetUp() override
    {
        ctx.panel = &panel;
        panel.Generate();
        for (int i = 0; i < 7; ++i) {
            coz4[i] = panel.findChild<ChoiceList *>(QStringLiteral("coz4[%1]").arg(i));
            ASSERT_NE(coz4[i], nullptr) << i;
        }
    }
    void choose(const QList<int> &positions)
    {
        for (int i = 0; i < 7; ++i)
            coz4[i]->setCurrentIndex(positions[i]);
    }
    QList<int> chosen() const
    {
        QList<int> all;
        for (ChoiceList *list : coz4)
            all << list->currentIndex();
        return all;
    }
};

TEST_F(QuadPanel, EveryRowHoldsTheSevenDescriptionsAndItsExpectedPosition)
{
    EXPECT_EQ(panel.objectName(), QStringLiteral("f9"));
    EXPECT_EQ(panel.confirmButton()->objectName(), QStringLiteral("Command8"));
    auto *caption = panel.findChild<QLabel *>(QStringLiteral("Label24"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("املاء الجدول بخصائص الرباعي"));
    const QStringList entries = {
        QStringLiteral("[ع ط] , [ط س]"), QStringLiteral("س^ , ص^ , ع^ , ط^  ـ"), QStringLiteral("س ص ع ط"),
        QStringLiteral("س , ص , ع , ط"), QStringLiteral("[س ص] , [ع ط] "), QStringLiteral("[س ص] , [ص ع] , [ع ط] , [ط س]"),
        QStringLiteral("[س ع] , [ص ط] "),
    };
    const QStringList headings = {QStringLiteral("اسم الشكل"), QStringLiteral("رؤوسه"),
                                  QStringLiteral("أضلاعه"), QStringLiteral("زواياه"),
                                  QStringLiteral("قطراه"), QStringLiteral("ضلعان متواجهان"),
                                  QStringLiteral("ضلعان متتاليان")};
    for (int row = 0; row < 7; ++row) {
        QStringList shown;
        for (int k = 0; k < coz4[row]->count(); ++k)
            shown << coz4[row]->itemText(k);
        EXPECT_EQ(shown, entries) << row;
        EXPECT_EQ(coz4[row]->currentIndex(), -1);
        EXPECT_EQ(coz4[row]->ExpectedAnswer(), QString::number(kKey[row])) << row;
        EXPECT_EQ(coz4[row]->accessibleName(), headings[row]) << row;
    }
    for (const char *name : {"zm[8]", "zm[9]"}) {
        auto *picture = panel.findChild<PictureBox *>(QLatin1String(name));
        ASSERT_NE(picture, nullptr) << name;
        EXPECT_TRUE(picture->isValid()) << name;
    }
}

TEST_F(QuadPanel, TheListsStandInTheLeftColumnTopToBottom)
{
    expectFitsFirstHalfScreen(panel, QStringLiteral("quadrilateral_properties_f9"));
    auto *figure = panel.findChild<PictureBox *>(QStringLiteral("zm[8]"));
    auto *table = panel.findChild<PictureBox *>(QStringLiteral("zm[9]"));
    const QRect t = rectInPanel(table, &panel);
    EXPECT_GT(t.top(), rectInPanel(figure, &panel).bottom()) << "the table stands below the figure";
    for (int row = 0; row < 7; ++row) {
        // For a table 280 pixels high the expected centres lie 20, 60 and so on up to 260 below
        // its top, since (2 * 0 + 1) * 280 / 14 = 20; the tolerance is 2 pixels.
        const QRect l = rectInPanel(coz4[row], &panel);
        EXPECT_TRUE(t.contains(l)) << row;
        // With a table starting at x = 30 and 300 wide, the list has to end before x = 230.
        EXPECT_LT(l.right(), t.left() + t.width() * 2 / 3) << "left of the headings";
        // Row r of seven equal rows.
        EXPECT_NEAR(l.center().y(), t.top() + (2 * row + 1) * t.height() / 14.0, 2) << row;
    }
    choose(kKey);
    saveShot(panel, QStringLiteral("quadrilateral_properties_f9_answered.png"));
}

TEST_F(QuadPanel, JudgesAllSevenRows)
{
    panel.show();
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    // Rows 3 to 6 right but name, vertices and consecutive sides empty; then the top and
    // bottom rows swapped.
    const QList<int> attempts[] = {{-1, -1, 5, 1, 6, 4, -1}, {0, 3, 5, 1, 6, 4, 2}};
    for (const QList<int> &attempt : attempts) {
        choose(attempt);
        // click() fires the button without giving it focus, so if the focus left the bottom list,
        // the judging would have moved it.
        coz4[6]->setFocus();
        panel.confirmButton()->click();
        EXPECT_EQ(ctx.verdicts.last(), false);
        EXPECT_EQ(chosen(), attempt);
        EXPECT_EQ(QApplication::focusWidget(), coz4[6]) << "the focus does not move";
    }
    choose(kKey);
    QTest::mouseClick(panel.confirmButton(), Qt::LeftButton);
    EXPECT_EQ(ctx.verdicts, QList<bool>({false, false, true}));
    // The parentheses matter: this is seven copies of -1, while braces would make a list of the
    // two numbers 7 and -1.
    EXPECT_EQ(chosen(), QList<int>(7, -1)) << "the same exercise starts over";
    EXPECT_EQ(coz4[0]->ExpectedAnswer(), QStringLiteral("2")) << "the tags stay as designed";
    EXPECT_TRUE(ctx.recorded.shown.isEmpty());
}

TEST_F(QuadPanel, TabGoesDownTheRowsThenToConfirm)
{
    panel.show();
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    coz4[0]->setFocus();
    for (int row = 0; row < 7; ++row) {
        ASSERT_EQ(QApplication::focusWidget(), coz4[row]) << row;
        // The Tab sent from row 6 is the seventh and has to land on the confirm button.
        QTest::keyClick(coz4[row], Qt::Key_Tab);
    }
    EXPECT_EQ(QApplication::focusWidget(), panel.confirmButton());
}

} // namespace
