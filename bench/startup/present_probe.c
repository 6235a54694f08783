/* A preload library for timing start-up: it wraps SDL_RenderPresent, notes
 * the monotonic time of every present, and at present VM_PROBE_EXIT_AT (1 when
 * unset) writes what it saw to stderr and ends the process at once:
 *   probe: presents N, first_ms F, last_ms L, skip_ms S, gap_ms G, peak_kb K
 * first_ms and last_ms are the times of the first and of the final present
 * since the launch (VM_PROBE_LAUNCH_NS); skip_ms is the time between presents
 * VM_PROBE_SKIP_FROM and VM_PROBE_SKIP_TO (0 when unset), so a caller can take
 * a stretch out, such as the game's v-sync test; gap_ms is the time from the
 * present before the final one to the final one. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

static double NowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/* When the process was launched: VM_PROBE_LAUNCH_NS, nanoseconds of the
 * real-time clock taken by the launcher just before it started the program. */
static double LaunchMs(void) {
    const char* v = getenv("VM_PROBE_LAUNCH_NS");
    return v != NULL ? strtoull(v, NULL, 10) / 1e6 : 0;
}

static int EnvInt(const char* name, int fallback) {
    const char* v = getenv(name);
    return v != NULL ? atoi(v) : fallback;
}

void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*) = NULL;
    static int presents = 0;
    static double first = 0, skipFrom = 0, skipTo = 0, previous = 0;
    if (real == NULL) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    const double now = NowMs();
    const double gap = presents > 0 ? now - previous : 0;
    previous = now;
    ++presents;
    if (presents == 1) first = now;
    if (presents == EnvInt("VM_PROBE_SKIP_FROM", 0)) skipFrom = now;
    if (presents == EnvInt("VM_PROBE_SKIP_TO", 0)) skipTo = now;
    if (presents >= EnvInt("VM_PROBE_EXIT_AT", 1)) {
        const double start = LaunchMs();
        struct rusage usage;
        getrusage(RUSAGE_SELF, &usage);
        fprintf(stderr, "probe: presents %d, first_ms %.1f, last_ms %.1f, skip_ms %.1f, gap_ms %.1f, peak_kb %ld\n",
                presents, first - start, now - start, skipTo > skipFrom ? skipTo - skipFrom : 0.0, gap,
                usage.ru_maxrss);
        _exit(0);
    }
}
