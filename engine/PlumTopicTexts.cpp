/*
 * Caches, per trigram, the topic lines read from meihy.dat, and rereads them when the FileWatch
 * says so.
 */
#include "engine/PlumTopicTexts.h"

#include "engine/Symbols.h"
#include "text/IniFile.h"

namespace chenglan {
namespace {

constexpr const char* kTopics[] = {"家宅", "婚姻", "求名", "生产", "疾病", "交易", "官讼", "出行"};

}  // namespace

const std::string& PlumTopicTexts::LinesOf(const std::string& path, int trigram) {
    if (watch_.NeedsReading(path)) Read(path);
    // `& 7` keeps any trigram number within the eight slots.
    return lines_[static_cast<std::size_t>(trigram & 7)];
}

void PlumTopicTexts::Read(const std::string& path) {
    // Clearing first means a file that fails to load leaves every trigram empty.
    for (std::string& lines : lines_) lines.clear();
    IniFile meihy;
    if (!meihy.Load(path)) return;
    for (int trigram = 0; trigram < 8; ++trigram) {
        const std::string section = std::string(TrigramName(trigram)) + "卦";
        std::string& lines = lines_[static_cast<std::size_t>(trigram)];
        for (const char* topic : kTopics) {
            const std::string value = meihy.GetString(section, topic);
            // A missing or empty topic adds no line.
            if (value.empty()) continue;
            lines += "  ";
            lines += topic;
            lines += "：";
            lines += value;
            lines += "\n";
        }
    }
}

}  // namespace chenglan
