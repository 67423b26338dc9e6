#pragma once

// Stand-ins for a practice screen, for the tests of the exercise panels.

#include "platform/messages.h"
#include "practice/drawing.h"
#include "practice/view/practice_context.h"
#include "practice/view/skill_panel.h"

#include <QStringList>
#include <functional>

namespace tamreen::testing {

class RecordingMessages : public Messages {
public:
    void show(const QString &text) override { shown << text; }
    QStringList shown;
};

// Records verdicts; after a correct one it draws a new exercise on the panel, as the
// real screen's skill selection does, and counts the exercises it drew.
class FakePracticeContext : public PracticeContext {
public:
    explicit FakePracticeContext(uint64_t seed = 1) : source(seed), draw(source) {}

    Drawing &drawing() override { return draw; }
    Messages &messages() override { return recorded; }
    void ApplyVerdict(bool correct) override
    {
        verdicts << correct;
        if (correct && panel) {
            panel->newExercise();
            ++generations;
        }
    }

    SeededRandomSource source;
    Drawing draw;
    RecordingMessages recorded;
    QList<bool> verdicts;
    SkillPanel *panel = nullptr;
    int generations = 0; // new exercises drawn after a correct verdict
};

} // namespace tamreen::testing
