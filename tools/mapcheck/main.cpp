// vellmarch_mapcheck DATA_DIR [--report-only]: checks every map of a data set
// and prints one line per finding (file, cell, rule, what is wrong). Exits 1
// when there are findings, unless --report-only is given (then 0).
#include <cstdio>
#include <cstring>
#include <string>

#include "map_checker.h"

int main(int argc, char** argv) {
    const char* dir = nullptr;
    bool reportOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--report-only") == 0) {
            reportOnly = true;
        } else {
            dir = argv[i];
        }
    }
    if (dir == nullptr) {
        std::fprintf(stderr, "usage: vellmarch_mapcheck DATA_DIR [--report-only]\n");
        return 2;
    }
    std::vector<std::string> checked;
    const std::vector<mapcheck::Finding> findings = mapcheck::CheckDataSet(dir, &checked);
    for (const mapcheck::Finding& f : findings) std::printf("%s\n", mapcheck::FormatFinding(f).c_str());
    std::printf("mapcheck: %zu maps checked, %zu findings\n", checked.size(), findings.size());
    if (findings.empty()) return 0;
    if (reportOnly) {
        std::printf("mapcheck: report only (the findings do not fail this run)\n");
        return 0;
    }
    return 1;
}
