#include "runtime/monkey/Monkey.h"

namespace wh {

int RunMonkey(AppConfig config, const MonkeyOptions& options, std::string& report) {
    (void)config;
    (void)options;
    report = "monkey: not played yet\n";
    return 1;
}

}  // namespace wh
