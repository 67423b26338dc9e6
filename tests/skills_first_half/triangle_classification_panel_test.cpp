/*
 * Drives the triangle panel through its widgets: three lists that classify by angles, three that
 * classify by sides, and six pictures. Before each test the fixture generates the exercise and
 * collects the widgets by object name; the tests then set positions, confirm, and read verdicts,
 * choices and focus. The lists do not all stand in the order of their pictures, so list index and
 * place on screen have to be kept apart. Focus checks need the window shown and active.
 */
#include "skills/first_half/triangle_classification_panel.h"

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

// The order of ctx and panel matters: the panel is built on the context, so the context has to
// exist first and go last.
struct TrianglePanel : ::testing::Test {
    FakePracticeContext ctx;
    TriangleClassificationPanel panel{ctx};
    ChoiceList *coz1[3] = {};
    ChoiceList *coz2[3] = {};
    PictureBox *zm[6] = {};

    // The assertions are fatal, so a widget that cannot be found by name stops the test before its
    // body uses the pointer.
    void SetUp() override
    {
        ctx.panel = &panel;
        panel.Generate();
        for (int i = 0; i < 3; ++i) {
            coz1[i] = panel.findChild<ChoiceList *>(QStringLiteral("coz1[%1]").arg(i));
            coz2[i] = panel.findChild<ChoiceList *>(QStringLiteral("coz2[%1]").arg(i));
            ASSERT_TRUE(coz1[i] && coz2[i]) << i;
        }
        for (int n = 0; n < 6; ++n) {
            zm[n] = panel.findChild<PictureBox *>(QStringLiteral("zm[%1]").arg(n));
            ASSERT_NE(zm[n], nullptr) << n;
        }
    }
    void choose(const QList<int> &byAngles, const QList<int> &bySides)
    {
        for (int i = 0; i < 3; ++i) {
            coz1[i]->setCurrentIndex(byAngles[i]);
            coz2[i]->setCurrentIndex(bySides[i]);
        }
    }
    // Angle lists come first, then side lists, so positions 0 to 2 are coz1 and 3 to 5 are coz2.
    // The judging test relies on this when it compares with byAngles + bySides.
    QList<int> chosen() const
    {
        QList<int> all;
        for (ChoiceList *list : coz1)
            all << list->currentIndex();
        for (ChoiceList *list : coz2)
            all << list->currentIndex();
        return all;
    }
};

QStringList entriesOf(const QComboBox *list)
{
    QStringList entries;
    for (int k = 0; k < list->count(); ++k)
        entries << list->itemText(k);
    return entries;
}

TEST_F(TrianglePanel, ShowsBothCaptionsAndEmptyListsUnderSixTriangles)
{
    EXPECT_EQ(panel.objectName(), QStringLiteral("F5"));
    EXPECT_EQ(panel.confirmButton()->objectName(), QStringLiteral("Command5"));
    auto *label21 = panel.findChild<QLabel *>(QStringLiteral("Label21"));
    auto *label22 = panel.findChild<QLabel *>(QStringLiteral("Label22"));
    ASSERT_TRUE(label21 && label22);
    EXPECT_EQ(label21->text(), QStringLiteral("حدد نوع المثلث من حيث الزاوياء"));
    EXPECT_EQ(label22->text(), QStringLiteral("حدد نوع المثلث من حيث الاضلاع"));
    const QStringList byAngles = {QStringLiteral("قائم"),
                                  QStringLiteral("حاد"),
                                  QStringLiteral("منفرج")};
    const QStringList bySides = {QStringLiteral("مختلف الاضلاع"),
                                 QStringLiteral("متطابق الضلعين"),
                                 QStringLiteral("متطابق الاضلاع")};
    // A set drops duplicates, so it reaches six names only if no two lists are named alike.
    QSet<QString> names;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(entriesOf(coz1[i]), byAngles);
        EXPECT_EQ(entriesOf(coz2[i]), bySides);
        names << coz1[i]->accessibleName() << coz2[i]->accessibleName();
    }
    EXPECT_EQ(chosen(), QList<int>(6, -1));
    EXPECT_EQ(names.size(), 6) << "each list says which triangle it names";
    for (PictureBox *picture : zm) {
        EXPECT_TRUE(picture->isValid()) << picture->objectName().toStdString();
        EXPECT_FALSE(picture->accessibleName().isEmpty());
    }
}

TEST_F(TrianglePanel, EachListStandsUnderItsTriangle)
{
    expectFitsFirstHalfScreen(panel, QStringLiteral("triangle_classification_F5"));
    auto rect = [&](QWidget *w) { return rectInPanel(w, &panel); };
    // Upper row right to left: zm(0) over coz1(1), zm(1) over coz1(0), zm(2) over coz1(2);
    // lower row: zm(3) over coz2(2), zm(4) over coz2(1), zm(5) over coz2(0).
    const std::pair<PictureBox *, ChoiceList *> upper[] = {{zm[0], coz1[1]}, {zm[1], coz1[0]}, {zm[2], coz1[2]}};
    const std::pair<PictureBox *, ChoiceList *> lower[] = {{zm[3], coz2[2]}, {zm[4], coz2[1]}, {zm[5], coz2[0]}};
    // Both arrays decay to pointers in this list and lose their length, hence the fixed count of 3
    // in the inner loop.
    for (const auto *row : {upper, lower}) {
        for (int place = 0; place < 3; ++place) {
            const QRect p = rect(row[place].first), l = rect(row[place].second);
            EXPECT_NEAR(p.center().x(), l.center().x(), 2) << l.x();
            // Together with the next check this keeps the gap between picture and list at 1 to 29
            // pixels.
            EXPECT_GT(l.top(), p.bottom());
            EXPECT_LT(l.top() - p.bottom(), 30);
            // Place 0 is the rightmost, so each further picture needs a smaller centre x than the
            // one before it.
            if (place > 0) {
                EXPECT_LT(p.center().x(), rect(row[place - 1].first).center().x()) << "right to left";
            }
        }
    }
    auto *label22 = panel.findChild<QLabel *>(QStringLiteral("Label22"));
    // The caption for the sides has to stand between the two rows; coz1[0] represents the upper
    // lists and zm[3] the lower pictures.
    EXPECT_GT(rect(label22).top(), rect(coz1[0]).bottom());
    EXPECT_LT(rect(label22).bottom(), rect(zm[3]).top());
    choose({0, 1, 2}, {0, 1, 2});
    saveShot(panel, QStringLiteral("triangle_classification_F5_answered.png"));
}

TEST_F(TrianglePanel, AllSixListsMustBeRight)
{
    panel.show();
    panel.activateWindow();
    // An inactive window gives no keyboard focus to its widgets, so the focus checks below would
    // fail for the wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    struct Attempt {
        QList<int> byAngles, bySides;
    };
    // Picture order in a row, or five right and one left empty.
    const Attempt attempts[] = {{{1, 0, 2}, {0, 1, 2}}, {{0, 1, 2}, {2, 1, 0}}, {{0, 1, 2}, {0, 1, -1}}};
    for (const Attempt &attempt : attempts) {
        choose(attempt.byAngles, attempt.bySides);
        // The focus is placed on a known list first, and click() does not take it away, so a move
        // seen below would come from the judging.
        coz1[1]->setFocus();
        panel.confirmButton()->click();
        EXPECT_EQ(ctx.verdicts.last(), false);
        EXPECT_EQ(chosen(), attempt.byAngles + attempt.bySides) << "the choices stay";
        EXPECT_EQ(QApplication::focusWidget(), coz1[1]) << "the focus does not move";
    }
    choose({0, 1, 2}, {0, 1, 2});
    QTest::mouseClick(panel.confirmButton(), Qt::LeftButton);
    // One verdict per press: three wrong attempts, then the right one.
    EXPECT_EQ(ctx.verdicts, QList<bool>({false, false, false, true}));
    EXPECT_EQ(chosen(), QList<int>(6, -1)) << "the same exercise starts over";
    EXPECT_TRUE(ctx.recorded.shown.isEmpty());
}

TEST_F(TrianglePanel, TabFollowsTheJudgingOrder)
{
    panel.show();
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    const QList<QWidget *> order = {coz1[0], coz1[1], coz1[2], coz2[0], coz2[1], coz2[2], panel.confirmButton()};
    coz1[0]->setFocus();
    // The focus is checked before each Tab, so the first widget out of order stops the test. The
    // last Tab is sent from the confirm button, and where it leads is not checked.
    for (QWidget *expected : order) {
        ASSERT_EQ(QApplication::focusWidget(), expected) << expected->objectName().toStdString();
        QTest::keyClick(expected, Qt::Key_Tab);
    }
}

} // namespace
