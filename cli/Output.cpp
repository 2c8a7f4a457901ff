#include "cli/Output.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "script/ScriptConverter.h"
#include "text/Gbk.h"
#include "text/GbkDecoder.h"

namespace chenglan::cli {

namespace {

// The chosen script, set once before the command runs; its conversions are read when first needed.
Script g_script = Script::Simplified;

const ScriptConverter& Conversion(TextUse use) {
    static const ScriptConverter content = ScriptConverter::Load(g_script, TextUse::Content);
    static const ScriptConverter interface = ScriptConverter::Load(g_script, TextUse::Interface);
    return use == TextUse::Content ? content : interface;
}

std::string InScript(std::string_view utf8, TextUse use) {
    if (g_script == Script::Simplified) return std::string(utf8);
    return Conversion(use).ConvertUtf8(utf8);
}

void Write(std::string_view utf8, std::FILE* to) { std::fwrite(utf8.data(), 1, utf8.size(), to); }

}  // namespace

void PrintIn(Script script) { g_script = script; }

void PrintUtf8(std::string_view utf8) {
    if (g_script == Script::Simplified) return Write(utf8, stdout);
    Write(InScript(utf8, TextUse::Content), stdout);
}

void PrintGbk(std::string_view gbk) {
    constexpr std::size_t kPiece = 1 << 16;
    if (gbk.size() <= kPiece) {
        PrintUtf8(Utf8ForDisplay(gbk));
        return;
    }
    // A long text (a list of many records) goes out in pieces through one decoder and one buffer.
    // A piece ends after a line break where it has one (LF is no part of a double-byte
    // character), else between two characters.
    GbkDecoder decoder;
    auto utf8 = std::make_unique_for_overwrite<char[]>(3 * kPiece);
    while (!gbk.empty()) {
        std::size_t n = gbk.size();
        if (n > kPiece) {
            const void* lf = ::memrchr(gbk.data(), '\n', kPiece);
            n = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - gbk.data()) + 1
                   : GbkFittingPrefix(gbk, kPiece);
        }
        const char* end = decoder.Decode(gbk.substr(0, n), utf8.get());
        PrintUtf8({utf8.get(), static_cast<std::size_t>(end - utf8.get())});
        gbk.remove_prefix(n);
    }
}

int FailUtf8(std::string_view utf8Message) {
    Write(InScript(utf8Message, TextUse::Interface), stderr);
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
