// Every exercise panel of both halves, in the real practice window: a new exercise
// (after a correct verdict, or the skill selected again) starts with empty answers and
// the focus in the first field of the judging order; after a wrong answer the entries
// stay for the child to correct.

#include "app/form1.h"
#include "files/data_files.h"
#include "platform/http_get.h"
#include "practice/texts.h"
#include "practice/view/practice_window.h"
#include "server/skills_client.h"
#include "skills/first_half/first_half_panels.h"
#include "skills/second_half/second_half_panels.h"
#include "support/fake_practice.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace tamreen;
using namespace tamreen::testing;

namespace {

class NoServer : public HttpGet {
public:
    HttpResponse get(const QString &) override { return {}; }
};

struct Row {
    const char *half;
    int position;
};

void PrintTo(const Row &row, std::ostream *out) { *out << row.half << " half, list position " << row.position; }


// What the child can change on a panel, found as widgets (not through the toolkit),
// so a control the toolkit does not know of is still seen.
struct Controls {
    QList<QLineEdit *> boxes;
    QList<QComboBox *> lists;
    QList<QAbstractButton *> options;

    explicit Controls(const QWidget &panel)
    {
        for (QLineEdit *box : panel.findChildren<QLineEdit *>())
            if (!box->isReadOnly())
                boxes << box;
        lists = panel.findChildren<QComboBox *>();
        for (QAbstractButton *button : panel.findChildren<QAbstractButton *>())
            if (button->isCheckable())
                options << button;
    }

    // A wrong answer everywhere: a number no exercise asks for, every list at its first
    // entry (no exercise expects the first entry in every list), the first option.
    void fillWrong()
    {
        for (QLineEdit *box : boxes)
            box->setText(QStringLiteral("999"));
        for (QComboBox *list : lists)
            list->setCurrentIndex(0);
        if (!options.isEmpty())
            options.first()->setChecked(true);
    }

    std::string state() const
    {
        QStringList out;
        for (QLineEdit *box : boxes)
            out << box->objectName() + QLatin1Char('=') + box->text();
        for (QComboBox *list : lists)
            out << list->objectName() + QLatin1Char('=') + QString::number(list->currentIndex());
        for (QAbstractButton *option : options)
            out << option->objectName() + QLatin1Char('=') + QString::number(option->isChecked());
        return out.join(QLatin1Char(' ')).toStdString();
    }

    std::string clean() const
    {
        QStringList out;
        for (QLineEdit *box : boxes)
            out << box->objectName() + QLatin1Char('=');
        for (QComboBox *list : lists)
            out << list->objectName() + QStringLiteral("=-1");
        for (QAbstractButton *option : options)
            out << option->objectName() + QStringLiteral("=0");
        return out.join(QLatin1Char(' ')).toStdString();
    }
};

class EveryPanel : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override
    {
        const bool first = QByteArray(GetParam().half) == "first";
        window = std::make_unique<PracticeWindow>(first ? form3Layout() : form5Layout(), client, messages, random, names,
                                                  first ? PracticeWindow::PanelFactory(createFirstHalfPanels)
                                                        : PracticeWindow::PanelFactory(createSecondHalfPanels));
        for (int i = 0; i < window->panels().size(); ++i)
            window->Co()->addItem(QStringLiteral("skill %1").arg(i));
        ASSERT_LT(GetParam().position, window->panels().size());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->Co()->setCurrentIndex(GetParam().position);
        emit window->Co()->activated(GetParam().position);
        panel = window->panels()[GetParam().position];
        ASSERT_TRUE(panel->isVisible());
    }

    void expectCleanWithFocusInFirstField(const Controls &controls, const char *when)
    {
        EXPECT_EQ(controls.state(), controls.clean()) << when;
        ASSERT_FALSE(panel->judgingOrder().isEmpty()) << "the panel sets no judging order";
        EXPECT_EQ(QApplication::focusWidget(), panel->judgingOrder().first()) << when;
    }

    NoServer http;
    SkillsClient client{http, QStringLiteral("http://h/")};
    SeededRandomSource random{5};
    RecordingMessages messages;
    DataFile names;
    std::unique_ptr<PracticeWindow> window;
    SkillPanel *panel = nullptr;
};

TEST_P(EveryPanel, ANewExerciseStartsCleanAndAWrongAnswerKeepsTheEntries)
{
    Controls controls(*panel);
    ASSERT_FALSE(controls.boxes.isEmpty() && controls.lists.isEmpty() && controls.options.isEmpty());
    expectCleanWithFocusInFirstField(controls, "when first selected");

    // Wrong: the message, and every entry as it was.
    controls.fillWrong();
    const std::string typed = controls.state();
    messages.shown.clear();
    QTest::mouseClick(panel->confirmButton(), Qt::LeftButton);
    EXPECT_FALSE(messages.shown.contains(QString::fromUtf8(texts::kCorrect)));
    EXPECT_EQ(controls.state(), typed) << "after a wrong answer or a refusal";

    // Correct: the window draws the next exercise, clean.
    window->ApplyVerdict(true);
    expectCleanWithFocusInFirstField(controls, "after a correct verdict");

    // The skill selected again in the list.
    controls.fillWrong();
    window->Co()->setFocus();
    emit window->Co()->activated(GetParam().position);
    expectCleanWithFocusInFirstField(controls, "when selected again");
}

const Row kRows[] = {
    {"first", 0}, {"first", 1}, {"first", 2}, {"first", 3}, {"first", 4}, {"first", 5}, {"first", 6},
    {"first", 7}, {"first", 8}, {"second", 0}, {"second", 1}, {"second", 2}, {"second", 3}, {"second", 4},
    {"second", 5}, {"second", 6}, {"second", 7}, {"second", 8}, {"second", 9}, {"second", 10}, {"second", 11},
};

INSTANTIATE_TEST_SUITE_P(BothHalves, EveryPanel, ::testing::ValuesIn(kRows), [](const auto &info) {
    return std::string(info.param.half) + "_half_" + std::to_string(info.param.position);
});

} // namespace

namespace {

// Browsing the skill list with the arrow keys shows each skill's exercise, clean, and
// leaves the focus in the list so the next key moves on; Tab then enters the exercise.
TEST(SkillListBrowsing, ArrowKeysShowEachSkillAndKeepTheFocusInTheList)
{
    NoServer http;
    SkillsClient client{http, QStringLiteral("http://h/")};
    RecordingMessages messages;
    SeededRandomSource random{5};
    DataFile names;
    PracticeWindow window(form3Layout(), client, messages, random, names, createFirstHalfPanels);
    for (int i = 0; i < window.panels().size(); ++i)
        window.Co()->addItem(QStringLiteral("skill %1").arg(i));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.Co()->setCurrentIndex(0);
    emit window.Co()->activated(0);
    window.panels()[1]->findChild<QLineEdit *>(QStringLiteral("Tk1[0]"))->setText(QStringLiteral("3"));

    window.Co()->setFocus();
    for (int position : {1, 2}) {
        QTest::keyClick(window.Co(), Qt::Key_Down);
        EXPECT_EQ(window.Co()->currentIndex(), position);
        EXPECT_TRUE(window.panels()[position]->isVisible()) << position;
        EXPECT_EQ(QApplication::focusWidget(), window.Co()) << position;
    }
    QTest::keyClick(window.Co(), Qt::Key_Up);
    EXPECT_TRUE(window.panels()[1]->findChild<QLineEdit *>(QStringLiteral("Tk1[0]"))->text().isEmpty());
    QTest::keyClick(window.Co(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.panels()[1]->judgingOrder().first());
}

} // namespace
