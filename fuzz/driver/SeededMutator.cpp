// A small stand-in for libFuzzer, so fuzz targets also build with g++ inside the
// sanitizer build and run there for a bounded time. It runs every corpus file once,
// then mutates them with a fixed seed (bit flips, byte edits, cut and copied ranges,
// dictionary words, lines spliced from another input) until the time is up. It has no
// coverage feedback: it finds shallow faults quickly and keeps the targets building
// and running; the libFuzzer build (tools/fuzz --libfuzzer) searches deeper.
//
// Usage: TARGET [-seconds=N] [-seed=N] [-max_len=N] [-timeout=N] [-dict=FILE] CORPUS...
// (-max_total_time is taken for -seconds, as libFuzzer names it.)
// A crash or sanitizer report leaves the input in crash-<target>.bin (run it again by
// passing that file alone with -seconds=0); an input that runs past -timeout seconds is
// saved as timeout-<target>.bin and ends the run with a failure.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace {
using Bytes = std::vector<std::uint8_t>;

// The input being run, kept where the crash and timeout handlers can reach it without
// allocating.
const std::uint8_t* gCurrent = nullptr;
std::size_t gCurrentSize = 0;
char gCrashPath[512] = "crash.bin";
char gTimeoutPath[512] = "timeout.bin";

void writeInput(const char* path) {
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    std::size_t done = 0;
    while (gCurrent && done < gCurrentSize) {
        const ssize_t n = ::write(fd, gCurrent + done, gCurrentSize - done);
        if (n <= 0) break;
        done += std::size_t(n);
    }
    ::close(fd);
}
void say(const char* a, const char* b) {
    (void)!::write(2, a, std::strlen(a));
    (void)!::write(2, b, std::strlen(b));
    (void)!::write(2, "\n", 1);
}
void onDeath() {
    writeInput(gCrashPath);
    say("fuzz: the failing input is in ", gCrashPath);
}
void onSignal(int sig) {
    onDeath();
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}
void onAlarm(int) {
    writeInput(gTimeoutPath);
    say("fuzz: an input ran past the time limit; it is in ", gTimeoutPath);
    ::_exit(3);
}

bool readFile(const std::string& path, Bytes& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The files of a corpus folder in name order (so runs replay), or the file itself.
void addCorpus(const std::string& path, std::vector<Bytes>& corpus) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        std::fprintf(stderr, "fuzz: no corpus at %s\n", path.c_str());
        return;
    }
    std::vector<std::string> files;
    if (S_ISDIR(st.st_mode)) {
        if (DIR* d = ::opendir(path.c_str())) {
            while (dirent* e = ::readdir(d))
                if (e->d_name[0] != '.') files.push_back(path + "/" + e->d_name);
            ::closedir(d);
        }
        std::sort(files.begin(), files.end());
    } else {
        files.push_back(path);
    }
    for (const std::string& f : files) {
        Bytes b;
        if (readFile(f, b)) corpus.push_back(std::move(b));
    }
}

// libFuzzer's dictionary lines: name="word" or "word", with \\, \" and \xNN escapes.
std::vector<Bytes> readDictionary(const std::string& path) {
    std::vector<Bytes> words;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const std::size_t open = line.find('"');
        const std::size_t close = line.rfind('"');
        if (line.empty() || line[0] == '#' || open == std::string::npos || close <= open) continue;
        Bytes w;
        for (std::size_t i = open + 1; i < close; ++i) {
            if (line[i] == '\\' && i + 1 < close) {
                if (line[i + 1] == 'x' && i + 3 < close) {
                    w.push_back(std::uint8_t(std::stoi(line.substr(i + 2, 2), nullptr, 16)));
                    i += 3;
                } else {
                    w.push_back(std::uint8_t(line[++i]));
                }
            } else {
                w.push_back(std::uint8_t(line[i]));
            }
        }
        words.push_back(std::move(w));
    }
    return words;
}

class Mutator {
public:
    Mutator(std::uint64_t seed, std::vector<Bytes> dictionary, std::size_t maxLen)
        : rng_(seed), dictionary_(std::move(dictionary)), maxLen_(maxLen) {}

    Bytes mutate(const Bytes& base, const std::vector<Bytes>& corpus) {
        Bytes b = base;
        const int edits = 1 + int(below(4));
        for (int i = 0; i < edits; ++i)
            once(b, corpus);
        if (b.size() > maxLen_) b.resize(maxLen_);
        return b;
    }
    std::size_t below(std::size_t n) { return n == 0 ? 0 : std::size_t(rng_() % n); }

private:
    void once(Bytes& b, const std::vector<Bytes>& corpus) {
        const std::size_t at = below(b.size() + 1);
        switch (below(8)) {
            case 0:  // flip a bit
                if (!b.empty()) b[below(b.size())] ^= std::uint8_t(1u << below(8));
                break;
            case 1:  // set a byte
                if (!b.empty()) b[below(b.size())] = std::uint8_t(rng_());
                break;
            case 2:  // insert a byte
                b.insert(b.begin() + std::ptrdiff_t(at), std::uint8_t(rng_()));
                break;
            case 3: {  // delete a range
                if (b.empty()) break;
                const std::size_t from = below(b.size());
                const std::size_t n = 1 + below(std::min<std::size_t>(16, b.size() - from));
                b.erase(b.begin() + std::ptrdiff_t(from), b.begin() + std::ptrdiff_t(from + n));
                break;
            }
            case 4: {  // copy a range elsewhere
                if (b.empty()) break;
                const std::size_t from = below(b.size());
                const std::size_t n = 1 + below(std::min<std::size_t>(64, b.size() - from));
                Bytes piece(b.begin() + std::ptrdiff_t(from), b.begin() + std::ptrdiff_t(from + n));
                b.insert(b.begin() + std::ptrdiff_t(below(b.size() + 1)), piece.begin(),
                         piece.end());
                break;
            }
            case 5:
            case 6: {  // a dictionary word, often replacing the word there
                if (dictionary_.empty()) break;
                const Bytes& w = dictionary_[below(dictionary_.size())];
                std::size_t end = at;
                if (below(2) == 0)
                    while (end < b.size() && b[end] != ' ' && b[end] != '\n')
                        ++end;
                b.erase(b.begin() + std::ptrdiff_t(at), b.begin() + std::ptrdiff_t(end));
                b.insert(b.begin() + std::ptrdiff_t(at), w.begin(), w.end());
                break;
            }
            default: {  // a line of another input
                if (corpus.empty()) break;
                const Bytes& other = corpus[below(corpus.size())];
                if (other.empty()) break;
                std::size_t from = below(other.size());
                while (from > 0 && other[from - 1] != '\n')
                    --from;
                std::size_t to = from;
                while (to < other.size() && other[to] != '\n')
                    ++to;
                if (to < other.size()) ++to;
                b.insert(b.begin() + std::ptrdiff_t(at), other.begin() + std::ptrdiff_t(from),
                         other.begin() + std::ptrdiff_t(to));
                break;
            }
        }
    }

    std::mt19937_64 rng_;
    std::vector<Bytes> dictionary_;
    std::size_t maxLen_;
};

bool option(const char* arg, const char* name, std::string& value) {
    const std::size_t n = std::strlen(name);
    if (std::strncmp(arg, name, n) != 0 || arg[n] != '=') return false;
    value = arg + n + 1;
    return true;
}

void run(const Bytes& input, unsigned timeoutSeconds) {
    gCurrent = input.data();
    gCurrentSize = input.size();
    ::alarm(timeoutSeconds);
    LLVMFuzzerTestOneInput(input.data(), input.size());
    ::alarm(0);
}
}  // namespace

int main(int argc, char** argv) {
    double seconds = 10;
    if (const char* env = std::getenv("WH_FUZZ_SECONDS")) seconds = std::atof(env);
    std::uint64_t seed = 1;
    // Mutants grow up to this many bytes, and never below the largest corpus file.
    std::size_t maxLen = 4096;
    unsigned timeout = 20;
    std::vector<Bytes> corpus, dictionary;
    for (int i = 1; i < argc; ++i) {
        std::string v;
        if (option(argv[i], "-seconds", v) || option(argv[i], "-max_total_time", v)) {
            seconds = std::atof(v.c_str());
        } else if (option(argv[i], "-seed", v)) {
            seed = std::strtoull(v.c_str(), nullptr, 10);
        } else if (option(argv[i], "-max_len", v)) {
            maxLen = std::size_t(std::max(1L, std::atol(v.c_str())));
        } else if (option(argv[i], "-timeout", v)) {
            timeout = unsigned(std::max(1, std::atoi(v.c_str())));
        } else if (option(argv[i], "-dict", v)) {
            dictionary = readDictionary(v);
        } else if (argv[i][0] == '-') {
            std::fprintf(stderr, "fuzz: unknown option %s\n", argv[i]);
            return 2;
        } else {
            addCorpus(argv[i], corpus);
        }
    }
    const char* slash = std::strrchr(argv[0], '/');
    const std::string name = slash ? slash + 1 : argv[0];
    std::snprintf(gCrashPath, sizeof gCrashPath, "crash-%s.bin", name.c_str());
    std::snprintf(gTimeoutPath, sizeof gTimeoutPath, "timeout-%s.bin", name.c_str());
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(onDeath);
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        ::signal(sig, onSignal);
    ::signal(SIGALRM, onAlarm);

    if (corpus.empty()) corpus.push_back({});
    for (const Bytes& input : corpus)
        maxLen = std::max(maxLen, input.size());
    const auto begin = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    };
    std::uint64_t runs = 0;
    for (const Bytes& input : corpus) {
        run(input, timeout);
        ++runs;
    }
    Mutator mutator(seed, std::move(dictionary), maxLen);
    // Mutants that ran are kept in a small pool so edits stack up over time.
    std::vector<Bytes> pool = corpus;
    while (elapsed() < seconds) {
        const Bytes& base = pool[mutator.below(pool.size())];
        Bytes input = mutator.mutate(base, corpus);
        run(input, timeout);
        ++runs;
        if (pool.size() < corpus.size() + 256)
            pool.push_back(std::move(input));
        else
            pool[corpus.size() + mutator.below(256)] = std::move(input);
    }
    std::printf("fuzz: %s ran %llu inputs in %.1f s (seed %llu, %zu corpus files), no fault\n",
                name.c_str(), static_cast<unsigned long long>(runs), elapsed(),
                static_cast<unsigned long long>(seed), corpus.size());
    return 0;
}
