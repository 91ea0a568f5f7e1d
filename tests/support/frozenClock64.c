// SPDX-License-Identifier: MIT
// Preloaded in place of libfaketime into the programs of a 32-bit build
// with 64-bit time (i386): Debian's libfaketime fakes only the C library's
// 32-bit clock calls, and such a program makes the 64-bit ones. They answer
// here with the time that FAKETIME names, in local time, in the forms the
// tests use: "YYYY-MM-DD HH:MM:SS", standing still, "@YYYY-MM-DD HH:MM:SS
// iN", moving on N seconds at every reading, and "@YYYY-MM-DD HH:MM:SS xN",
// running N times as fast as the real clock, as libfaketime's do; any other
// FAKETIME, and every clock but the wall clock, gets the C library's
// answer.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/time.h>
#include <time.h>

_Static_assert(sizeof(time_t) == 8, "built with 64-bit time");

static int (*funcRealClock(void))(clockid_t, struct timespec *) {
  static int (*next)(clockid_t, struct timespec *);
  if (next == NULL) next = (int (*)(clockid_t, struct timespec *))dlsym(RTLD_NEXT, "__clock_gettime64");
  return next;
}

static int funcFrozenTime(time_t *frozen) {
  static long long readings = 0;
  static time_t realStart = 0;
  const char *text = getenv("FAKETIME");
  if (text == NULL) return 0;
  const int moving = text[0] == '@';
  struct tm fields = {0};
  char mode = 0;
  double factor = 0;
  char rest;
  const int taken = sscanf(text + moving, "%d-%d-%d %d:%d:%d %c%lf%c", &fields.tm_year, &fields.tm_mon,
                           &fields.tm_mday, &fields.tm_hour, &fields.tm_min, &fields.tm_sec, &mode, &factor, &rest);
  if (taken != (moving ? 8 : 6) || (moving && mode != 'i' && mode != 'x')) return 0;
  fields.tm_year -= 1900;
  fields.tm_mon -= 1;
  fields.tm_isdst = -1;
  const time_t start = mktime(&fields);
  if (start == (time_t)-1) return 0;
  if (mode == 'x') {
    struct timespec real;
    if (funcRealClock()(CLOCK_REALTIME, &real) != 0) return 0;
    if (readings++ == 0) realStart = real.tv_sec;
    *frozen = start + (time_t)((double)(real.tv_sec - realStart) * factor);
    return 1;
  }
  *frozen = start + (time_t)(factor * (double)readings++);
  return 1;
}

int __clock_gettime64(clockid_t clock, struct timespec *now) {
  time_t frozen;
  if ((clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_COARSE) && funcFrozenTime(&frozen)) {
    now->tv_sec = frozen;
    now->tv_nsec = 0;
    return 0;
  }
  return funcRealClock()(clock, now);
}

time_t __time64(time_t *now) {
  struct timespec wall;
  __clock_gettime64(CLOCK_REALTIME, &wall);
  if (now != NULL) *now = wall.tv_sec;
  return wall.tv_sec;
}

int __gettimeofday64(struct timeval *now, void *zone) {
  struct timespec wall;
  (void)zone;
  __clock_gettime64(CLOCK_REALTIME, &wall);
  if (now != NULL) {
    now->tv_sec = wall.tv_sec;
    now->tv_usec = wall.tv_nsec / 1000;
  }
  return 0;
}
