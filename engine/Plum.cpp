/*
 * Composes the plum-blossom reading from the chart. BodyIsUpper chooses the body trigram, and the
 * other main trigram is the use. The month strength of each trigram feeds both the phrases and the
 * support points. With any moving line, the mutual and changed trigrams are tallied for or against
 * the body. Hexagram marks, reversed and hidden trigrams, the cached topic lines of the body
 * trigram and the judgment text follow in that order.
 */
#include "engine/Plum.h"

#include <string_view>

#include "engine/Chart.h"
#include "engine/Hexagrams.h"
#include "engine/PlumTopicTexts.h"
#include "engine/Symbols.h"
#include "text/Format.h"
#include "text/TextIds.h"
#include "text/TextTable.h"

namespace chenglan {

namespace {

// Wrapping into 0..7 keeps any trigram number inside kPalaceElement.
int TrigramElement(int trigram) { return kPalaceElement[static_cast<std::size_t>(Mod(trigram, 8))]; }

std::string_view Cast(const ChartData& chart) { return std::string_view(chart.main.lines, 6); }

// "巽木相于月令。": name, element and month phrase of a trigram.
std::string TrigramWithStrength(int trigram, int monthBranch) {
    std::string s(TrigramName(trigram));
    s += ElementName(TrigramElement(trigram));
    s += StrengthName(TrigramMonthStrength(trigram, monthBranch));
    s += "于月令。";
    return s;
}

}  // namespace

int TrigramMonthStrength(int trigram, int monthBranch) {
    return MonthStrength(TrigramElement(trigram), BranchElement(monthBranch));
}

bool BodyIsUpper(const ChartData& chart) {
    const std::string_view cast = Cast(chart);
    int moving = 0;
    int movingLine = 0;
    for (int k = 0; k < 6; ++k)
        if (IsMovingLine(LineAt(cast, k))) {
            ++moving;
            movingLine = k;
        }
    // LineAt counts from the first line, so k below 3 means the single moving line is in the lower
    // trigram and the body is the upper one.
    if (moving == 1) return movingLine < 3;
    // With no moving line or with several, the body is the trigram opposite the world line: a
    // world index above 2 makes it upper.
    return chart.main.world > 2;
}

std::string PlumReading(const ChartData& chart, PlumTopicTexts& topics, const std::string& meihyPath) {
    const HexagramInfo& main = chart.main;
    const int monthBranch = chart.monthBranch();
    const bool bodyUpper = BodyIsUpper(chart);
    const int body = bodyUpper ? main.upper : main.lower;
    const int use = bodyUpper ? main.lower : main.upper;
    const int bodyElement = TrigramElement(body);
    // The mutual header and the support tally are written only when at least one line moves.
    const bool moving = MovingCount(Cast(chart)) > 0;

    std::string r = "卦像解析：　\r\n";
    if (moving) {
        r += "★互卦：";
        r += HexagramName(chart.mutual.number());
        r += "(";
        r += TrigramName(chart.mutual.palace);
        r += "宫)。\r\n";
    }
    r += "  ◇体卦为";
    r += bodyUpper ? "上卦" : "下卦";
    r += TrigramWithStrength(body, monthBranch);
    r += "\n  ◇用卦为";
    r += bodyUpper ? "下卦" : "上卦";
    r += TrigramWithStrength(use, monthBranch);
    static constexpr const char* kBodyAndUse[5] = {
        "体用比和，百事顺遂，谋事易成。", "用生体，为外力助我，有进益之喜。", "用克体，百事凶，不利办事。",
        "体克用，局势被我所控，诸事吉。", "体生用，有耗损之患，须花费代价。",
    };
    // The index is the body element minus the use element, mod 5, so each of the five texts
    // matches one relation.
    r += kBodyAndUse[Mod(bodyElement - TrigramElement(use), 5)];

    if (moving) {
        const int others[5] = {use, chart.mutual.upper, chart.mutual.lower, chart.changed.upper, chart.changed.lower};
        int supporters = 0, supportPoints = 0, opponents = 0, opposePoints = 0;
        for (int t : others) {
            // Each of the five trigrams other than the body weighs by its month strength, from 100
            // for 旺 down to 35 for 死.
            const int points = kTrigramMonthPoints[TrigramMonthStrength(t, monthBranch)];
            const int e = Mod(TrigramElement(t) - bodyElement, 5);
            // A distance of 0 or 4 supports the body; a distance of 1, 2 or 3 counts against it.
            if (e == 0 || e == 4) {
                ++supporters;
                supportPoints += points;
            } else {
                ++opponents;
                opposePoints += points;
            }
        }
        r += "\n  ◇查主、互、变三卦，";
        r += Format("生助体卦的卦数有 %d个,力量:%d。", supporters, supportPoints);
        r += Format("克泄耗体卦的卦数有 %d个,力量:%d。", opponents, opposePoints);
        // E.g. a 旺 use that supports (100) against four 死 opponents (4 × 35 = 140) gives d = -40,
        // which reads as balanced. Only a margin above 50 either way decides.
        const int d = supportPoints - opposePoints;
        if (d > 50)
            r += "体卦得生有力，外来助力大，百事顺利。";
        else if (d < -50)
            r += "体卦被扼制，事物发展中遇到的阻力大，谋事难成。";
        else
            r += "生克力量均衡，体卦不得生也不得助，要看体卦自身论断。";
    }

    if (main.place == 7) r += "\n  ◇卦遇游魂，出门多为远行，办事不能持久，心无定向，迁改无常。";
    if (main.place == 8) r += "\n  ◇卦遇归魂，足不出户，论事拘泥不变，易墨守成规。";

    // Upper (外卦) then lower (内卦): the main trigram against the changed one in its place.
    static const char* const kReversed[2] = {"\n  ◇外卦反吟，有他人或它物不安之像，不利测事。",
                                             "\n  ◇内卦反吟，有求测人不安之像，不利测事。"};
    static const char* const kHidden[2] = {"\n  ◇外卦伏吟，有他人或它物忧虑呻吟之像，不利测事。",
                                           "\n  ◇内卦伏吟，有求测人忧虑呻吟之像，不利测事。"};
    // Place 0 is the outer (upper) trigram and place 1 the inner one; both marks can be written
    // for the same place.
    for (int place = 0; place < 2; ++place) {
        const TrigramClash clash = TrigramClashAt(chart, place);
        if (clash.reversed) r += kReversed[place];
        if (clash.hidden) r += kHidden[place];
    }

    r += "\n★梅花易数断：\n";
    r += topics.LinesOf(meihyPath, body);

    r += "★主卦解说：";
    r += TextTable::Get(PlumJudgmentTextId(main.number()));
    return r;
}

std::string PlumReading(const ChartData& chart, const std::string& meihyPath) {
    // A fresh PlumTopicTexts keeps nothing between calls.
    PlumTopicTexts topics;
    return PlumReading(chart, topics, meihyPath);
}

}  // namespace chenglan
