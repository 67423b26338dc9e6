#include "skills/second_half/second_half_panels.h"

#if __has_include("skills/second_half/multiply_fractions_panel.h")
#include "skills/second_half/multiply_fractions_panel.h"
#define HAVE_MultiplyFractionsPanel
#endif
#if __has_include("skills/second_half/divide_fractions_panel.h")
#include "skills/second_half/divide_fractions_panel.h"
#define HAVE_DivideFractionsPanel
#endif
#if __has_include("skills/second_half/fraction_division_problem_panel.h")
#include "skills/second_half/fraction_division_problem_panel.h"
#define HAVE_FractionDivisionProblemPanel
#endif
#if __has_include("skills/second_half/mixed_numbers_panel.h")
#include "skills/second_half/mixed_numbers_panel.h"
#define HAVE_MixedNumbersPanel
#endif
#if __has_include("skills/second_half/mixed_number_problems_panel.h")
#include "skills/second_half/mixed_number_problems_panel.h"
#define HAVE_MixedNumberProblemsPanel
#endif
#if __has_include("skills/second_half/angle_measure_panel.h")
#include "skills/second_half/angle_measure_panel.h"
#define HAVE_AngleMeasurePanel
#endif
#if __has_include("skills/second_half/triangle_construction_panel.h")
#include "skills/second_half/triangle_construction_panel.h"
#define HAVE_TriangleConstructionPanel
#endif
#if __has_include("skills/second_half/write_decimals_panel.h")
#include "skills/second_half/write_decimals_panel.h"
#define HAVE_WriteDecimalsPanel
#endif
#if __has_include("skills/second_half/place_value_panel.h")
#include "skills/second_half/place_value_panel.h"
#define HAVE_PlaceValuePanel
#endif
#if __has_include("skills/second_half/order_numbers_panel.h")
#include "skills/second_half/order_numbers_panel.h"
#define HAVE_OrderNumbersPanel
#endif
#if __has_include("skills/second_half/rounding_panel.h")
#include "skills/second_half/rounding_panel.h"
#define HAVE_RoundingPanel
#endif
#if __has_include("skills/second_half/add_subtract_numbers_panel.h")
#include "skills/second_half/add_subtract_numbers_panel.h"
#define HAVE_AddSubtractNumbersPanel
#endif

namespace tamreen {

QList<SkillPanel *> createSecondHalfPanels(PracticeContext &context, QWidget *parent)
{
    return {
#ifdef HAVE_MultiplyFractionsPanel
        new MultiplyFractionsPanel(context, parent),
#endif
#ifdef HAVE_DivideFractionsPanel
        new DivideFractionsPanel(context, parent),
#endif
#ifdef HAVE_FractionDivisionProblemPanel
        new FractionDivisionProblemPanel(context, parent),
#endif
#ifdef HAVE_MixedNumbersPanel
        new MixedNumbersPanel(context, parent),
#endif
#ifdef HAVE_MixedNumberProblemsPanel
        new MixedNumberProblemsPanel(context, parent),
#endif
#ifdef HAVE_AngleMeasurePanel
        new AngleMeasurePanel(context, parent),
#endif
#ifdef HAVE_TriangleConstructionPanel
        new TriangleConstructionPanel(context, parent),
#endif
#ifdef HAVE_WriteDecimalsPanel
        new WriteDecimalsPanel(context, parent),
#endif
#ifdef HAVE_PlaceValuePanel
        new PlaceValuePanel(context, parent),
#endif
#ifdef HAVE_OrderNumbersPanel
        new OrderNumbersPanel(context, parent),
#endif
#ifdef HAVE_RoundingPanel
        new RoundingPanel(context, parent),
#endif
#ifdef HAVE_AddSubtractNumbersPanel
        new AddSubtractNumbersPanel(context, parent),
#endif
    };
}

} // namespace tamreen
