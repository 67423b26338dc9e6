#pragma once

namespace tamreen {

// How much of an exercise's worked solution the child has seen, as it is sent with the
// next attempt.
enum class SeenSolution { None = 0, Steps = 1, StepsWithAnswer = 2 };

// When the worked solution of the exercise on show may be opened and how much of it is
// shown: the button is offered after a wrong verdict; the steps end with the answer only
// from the `showAnswerAfter`-th wrong verdict on the same exercise (0: never), and stop
// one step short before that. What the child has seen is kept for the whole exercise, so
// an answer typed after the full answer was shown is known as such however many tries
// follow. Closing the solution when an answer box is edited is the view's; the gate
// only keeps whether it is open.
class SolutionGate {
public:
    static constexpr int kDefaultShowAnswerAfter = 2;

    // A negative count is not a setting anyone meant: it takes the default.
    explicit SolutionGate(int showAnswerAfter = kDefaultShowAnswerAfter);

    int showAnswerAfter() const { return m_showAnswerAfter; }

    // A fresh exercise: no wrong verdict, nothing seen, closed.
    void newExercise();
    // A verdict on the exercise on show. A wrong one while the solution is open and the
    // answer becomes due means the open view now shows the answer as well.
    void verdict(bool correct);

    int wrongVerdicts() const { return m_wrong; }
    bool offersSolution() const { return m_wrong > 0; }
    bool showsAnswer() const;

    // Opening does nothing unless the solution is offered.
    void open();
    void close() { m_open = false; }
    bool isOpen() const { return m_open; }

    SeenSolution seen() const { return m_seen; }
    int seenLevel() const { return int(m_seen); }

private:
    void noteSeen();

    int m_showAnswerAfter;
    int m_wrong = 0;
    bool m_open = false;
    SeenSolution m_seen = SeenSolution::None;
};

} // namespace tamreen
