// Naming damaged data: one line on standard error per file and run, so a
// player or a maker of data sets learns which file is wrong and why, while a
// file loaded at every area entry does not flood the log. The back end is
// told of each line as well (the headless one keeps them for tests).
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform.h"
#include "platform_internal.h"

namespace {

constexpr int MAX_NAMED_FILES = 512;  // past this many damaged files, the rest go unnamed
constexpr int NAMED_PATH_SIZE = 256;
constexpr int REASON_SIZE = 256;

char g_namedPaths[MAX_NAMED_FILES][NAMED_PATH_SIZE];
int g_namedCount = 0;

bool WasNamed(const char* path) {
    for (int i = 0; i < g_namedCount; ++i)
        if (std::strncmp(g_namedPaths[i], path, NAMED_PATH_SIZE - 1) == 0) return true;
    return false;
}

}  // namespace

void ReportDataFault(const char* path, const char* format, ...) {
    if (path == nullptr || format == nullptr || WasNamed(path)) return;
    if (g_namedCount >= MAX_NAMED_FILES) return;
    std::snprintf(g_namedPaths[g_namedCount++], NAMED_PATH_SIZE, "%s", path);
    char reason[REASON_SIZE];
    va_list args;
    va_start(args, format);
    std::vsnprintf(reason, sizeof reason, format, args);
    va_end(args);
    // One write per line, so lines from two programs sharing a terminal stay whole.
    char line[NAMED_PATH_SIZE + REASON_SIZE + 32];
    std::snprintf(line, sizeof line, "vellmarch: %s: %s\n", path, reason);
    std::fputs(line, stderr);
    std::fflush(stderr);
    NoteDataFault(path, reason);
}

void ForgetNamedDataFaults() { g_namedCount = 0; }
