/*
 * Implements the out-of-line parts of TopicChart and the short helpers the rule tables call. The
 * constructor binds references into the chart's relation, world and response records and caches
 * the month, day and year branches and the two void branches of the day pillar, so a TopicChart
 * must not outlive the ChartData it was built from. The six-harmony and six-clash tests compare
 * opposite line pairs of the main or changed hexagram. keyLine builds a topic's opening text from
 * a relation record, the topic's KeyLineWords and DescribeLine, whose score picks the verdict;
 * timing then appends the expected response from the same KeyLine.
 */
#include "engine/topics/Notation.h"

#include <array>
#include <cstdio>

#include "engine/LineStrength.h"
#include "engine/UseGod.h"
#include "engine/topics/Topics.h"

namespace chenglan::topics {

// Mod wraps the trigram index into the eight entries, so 9 reads as 1 (西).
std::string_view Direction(int trigram) {
    static constexpr std::array<std::string_view, 8> kDirections = {"西北", "西", "南",   "东",
                                                                    "东南", "北", "东北", "西南"};
    return kDirections[static_cast<std::size_t>(Mod(trigram, 8))];
}

std::string TopicHeading(int topic, std::string_view note) {
    std::string text(TopicName(topic));
    text += "预测：";
    text += note;
    return text;
}

BranchAction BR(int x, int y) { return BranchRelation(x, y); }
// An empty optional, such as the changed branch of a static line, yields kNoAction, so any
// comparison against a real relation fails.
BranchAction BR(std::optional<int> x, int y) { return x ? BranchRelation(*x, y) : kNoAction; }
TripleFrame Triple(int a, int b, int c) { return TripleCombination(a, b, c); }

TopicChart::TopicChart(const ChartData& c)
    : chart(c),
      XD(c.relationEvals[kBrother]),
      ZS(c.relationEvals[kOffspring]),
      QC(c.relationEvals[kWealth]),
      GG(c.relationEvals[kOfficial]),
      FM(c.relationEvals[kParent]),
      W(c.worldEval),
      R(c.responseEval),
      month(c.monthBranch()),
      day(c.dayBranch()),
      year(Mod(c.yearPillar(), 12)),
      movingCount(c.movingCount) {
    // Only the first two entries of VoidBranches are kept, and isVoid compares against both.
    auto voids = VoidBranches(c.dayPillar());
    void1_ = voids[0];
    void2_ = voids[1];
}

namespace {
// BranchRelation of the pairs (line 1, line 4), (2, 5), (3, 6) all equal to `action`.
template <class Branches>
bool AllPairs(const Branches& b, BranchAction action) {
    for (std::size_t i = 0; i < 3; ++i)
        if (BranchRelation(b[i], b[i + 3]) != action) return false;
    return true;
}
}  // namespace

bool TopicChart::sixHarmony() const { return AllPairs(chart.lineBranch, kHarmonises); }
bool TopicChart::sixClash() const { return AllPairs(chart.lineBranch, kClashes); }
bool TopicChart::changedSixHarmony() const { return AllPairs(chart.changedBranch, kHarmonises); }
bool TopicChart::changedSixClash() const { return AllPairs(chart.changedBranch, kClashes); }

std::optional<int> TopicChart::chRel(int i) const {
    // A static line has no changed branch, so it has no changed relation either.
    if (!chBranch(i)) return std::nullopt;
    return chart.changedRelation[idx(i)];
}

std::string TopicChart::describe(std::string_view label, int line, int branch, int* score) const {
    LineDescription d = DescribeLine(chart, label, line, branch);
    if (score) *score = d.score;
    return d.text;
}

KeyLine TopicChart::keyLine(int relation, const KeyLineWords& words) const {
    // The reading filled the relation's record from FindRelationLine with the chart's own 乾
    // setting, so its line, count and branch are the key line's.
    const LineEval& found = chart.relationEvals[static_cast<std::size_t>(Mod(relation, 5))];
    // Copied into a std::string so that c_str gives Format's %s a null-terminated pointer.
    const std::string name(RelationName(relation));
    KeyLine key;
    key.count = found.count;
    key.line = found.line;
    key.branch = found.branch;
    // A count of 0 means the relation is hidden, so the absent sentence is followed by the hidden
    // spirit's position. That position is printed 1-based like a present line, so index 4 shows as
    // 5.
    if (key.count > 0) {
        key.text = Format(words.present, key.line + 1, name.c_str());
    } else {
        key.text = words.absent;
        key.text += Format(words.hidden, key.line + 1, name.c_str());
    }
    key.text += describe(words.label.empty() ? std::string_view(name) : words.label, key.line, key.branch, &key.score);
    // The score written by describe indexes the three verdicts, so DescribeLine must score in
    // 0..2.
    key.text += words.verdict[static_cast<std::size_t>(key.score)];
    return key;
}

std::string TopicChart::timing(const KeyLine& key, std::string_view lead) const {
    std::string text(lead);
    text += "●定应期:";
    text += ResponseTiming(chart, key.count, key.score, key.line, key.branch);
    return text;
}

}  // namespace chenglan::topics
