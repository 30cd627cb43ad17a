/*
 * Loads a whole script into memory under a fixed size cap. The file is opened once, and its kind
 * and size are checked on that same descriptor before reading, so the checks and the read concern
 * the same file. Each refusal sets error and leaves text empty.
 */
#include "app/ScenarioFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "runtime/scenario/ScenarioArgs.h"

namespace wh::app {

bool ReadScenarioFile(const std::string& path, std::string& text, std::string& error) {
    constexpr std::size_t kLimit = scenario::limit::kScriptBytes;
    const std::string tooBig = "scenario " + path + " is larger than " + std::to_string(kLimit) +
                               " bytes (1 MiB), the limit for a script";
    text.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read scenario " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (ok && S_ISDIR(st.st_mode)) {
        error = "cannot read scenario " + path + ": it is a directory";
        ok = false;
    } else if (ok && S_ISREG(st.st_mode) && std::uint64_t(st.st_size) > kLimit) {
        // A plain file says its size: refuse it without reading a byte.
        error = tooBig;
        ok = false;
    } else if (ok) {
        // Devices and pipes give no size; read at most one byte past the limit.
        text.resize(kLimit + 1);
        std::size_t have = 0;
        // One read may return less than was asked for, as a pipe often does, so the loop goes on
        // until the buffer is full or the input ends.
        while (have < text.size()) {
            const ssize_t got = ::read(fd, text.data() + have, text.size() - have);
            // A signal cut the call short before any data came; that is no failure, so try again.
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                error = "cannot read scenario " + path + ": " + std::strerror(errno);
                ok = false;
                break;
            }
            if (got == 0) break;
            have += std::size_t(got);
        }
        text.resize(have);
        // Exactly kLimit bytes pass; the extra byte shows there was more. This also catches a
        // plain file that grew after fstat.
        if (ok && have > kLimit) {
            error = tooBig;
            ok = false;
        }
    } else {
        error = "cannot read scenario " + path + ": " + std::strerror(errno);
    }
    ::close(fd);
    if (!ok) text.clear();
    return ok;
}

}  // namespace wh::app
