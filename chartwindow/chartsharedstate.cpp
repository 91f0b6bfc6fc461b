/*
 * Hands out the program's one `chartSharedState`, created on the first call.
 */
#include "chartwindow/chartsharedstate.h"

chartSharedState& sharedChartState()
{
    static chartSharedState state;
    return state;
}
