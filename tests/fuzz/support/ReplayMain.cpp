// Replays a fuzz target without libFuzzer, so every build's test run exercises it: each file of
// the corpus folders given on the command line, then a fixed, seeded set of mutations of them
// (bit flips, truncations, byte runs, splices) and of random buffers. A crash fails the test.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

void Run(const Bytes& input)
{
    LLVMFuzzerTestOneInput(input.data(), input.size());
}

Bytes ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes Mutate(Bytes input, std::mt19937& rng, const std::vector<Bytes>& corpus)
{
    auto pick = [&](std::size_t n) { return n ? std::uniform_int_distribution<std::size_t>(0, n - 1)(rng) : 0; };
    const int edits = 1 + static_cast<int>(pick(8));
    for (int i = 0; i < edits; ++i) {
        switch (pick(6)) {
        case 0:  // flip a bit
            if (!input.empty()) input[pick(input.size())] ^= static_cast<std::uint8_t>(1u << pick(8));
            break;
        case 1:  // truncate
            input.resize(pick(input.size() + 1));
            break;
        case 2:  // set an interesting byte
            if (!input.empty()) {
                static const std::uint8_t values[] = {0, 1, 0x7f, 0x80, 0xff, 0xfe, '"', ';', '(', ')', '<', '>'};
                input[pick(input.size())] = values[pick(std::size(values))];
            }
            break;
        case 3: {  // insert a run of one byte
            const std::size_t at = pick(input.size() + 1);
            input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), pick(64) + 1, static_cast<std::uint8_t>(pick(256)));
            break;
        }
        case 4:  // splice in another corpus entry
            if (!corpus.empty()) {
                const Bytes& other = corpus[pick(corpus.size())];
                const std::size_t at = pick(input.size() + 1);
                input.resize(at);
                input.insert(input.end(), other.begin() + static_cast<std::ptrdiff_t>(pick(other.size() + 1)), other.end());
            }
            break;
        default:  // overwrite a 32-bit word with a large value
            if (input.size() >= 4) {
                const std::size_t at = pick(input.size() - 3);
                const std::uint32_t v = pick(2) ? 0xffffffffu : 0x7fffffffu;
                std::copy_n(reinterpret_cast<const std::uint8_t*>(&v), 4, input.begin() + static_cast<std::ptrdiff_t>(at));
            }
            break;
        }
    }
    return input;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<Bytes> corpus;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(path))
                if (entry.is_regular_file()) files.push_back(entry.path());
            std::sort(files.begin(), files.end());
            for (const auto& file : files) corpus.push_back(ReadAll(file));
        } else if (std::filesystem::is_regular_file(path)) {
            corpus.push_back(ReadAll(path));
        }
    }
    for (const Bytes& input : corpus) Run(input);

    const char* env = std::getenv("VANTRO_FUZZ_RUNS");
    const int runs = env ? std::atoi(env) : 2000;
    std::mt19937 rng(12345);
    for (int i = 0; i < runs; ++i) {
        Bytes base;
        if (!corpus.empty() && i % 8 != 0) {
            base = corpus[static_cast<std::size_t>(i) % corpus.size()];
        } else {
            base.resize(std::uniform_int_distribution<std::size_t>(0, 512)(rng));
            for (auto& b : base) b = static_cast<std::uint8_t>(rng());
        }
        Run(Mutate(std::move(base), rng, corpus));
    }
    std::printf("replayed %zu corpus files and %d mutations\n", corpus.size(), runs);
    return 0;
}
