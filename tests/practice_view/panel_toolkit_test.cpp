/*
 * Builds one small panel from the toolkit's parts alone and drives it through a fake practice
 * context, to pin down what the toolkit itself does with names, entries, focus, marks and keys. A
 * test puts the judgement it wants into the panel, confirms, and the check hands that judgement
 * straight to finish, so the typed entries do not decide the verdict. The effects are then read
 * from the panel's widgets, the focus widget and the context's list of verdicts. Every test makes
 * its own fixture, which draws a first exercise and shows the panel before the test body starts.
 */
#include "practice/view/panel_texts.h"
#include "practice/view/skill_panel.h"
#include "practice/view/widgets.h"
#include "support/fake_practice.h"
#include "support/panel_look.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace tamreen;
using namespace tamreen::testing;

namespace {

// A panel built only from the toolkit: an answer fraction (Tk[0] over Tk[1]), a lone
// box Tk[3] (field 3, so field 2 has no box), two lists of "c" and two option buttons
// of "o". It judges in an order unlike the index order, and its checker answers what
// the test sets.
class ToolkitPanel : public SkillPanel {
public:
    // The controls are added first because the judging order at the end looks them up by index.
    // The option buttons are left out of that order, so neither Tab nor Return is expected to stop
    // at them between the last list and the confirm button.
    explicit ToolkitPanel(PracticeContext &context) : SkillPanel(context, QStringLiteral("T"), QStringLiteral("ok"))
    {
        setTitle(QStringLiteral("title"), u"عنوان");
        QHBoxLayout *row = addBandRow();
        row->addWidget(fraction(QStringLiteral("n"), QStringLiteral("d")));
        row->addWidget(sign(u"="));
        row->addWidget(addAnswerFraction(u"Tk", 0, u"البسط", u"المقام"));
        row->addWidget(addLoneBox(QStringLiteral("Tk[3]"), u"الناتج", 3));
        QHBoxLayout *second = addBandRow();
        for (int i = 0; i < 2; ++i) {
            second->addWidget(addChoiceList(u"c", i, u"قائمة"));
            second->addWidget(addOption(u"o", i, u"خيار"));
        }
        setJudgingOrder(QList<QWidget *>{box(3), box(1), box(0), choiceList(u"c", 0), choiceList(u"c", 1)});
    }

    // Expected answers go by field index: box 0 expects 1, box 1 expects 2, box 3 expects 4. The
    // "x" only holds the place of field 2, which has no box; without it the 4 would slide to index
    // 2 and box 3 would have no answer of its own. The two entries make 0 and 1 the valid list
    // positions, with -1 for nothing chosen.
    void Generate() override
    {
        ++generated;
        fillChoices(u"c", {QStringLiteral("أ"), QStringLiteral("ب")});
        showExpected(QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("x"), QStringLiteral("4")});
    }

    using SkillPanel::checkedOption;
    using SkillPanel::expectChoices;
    using SkillPanel::setMarksWholeEntries;
    using SkillPanel::choiceList;
    using SkillPanel::choices;

    // Handed out at each confirm and not reset, so a test that confirms twice gets the same
    // judgement twice unless it sets another in between.
    Judgement next = Judgement::correct();
    // Lets a test tell a redraw from a mere emptying of the fields; it is already 1 when a test
    // body starts.
    int generated = 0;

protected:
    void Check() override { finish(next); }
};

// The context is declared before the panel because the panel's constructor takes it by reference,
// and so it is also destroyed after the panel. The constructor gives the context its way back to
// the panel, which the panel's own constructor cannot do.
struct Fixture {
    FakePracticeContext ctx;
    ToolkitPanel panel{ctx};
    Fixture()
    {
        ctx.panel = &panel;
        panel.newExercise();
        showPanelAt(panel, QSize(700, 400));
    }
    // Something in every answer control.
    void fillEverything()
    {
        // Boxes 0, 1 and 3 get 10, 11 and 13; index 2 is skipped because box(2) is null.
        for (int i : {0, 1, 3})
            panel.box(i)->setText(QString::number(10 + i));
        // The two lists get different positions, so a test that reads them back as 1 and 0 would
        // also notice a swap.
        panel.choiceList(u"c", 0)->setCurrentIndex(1);
        panel.choiceList(u"c", 1)->setCurrentIndex(0);
        panel.findChild<QRadioButton *>(QStringLiteral("o[1]"))->setChecked(true);
    }
    void expectClean()
    {
        for (int i : {0, 1, 3})
            EXPECT_TRUE(panel.box(i)->text().isEmpty()) << i;
        EXPECT_EQ(panel.choices(u"c"), (QList<int>{-1, -1}));
        EXPECT_EQ(panel.checkedOption(u"o"), -1);
        for (QWidget *control : panel.answerControls())
            EXPECT_FALSE(isMarkedWrong(control)) << control->objectName().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), panel.box(3)) << "the first field of the judging order";
    }
};

} // namespace

TEST(PanelToolkit, ControlsByIndexCarryTheirArrayNamesEntriesAndExpectedAnswers)
{
    Fixture f;
    ToolkitPanel &panel = f.panel;
    EXPECT_EQ(panel.box(0)->objectName(), QStringLiteral("Tk[0]"));
    EXPECT_EQ(panel.box(1)->accessibleName(), QStringLiteral("المقام"));
    EXPECT_EQ(panel.box(2), nullptr);
    EXPECT_EQ(panel.choiceList(u"c", 1)->objectName(), QStringLiteral("c[1]"));
    ASSERT_NE(panel.findChild<QRadioButton *>(QStringLiteral("o[0]")), nullptr);

    // The numerator box stands over its denominator box.
    EXPECT_LT(panel.box(0)->mapTo(&panel, QPoint()).y(), panel.box(1)->mapTo(&panel, QPoint()).y());

    // Box 1 stays empty on purpose: in the entries an empty box and a missing one both read as an
    // empty string, and only the position tells them apart.
    panel.box(0)->setText(QStringLiteral("7"));
    panel.box(3)->setText(QStringLiteral("9"));
    EXPECT_EQ(panel.entries(), (QStringList{"7", "", "", "9"})) << "index order, a gap where no box is";
    EXPECT_EQ(panel.box(1)->ExpectedAnswer(), QStringLiteral("2"));
    EXPECT_EQ(panel.box(3)->ExpectedAnswer(), QStringLiteral("4"));

    panel.choiceList(u"c", 1)->setCurrentIndex(1);
    EXPECT_EQ(panel.choices(u"c"), (QList<int>{-1, 1}));
    // A name with no controls gives an empty list or -1, the latter the same as a group with
    // nothing checked.
    EXPECT_TRUE(panel.choices(u"none").isEmpty());
    panel.findChild<QRadioButton *>(QStringLiteral("o[1]"))->click();
    EXPECT_EQ(panel.checkedOption(u"o"), 1);
    EXPECT_EQ(panel.checkedOption(u"none"), -1);
}

TEST(PanelToolkit, TabFollowsTheJudgingOrderToTheConfirmButton)
{
    Fixture f;
    const QList<QWidget *> order = f.panel.judgingOrder();
    ASSERT_EQ(order.size(), 5);
    order.first()->setFocus();
    // Runs one step past the last field: with five fields, i = 5 expects the confirm button. Each
    // Tab goes to whatever has the focus, so one wrong stop throws off the steps after it.
    for (qsizetype i = 1; i <= order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *expected = i < order.size() ? order[i] : f.panel.confirmButton();
        EXPECT_EQ(QApplication::focusWidget(), expected) << i;
    }
}

TEST(PanelToolkit, ANewExerciseStartsCleanWithTheFocusInTheFirstField)
{
    Fixture f;
    EXPECT_EQ(f.panel.generated, 1);
    f.expectClean();

    // Drawn again (a skill selected again): everything emptied, the generator run once.
    f.fillEverything();
    markWrong(f.panel.box(0));
    // Takes the focus away from the fields, so that finding it in box 3 afterwards proves that the
    // new exercise put it there.
    f.panel.confirmButton()->setFocus();
    f.panel.newExercise();
    EXPECT_EQ(f.panel.generated, 2);
    f.expectClean();
    EXPECT_EQ(f.panel.box(0)->accessibleDescription(), panel_texts::kBoxHelp.toString());

    // After a correct verdict the screen draws the next exercise, clean.
    f.fillEverything();
    f.panel.next = Judgement::correct();
    confirm(f.panel);
    EXPECT_EQ(f.ctx.verdicts, QList<bool>{true});
    EXPECT_EQ(f.panel.generated, 3);
    f.expectClean();
}

TEST(PanelToolkit, AWrongVerdictMarksItsBoxUntilEditedAndKeepsTheEntries)
{
    Fixture f;
    f.fillEverything();
    const QStringList before = f.panel.entries();

    f.panel.next = Judgement::wrong(1);
    confirm(f.panel);
    EXPECT_EQ(f.ctx.verdicts, QList<bool>{false});
    EXPECT_EQ(QApplication::focusWidget(), f.panel.box(1));
    EXPECT_TRUE(isMarkedWrong(f.panel.box(1)));
    EXPECT_EQ(f.panel.box(1)->accessibleDescription(), panel_texts::kWrongBox.toString());
    EXPECT_FALSE(isMarkedWrong(f.panel.box(0)));
    EXPECT_EQ(f.panel.entries(), before) << "the entries stay for the child to correct";
    EXPECT_EQ(f.panel.choices(u"c"), (QList<int>{1, 0}));
    EXPECT_EQ(f.panel.checkedOption(u"o"), 1);
    EXPECT_EQ(f.panel.generated, 1);

    // The frame is drawn: red along the edge of the box, which keeps its size.
    QApplication::processEvents();
    // Samples the middle of the top edge, two pixels down, where the frame should be. Strong red
    // with little green rules out a white or grey border, which has as much green as red.
    const QImage shot = f.panel.box(1)->grab().toImage();
    const QColor edge = shot.pixelColor(shot.width() / 2, 2);
    EXPECT_GT(edge.red(), 180);
    EXPECT_LT(edge.green(), 60);

    // Confirmed again without a change: still that box. A refusal is no verdict and
    // leaves no mark; a verdict on another box moves the mark.
    confirm(f.panel);
    EXPECT_TRUE(isMarkedWrong(f.panel.box(1)));
    // The refusal names field 0, while the mark is still on box 1. Box 1 loses its mark, box 0
    // gets none, and the verdict count stays at the two wrong ones.
    f.panel.next = Judgement::refused(QStringLiteral("لا"), 0);
    confirm(f.panel);
    EXPECT_FALSE(isMarkedWrong(f.panel.box(0)));
    EXPECT_FALSE(isMarkedWrong(f.panel.box(1)));
    EXPECT_EQ(f.ctx.recorded.shown, QStringList{QStringLiteral("لا")});
    EXPECT_EQ(f.ctx.verdicts.size(), 2);
    f.panel.next = Judgement::wrong(3);
    confirm(f.panel);
    EXPECT_TRUE(isMarkedWrong(f.panel.box(3)));

    // Typing in the box takes the mark and the description away.
    QTest::keyClick(f.panel.box(3), Qt::Key_5);
    EXPECT_FALSE(isMarkedWrong(f.panel.box(3)));
    EXPECT_EQ(f.panel.box(3)->accessibleDescription(), panel_texts::kBoxHelp.toString());
    // fillEverything left 13 here, so the typed 5 extends the entry instead of replacing it.
    EXPECT_EQ(f.panel.box(3)->text(), QStringLiteral("135"));

}

TEST(PanelToolkit, AWrongVerdictThatLeavesTheFocusStillFramesTheFirstWrongFieldOfTheJudgingOrder)
{
    // Judged Tk[3] (expects 4), Tk[1] (2), Tk[0] (1), c[0], c[1].
    Fixture f;
    // Positions, not texts: c[0] expects its second entry and c[1] its first.
    f.panel.expectChoices(u"c", {1, 0});
    // Names no field, so the panel has to find the one to frame by comparing entries with expected
    // answers.
    f.panel.next = Judgement::wrong();
    // The focus is put on the button before confirming, otherwise there would be no telling
    // whether the verdict had moved it.
    const auto judge = [&f] {
        f.panel.confirmButton()->setFocus();
        confirm(f.panel);
        EXPECT_EQ(QApplication::focusWidget(), f.panel.confirmButton()) << "the focus stays";
    };
    // Joins the names of all framed controls, so one comparison shows both that the right one is
    // framed and that no other is.
    const auto marked = [&f] {
        QStringList names;
        for (QWidget *control : f.panel.answerControls())
            if (isMarkedWrong(control))
                names << control->objectName();
        return names.join(QLatin1Char(' ')).toStdString();
    };

    // Box 3 matches its 4; box 1 has 5 for 2 and box 0 has 7 for 1. Both are wrong, but box 1 is
    // judged first, where index order would pick box 0.
    f.panel.box(3)->setText(QStringLiteral("4"));
    f.panel.box(1)->setText(QStringLiteral("5"));
    f.panel.box(0)->setText(QStringLiteral("7"));
    judge();
    EXPECT_EQ(marked(), "Tk[1]") << "the first wrong one in judging order, not in index order";
    EXPECT_EQ(f.panel.box(1)->accessibleDescription(), panel_texts::kWrongBox.toString());

    // Boxes right: the first list whose position is not the expected one, an empty one too.
    f.panel.box(1)->setText(QStringLiteral("2"));
    f.panel.box(0)->setText(QStringLiteral("1"));
    // c[0] now matches its 1, while c[1] is still at -1 against an expected 0, so being left empty
    // counts as a difference.
    f.panel.choiceList(u"c", 0)->setCurrentIndex(1);
    judge();
    EXPECT_EQ(marked(), "c[1]");
    EXPECT_EQ(f.panel.choiceList(u"c", 1)->accessibleDescription(), panel_texts::kWrongBox.toString());

    // Where nothing differs from what the fields expect, nothing is framed.
    f.panel.choiceList(u"c", 1)->setCurrentIndex(0);
    // The judgement is still wrong although every field matches, so a third false verdict is
    // recorded with no frame to go with it.
    judge();
    EXPECT_EQ(marked(), "");
    EXPECT_EQ(f.ctx.verdicts, (QList<bool>{false, false, false}));
}

TEST(PanelToolkit, WhereTheAnswerIsAnOrderAWrongFractionIsFramedWhole)
{
    Fixture f;
    f.panel.setMarksWholeEntries(true);
    // Only the numerator is named; the denominator's mark has to come from the whole-entry
    // setting.
    f.panel.next = Judgement::wrong(0);
    confirm(f.panel);
    auto *fraction = qobject_cast<AnswerFraction *>(f.panel.box(0)->parentWidget());
    ASSERT_NE(fraction, nullptr);
    EXPECT_TRUE(isMarkedWrong(fraction));
    EXPECT_TRUE(isMarkedWrong(f.panel.box(0)));
    EXPECT_TRUE(isMarkedWrong(f.panel.box(1))) << "the denominator as well";
    EXPECT_EQ(f.panel.box(1)->accessibleDescription(), panel_texts::kWrongBox.toString());
    EXPECT_EQ(QApplication::focusWidget(), f.panel.box(0));

    // Editing the denominator takes the frame of the whole fraction away.
    QTest::keyClick(f.panel.box(1), Qt::Key_3);
    EXPECT_FALSE(isMarkedWrong(fraction));
    EXPECT_EQ(f.panel.box(1)->accessibleDescription(), panel_texts::kBoxHelp.toString());
    EXPECT_EQ(f.panel.box(0)->accessibleDescription(), panel_texts::kBoxHelp.toString());
}

TEST(PanelToolkit, ReturnMovesAlongTheJudgingOrderAndConfirmsOnlyInItsLastFieldOrOnTheButton)
{
    Fixture f;
    const QList<QWidget *> order = f.panel.judgingOrder();
    // Stops before the last field, which confirms instead of moving on. Odd steps use the keypad's
    // Enter with its keypad modifier, which must count as a plain Return, unlike the Shift tried
    // further down.
    for (qsizetype i = 0; i + 1 < order.size(); ++i) {
        order[i]->setFocus();
        QTest::keyClick(order[i], i % 2 ? Qt::Key_Enter : Qt::Key_Return, i % 2 ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(QApplication::focusWidget(), order[i + 1]) << i;
    }
    EXPECT_TRUE(f.ctx.verdicts.isEmpty()) << "no field but the last confirms";

    QTest::keyClick(order.last(), Qt::Key_Return);
    EXPECT_EQ(f.ctx.verdicts.size(), 1);
    f.panel.confirmButton()->setFocus();
    QTest::keyClick(f.panel.confirmButton(), Qt::Key_Return);
    EXPECT_EQ(f.ctx.verdicts.size(), 2);

    // A field the exercise hides is passed over; a modified Return does nothing.
    f.panel.box(1)->hide();
    // Box 1 comes between box 3 and box 0 in the judging order, so with it hidden one Return must
    // go from 3 straight to 0.
    f.panel.box(3)->setFocus();
    QTest::keyClick(f.panel.box(3), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.panel.box(0));
    QTest::keyClick(f.panel.box(0), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.panel.box(0));
    EXPECT_EQ(f.ctx.verdicts.size(), 2);
    // In a QDialog, an autoDefault button can be pressed by a Return typed in another field, which
    // would confirm before the last field is reached.
    EXPECT_FALSE(f.panel.confirmButton()->autoDefault());
}
