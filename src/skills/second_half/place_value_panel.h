#pragma once

#include "practice/view/skill_panel.h"
#include "skills/second_half/place_value.h"

#include <array>

class QLabel;
class QRadioButton;

namespace tamreen {

// Panel F8: the six-digit number in cells ss(5) ss(4) ss(3) و ss(2) ss(1) ss(0), one
// cell green, and six option buttons o(0) to o(5) naming the places.
class PlaceValuePanel : public SkillPanel {
    Q_OBJECT
public:
    explicit PlaceValuePanel(PracticeContext &context, QWidget *parent = nullptr);

    void Generate() override;
    const PlaceValueExercise &exercise() const { return m_exercise; }
    QString describeExercise() const override { return describePlaceValue(m_exercise); }
    Solution workedSolution() const override { return solvePlaceValue(m_exercise); }

protected:
    void Check() override;

private:
    std::array<QLabel *, kPlaceCount + 1> m_cells{}; // ss(0) to ss(6)
    std::array<QRadioButton *, kPlaceCount> m_options{};
    PlaceValueExercise m_exercise;
};

} // namespace tamreen
