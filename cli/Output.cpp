#include "cli/Output.h"

#include <cstdio>

#include "text/Gbk.h"

namespace chenglan::cli {

void PrintUtf8(std::string_view utf8) { std::fwrite(utf8.data(), 1, utf8.size(), stdout); }

void PrintGbk(std::string_view gbk) { PrintUtf8(Utf8ForDisplay(gbk)); }

int FailUtf8(std::string_view utf8Message) {
    std::fwrite(utf8Message.data(), 1, utf8Message.size(), stderr);
    std::fputc('\n', stderr);
    return kExitFailure;
}

int FailGbk(std::string_view gbkMessage) { return FailUtf8(Utf8ForDisplay(gbkMessage)); }

int UsageError(std::string_view problem, std::string_view usage) {
    std::fprintf(stderr, "chenglan-cli: %.*s\n\n", static_cast<int>(problem.size()), problem.data());
    std::fwrite(usage.data(), 1, usage.size(), stderr);
    return kExitUsage;
}

bool ArgToGbk(std::string_view utf8, std::string& gbk, std::string& error) {
    Converted c = GbkFromUtf8(utf8);
    if (!c.ok()) {
        error = c.error;
        return false;
    }
    gbk = std::move(c.text);
    return true;
}

}  // namespace chenglan::cli
