/*
 * Constructs one panel for each exercise of the second half and returns them as base-class
 * pointers, so the caller can handle them all alike. Each call makes a new set, and every panel in
 * it receives the same context and parent.
 */
#include "skills/second_half/second_half_panels.h"

#include "skills/second_half/multiply_fractions_panel.h"
#include "skills/second_half/divide_fractions_panel.h"
#include "skills/second_half/fraction_division_problem_panel.h"
#include "skills/second_half/mixed_numbers_panel.h"
#include "skills/second_half/mixed_number_problems_panel.h"
#include "skills/second_half/angle_measure_panel.h"
#include "skills/second_half/triangle_construction_panel.h"
#include "skills/second_half/write_decimals_panel.h"
#include "skills/second_half/place_value_panel.h"
#include "skills/second_half/order_numbers_panel.h"
#include "skills/second_half/rounding_panel.h"
#include "skills/second_half/add_subtract_numbers_panel.h"

namespace tamreen {

QList<SkillPanel *> createSecondHalfPanels(PracticeContext &context, QWidget *parent)
{
    // A braced list is evaluated from left to right, so the panels are constructed in the order in
    // which they are returned. The list holds plain pointers and deletes nothing when it goes
    // away.
    return {
        new MultiplyFractionsPanel(context, parent),
        new DivideFractionsPanel(context, parent),
        new FractionDivisionProblemPanel(context, parent),
        new MixedNumbersPanel(context, parent),
        new MixedNumberProblemsPanel(context, parent),
        new AngleMeasurePanel(context, parent),
        new TriangleConstructionPanel(context, parent),
        new WriteDecimalsPanel(context, parent),
        new PlaceValuePanel(context, parent),
        new OrderNumbersPanel(context, parent),
        new RoundingPanel(context, parent),
        new AddSubtractNumbersPanel(context, parent),
    };
}

} // namespace tamreen
