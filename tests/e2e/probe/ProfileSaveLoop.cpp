// Saves a profile file over and over, the way the game saves at each lap end:
//   profile_save_loop <file> <count>
// reads the version in <file> (0 when there is none), then saves versions after it one by one,
// writing "saved <n>" to standard error once each save has returned.
#include "tests/e2e/probe/SaveVersions.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <file> <count>\n", argv[0]);
        return 2;
    }
    Vantro::ProfileStore store(argv[1]);
    const int start = store.Load() ? Vantro::Probe::VersionOf(store) : 0;
    if (start < 0) {
        std::fprintf(stderr, "%s holds no version of this loop\n", argv[1]);
        return 3;
    }
    const int count = std::atoi(argv[2]);
    for (int n = start + 1; n <= start + count; ++n) {
        Vantro::Probe::FillVersion(store, n);
        if (!store.Save()) {
            std::fprintf(stderr, "save %d failed: %s\n", n, store.LastSaveError().message().c_str());
            return 1;
        }
        std::fprintf(stderr, "saved %d\n", n);
    }
    return 0;
}
