/* SPDX-License-Identifier: MIT */
/* One date for a run: the clock is read once, when the run starts, and
   every line of the run is judged, and every record stamped, by that time,
   however long the run takes (a run that passes midnight judges its last
   line as its first). Header-only. */
#ifndef QUILL_RUN_CLOCK_H
#define QUILL_RUN_CLOCK_H

#include <time.h>

/* The run's time; (time_t)-1 until the run reads the clock. */
inline time_t g_runTime = (time_t)-1;

/* Reads the clock for the run that starts now. */
static inline void funcStartRunClock(void) { g_runTime = time(NULL); }

/* The run's time, read at the first call where the run did not start the
   clock itself. */
static inline time_t funcRunTime(void) {
  if (g_runTime == (time_t)-1) funcStartRunClock();
  return g_runTime;
}

#endif
