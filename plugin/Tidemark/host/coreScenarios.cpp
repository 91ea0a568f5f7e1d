/*
 * Defines one scenario, hostRuns, whose only check is the constant true.
 */
#include "scenario.h"

TIDEMARK_SCENARIO(hostRuns) { HOST_CHECK(true); }
