#pragma once

// What a benchmark program tells scripts/bench: the names of its measures when asked with
// `--measures`, and one JSON line per measure, against the baseline measured in the same run.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

namespace zedera::bench {

// True when the program was run as `PROGRAM --measures`; the names are then printed, one a line.
inline bool listMeasures(int argc, char **argv, std::span<const char *const> measures)
{
    if (argc != 2 || std::strcmp(argv[1], "--measures") != 0)
        return false;
    for (const char *m : measures)
        std::printf("%s\n", m);
    return true;
}

// The measure's line. A name missing from `measures` could never be chosen by scripts/bench: the
// program stops instead of printing it.
inline void printMeasure(std::span<const char *const> measures, const char *name, double value, double baseline,
                         const char *unit)
{
    if (std::none_of(measures.begin(), measures.end(), [name](const char *m) { return std::strcmp(m, name) == 0; })) {
        std::fprintf(stderr, "measure %s is not listed among the program's measures\n", name);
        std::exit(1);
    }
    std::printf("{\"bench\": \"%s\", \"value\": %.3f, \"baseline\": %.3f, \"ratio\": %.3f, \"unit\": \"%s\"}\n", name,
                value, baseline, baseline > 0 ? value / baseline : 0.0, unit);
    std::fflush(stdout);
}

} // namespace zedera::bench
