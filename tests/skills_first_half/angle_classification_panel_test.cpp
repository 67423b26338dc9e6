/*
 * Drives the panel that shows three pictures of angles, each with a list from which the student
 * picks the kind of angle. The fixture builds and fills the panel once for each test and looks up
 * the lists and pictures by object name. The tests then choose entries, confirm with mouse or
 * keyboard, and read the verdicts from the fake context. The lists are numbered in judging order,
 * which differs from their order on the screen, and most checks depend on that difference.
 */
#include "skills/first_half/angle_classification_panel.h"

#include "practice/texts.h"
#include "practice/view/widgets.h"
#include "skills_first_half/picture_panel_checks.h"
#include "support/fake_practice.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace tamreen;
using namespace tamreen::testing;

namespace {

// Shared start of the tests: a panel with a generated exercise and pointers to its widgets. The
// panel owns the widgets, so the pointers are valid as long as it is.
struct AnglePanel : ::testing::Test {
    // Declared before the panel, which is built with it, so it exists first and is destroyed last.
    FakePracticeContext ctx;
    AngleClassificationPanel panel{ctx};
    ChoiceList *coz[3] = {};
    // The index is the number in the object name. There is no lookup for zi[2], which stays null,
    // so loops must run over 0, 1 and 3.
    PictureBox *zi[4] = {};

    void SetUp() override
    {
        ctx.panel = &panel;
        panel.Generate();
        for (int i = 0; i < 3; ++i) {
            coz[i] = panel.findChild<ChoiceList *>(QStringLiteral("coz[%1]").arg(i));
            // A failed assertion in SetUp keeps the test body from running, so no test uses a null
            // pointer.
            ASSERT_NE(coz[i], nullptr) << i;
        }
        for (int n : {0, 1, 3}) {
            zi[n] = panel.findChild<PictureBox *>(QStringLiteral("zi[%1]").arg(n));
            ASSERT_NE(zi[n], nullptr) << n;
        }
    }
    // Takes one position for each list in judging order, not in screen order. A position of -1
    // empties the list.
    void choose(const QList<int> &positions)
    {
        for (int i = 0; i < 3; ++i)
            coz[i]->setCurrentIndex(positions[i]);
    }
    QList<int> chosen() const { return {coz[0]->currentIndex(), coz[1]->currentIndex(), coz[2]->currentIndex()}; }
};

TEST_F(AnglePanel, ShowsThreeAnglesWithEmptyListsOfTheThreeKinds)
{
    EXPECT_EQ(panel.objectName(), QStringLiteral("f4"));
    EXPECT_EQ(panel.confirmButton()->objectName(), QStringLiteral("Command4"));
    EXPECT_EQ(panel.confirmButton()->text(), QString::fromUtf8(texts::kConfirm));
    const QStringList kinds = {QStringLiteral("قايمه"), QStringLiteral("حاده"),
                               QStringLiteral("منفرجه")};
    // A set drops duplicates, so its size is 3 only if every list has a name of its own for screen
    // readers.
    QSet<QString> names;
    for (ChoiceList *list : coz) {
        QStringList entries;
        for (int k = 0; k < list->count(); ++k)
            entries << list->itemText(k);
        EXPECT_EQ(entries, kinds);
        EXPECT_EQ(list->currentIndex(), -1);
        EXPECT_FALSE(list->isEditable());
        names << list->accessibleName();
    }
    EXPECT_EQ(names.size(), 3) << "each list says which angle it names";
    EXPECT_TRUE(names.contains(QStringLiteral("نوع الزاوية اليمنى")));
    for (int n : {0, 1, 3}) {
        EXPECT_TRUE(zi[n]->isValid()) << n;
        EXPECT_FALSE(zi[n]->accessibleName().isEmpty()) << n;
    }
}

TEST_F(AnglePanel, EachListStandsUnderItsPicture)
{
    expectFitsFirstHalfScreen(panel, QStringLiteral("angle_classification_f4"));
    auto centreX = [&](QWidget *w) { return rectInPanel(w, &panel).center().x(); };
    // Right to left: acute zi(0) over coz(1), right angle zi(3) over coz(0), obtuse zi(1) over coz(2).
    EXPECT_GT(centreX(zi[0]), centreX(zi[3]));
    EXPECT_GT(centreX(zi[3]), centreX(zi[1]));
    const std::pair<PictureBox *, ChoiceList *> columns[] = {{zi[0], coz[1]}, {zi[3], coz[0]}, {zi[1], coz[2]}};
    for (auto [picture, list] : columns) {
        const QRect p = rectInPanel(picture, &panel), l = rectInPanel(list, &panel);
        EXPECT_NEAR(p.center().x(), l.center().x(), 2) << list->objectName().toStdString();
        EXPECT_GT(l.top(), p.bottom()) << list->objectName().toStdString();
        // The gap is kept below 40 pixels so that the list clearly belongs to the picture above
        // it.
        EXPECT_LT(l.top() - p.bottom(), 40) << list->objectName().toStdString();
    }
    EXPECT_EQ(coz[1]->accessibleName(), QStringLiteral("نوع الزاوية اليمنى"));
    choose({0, 1, 2});
    saveShot(panel, QStringLiteral("angle_classification_f4_answered.png"));
}

TEST_F(AnglePanel, TheKeyIsCorrectAndTheSameExerciseStartsOver)
{
    choose({0, 1, 2});
    QTest::mouseClick(panel.confirmButton(), Qt::LeftButton);
    EXPECT_EQ(ctx.verdicts, QList<bool>{true});
    EXPECT_TRUE(ctx.recorded.shown.isEmpty());
    // The exercise is the same each time, so the emptied lists are what shows that it has started
    // over.
    EXPECT_EQ(chosen(), QList<int>({-1, -1, -1})) << "a new exercise empties the lists";
    EXPECT_EQ(coz[0]->count(), 3);
}

TEST_F(AnglePanel, WrongChoicesStayAndTheFocusDoesNotMove)
{
    panel.show();
    panel.activateWindow();
    // QApplication::focusWidget() reports a widget only while its window is active, so the test
    // has to wait for that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    // Picture order instead of list order: the acute word in the right-hand list coz(1) is
    // right, but the middle list coz(0) names the right angle wrongly.
    const QList<int> attempts[] = {{1, 1, 2}, {0, 1, -1}, {-1, -1, -1}};
    for (const QList<int> &attempt : attempts) {
        choose(attempt);
        coz[2]->setFocus();
        // click() presses the button without giving it the focus, unlike a mouse click. Any change
        // of focus would therefore come from the judging.
        panel.confirmButton()->click();
        EXPECT_EQ(ctx.verdicts.last(), false);
        EXPECT_EQ(chosen(), attempt);
        EXPECT_EQ(QApplication::focusWidget(), coz[2]);
    }
    EXPECT_EQ(ctx.verdicts.size(), 3);
}

TEST_F(AnglePanel, CanBeAnsweredWithTheKeyboardAlone)
{
    panel.show();
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    coz[0]->setFocus();
    // Tab follows the judging order coz(0), coz(1), coz(2), then the confirm button.
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(QApplication::focusWidget(), coz[i]);
        // The lists start at -1, so the first press selects entry 0 and list i needs i + 1
        // presses. The last list goes from -1 over 0 and 1 to 2.
        for (int k = 0; k <= i; ++k)
            QTest::keyClick(coz[i], Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(chosen(), QList<int>({0, 1, 2}));
    ASSERT_EQ(QApplication::focusWidget(), panel.confirmButton());
    QTest::keyClick(panel.confirmButton(), Qt::Key_Space);
    EXPECT_EQ(ctx.verdicts, QList<bool>{true});
}

} // namespace
