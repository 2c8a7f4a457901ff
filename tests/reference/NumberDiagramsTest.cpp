// The He Tu and Luo Shu: how many dots of which colour stand in which direction (south at the
// top, east on the left), where the number and star names stand, and that every circle lies
// inside the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "reference/NumberDiagrams.h"

namespace chenglan {
namespace {

constexpr CharacterSize kCharacter{14, 14};

struct Polar {
    double radius, degrees;
};

Polar PolarOf(const Diagram& d, double x, double y) {
    const DiagramPoint c = d.centre();
    const double dx = x - c.x, dy = c.y - y;
    double degrees = std::atan2(dy, dx) * 180 / std::numbers::pi;
    if (degrees < 0) degrees += 360;
    return {std::hypot(dx, dy), degrees};
}

// The nearest of the given directions (degrees) to an angle.
int Nearest(double degrees, const std::vector<int>& directions) {
    int best = directions[0];
    double bestGap = 360;
    for (int dir : directions) {
        double gap = std::fabs(degrees - dir);
        gap = std::min(gap, 360 - gap);
        if (gap < bestGap) bestGap = gap, best = dir;
    }
    return best;
}

std::vector<Circle> Dots(const Diagram& d) {
    std::vector<Circle> dots;
    for (const DiagramStep& step : d.steps())
        if (const auto* c = std::get_if<Circle>(&step); c && c->radiusX == kDotRadius && c->radiusY == kDotRadius)
            dots.push_back(*c);
    return dots;
}

// Dots near `radius` by direction and ink: counts[{direction, ink}].
std::map<std::pair<int, Ink>, int> DotsAt(const Diagram& d, double radius, const std::vector<int>& directions) {
    std::map<std::pair<int, Ink>, int> counts;
    for (const Circle& dot : Dots(d)) {
        const Polar p = PolarOf(d, dot.centre.x, dot.centre.y);
        if (std::fabs(p.radius - radius) < 2) ++counts[{Nearest(p.degrees, directions), dot.ink}];
    }
    return counts;
}

int Count(const std::vector<Circle>& dots, Ink ink) {
    return static_cast<int>(std::count_if(dots.begin(), dots.end(), [ink](const Circle& c) { return c.ink == ink; }));
}

// The direction (degrees, nearest of `directions`) of the label with text `gbk`; -1 if absent.
int LabelDirection(const Diagram& d, const std::string& gbk, const std::vector<int>& directions) {
    for (const DiagramStep& step : d.steps())
        if (const auto* l = std::get_if<Label>(&step); l && l->text == gbk) {
            const Polar p = PolarOf(d, l->topLeft.x + kCharacter.width, l->topLeft.y + kCharacter.height / 2.0);
            return Nearest(p.degrees, directions);
        }
    return -1;
}

const std::vector<int> kSides = {0, 90, 180, 270};
const Ink kRed = Ink::kRed, kBlack = Ink::kBlack;

TEST(HeTu, FiftyFiveDotsWithEachPairOfNumbersOnItsSide) {
    const Diagram d = HeTu(kNumberDiagramSide, kNumberDiagramSide, kCharacter);
    EXPECT_EQ(Dots(d).size(), 55u);
    // 1 and 6 north (bottom), 2 and 7 south (top), 3 and 8 east (left), 4 and 9 west (right).
    const std::map<std::pair<int, Ink>, int> inner = {
        {{0, kBlack}, 4}, {{90, kBlack}, 2}, {{180, kRed}, 3}, {{270, kRed}, 1}};
    const std::map<std::pair<int, Ink>, int> outer = {
        {{0, kRed}, 9}, {{90, kRed}, 7}, {{180, kBlack}, 8}, {{270, kBlack}, 6}};
    EXPECT_EQ(DotsAt(d, 140, kSides), inner);
    EXPECT_EQ(DotsAt(d, 200, kSides), outer);
    // Five in the centre (the centre dot and one at the end of each spoke), ten on the ring.
    const std::map<std::pair<int, Ink>, int> five = {
        {{0, kRed}, 2}, {{90, kRed}, 1}, {{180, kRed}, 1}, {{270, kRed}, 1}};
    std::map<std::pair<int, Ink>, int> centre = DotsAt(d, 18, kSides);
    ++centre[{0, kRed}];  // the dot on the centre itself
    EXPECT_EQ(DotsAt(d, 0, kSides).size(), 1u);
    EXPECT_EQ(centre, five);
    EXPECT_EQ(Count(Dots(d), kBlack), 10 + 4 + 2 + 8 + 6);
}

TEST(HeTu, NumberNamesStandBesideTheirDots) {
    const Diagram d = HeTu(kNumberDiagramSide, kNumberDiagramSide, kCharacter);
    const std::pair<const char*, int> labels[] = {{"一天", 270}, {"六地", 270}, {"二地", 90}, {"七天", 90},
                                                  {"三天", 180}, {"八地", 180}, {"四地", 0},  {"九天", 0}};
    for (const auto& [text, direction] : labels) EXPECT_EQ(LabelDirection(d, text, kSides), direction) << direction;
}

// The labels of the centre (十地 twice, 五  天) keep clear of the dots and the strokes: none sits
// on a dot of the ring or is split by a spoke of the cross. A label covers a character's width for
// each GBK character, half of it for each ASCII blank.
TEST(HeTu, CentreLabelsKeepClearOfDotsAndStrokes) {
    const Diagram d = HeTu(kNumberDiagramSide, kNumberDiagramSide, kCharacter);
    struct Box {
        double left, top, right, bottom;
        bool Near(double x, double y, double margin) const {
            return x > left - margin && x < right + margin && y > top - margin && y < bottom + margin;
        }
    };
    std::vector<std::pair<std::string, Box>> boxes;
    for (const DiagramStep& step : d.steps())
        if (const auto* l = std::get_if<Label>(&step); l && (l->text == "十地" || l->text == "五  天")) {
            double width = 0;
            for (std::size_t i = 0; i < l->text.size(); ++i)
                if (static_cast<unsigned char>(l->text[i]) >= 0x80) {
                    width += kCharacter.width;
                    ++i;
                } else {
                    width += kCharacter.width / 2.0;
                }
            boxes.push_back({l->text,
                             {double(l->topLeft.x), double(l->topLeft.y), l->topLeft.x + width,
                              double(l->topLeft.y + kCharacter.height)}});
        }
    ASSERT_EQ(boxes.size(), 3u);
    for (const auto& [text, box] : boxes) {
        for (const Circle& dot : Dots(d))
            EXPECT_FALSE(box.Near(dot.centre.x, dot.centre.y, kDotRadius)) << "a dot under " << text;
        for (const DiagramStep& step : d.steps()) {
            const auto* s = std::get_if<Stroke>(&step);
            for (double t = 0; s && t <= 1; t += 0.05) {
                EXPECT_FALSE(box.Near(s->from.x + t * (s->to.x - s->from.x), s->from.y + t * (s->to.y - s->from.y), 0))
                    << "a stroke through " << text;
            }
        }
    }
}

TEST(LuoShu, NineAtTheTopOneBelowThreeLeftSevenRightAndTheEvenNumbersInTheCorners) {
    const Diagram d = LuoShu(kNumberDiagramSide, kNumberDiagramSide, kCharacter);
    const std::vector<Circle> dots = Dots(d);
    EXPECT_EQ(Count(dots, kRed), 20 + 4);
    EXPECT_EQ(Count(dots, kBlack), 20);
    const std::map<std::pair<int, Ink>, int> sides = {
        {{0, kRed}, 7}, {{90, kRed}, 9}, {{180, kRed}, 3}, {{270, kRed}, 1}};
    EXPECT_EQ(DotsAt(d, 200, kSides), sides);
    // The corner groups: rays at 210, 195, 180, 165 pixels.
    std::map<std::pair<int, Ink>, int> corners;
    for (int radius : {210, 195, 180, 165})
        for (const auto& [key, n] : DotsAt(d, radius, {45, 135, 225, 315})) corners[key] += n;
    const std::map<std::pair<int, Ink>, int> expected = {
        {{45, kBlack}, 2}, {{135, kBlack}, 4}, {{225, kBlack}, 8}, {{315, kBlack}, 6}};
    EXPECT_EQ(corners, expected);
}

TEST(LuoShu, StarNamesStandOnTheirNumbersSide) {
    const Diagram d = LuoShu(kNumberDiagramSide, kNumberDiagramSide, kCharacter);
    const std::vector<int> eight = {0, 45, 90, 135, 180, 225, 270, 315};
    const std::pair<const char*, int> stars[] = {{"一白", 270}, {"二黑", 45}, {"三碧", 180}, {"四绿", 135},
                                                 {"六白", 315}, {"七赤", 0},  {"八白", 225}, {"九紫", 90}};
    for (const auto& [text, direction] : stars) EXPECT_EQ(LabelDirection(d, text, eight), direction) << direction;
}

TEST(NumberDiagrams, StartFromACleanBackgroundAndStayInsideThePicture) {
    for (const Diagram& d : {HeTu(kNumberDiagramSide, kNumberDiagramSide, kCharacter),
                             LuoShu(kNumberDiagramSide, kNumberDiagramSide, kCharacter)}) {
        ASSERT_FALSE(d.steps().empty());
        EXPECT_TRUE(std::holds_alternative<Background>(d.steps().front()));
        EXPECT_EQ(std::count_if(d.steps().begin(), d.steps().end(),
                                [](const DiagramStep& s) { return std::holds_alternative<Background>(s); }),
                  1);
        for (const DiagramStep& step : d.steps())
            if (const auto* c = std::get_if<Circle>(&step)) {
                EXPECT_GE(c->centre.x - c->radiusX, 0);
                EXPECT_LE(c->centre.x + c->radiusX, d.width());
                EXPECT_GE(c->centre.y - c->radiusY, 0);
                EXPECT_LE(c->centre.y + c->radiusY, d.height());
            }
    }
}

}  // namespace
}  // namespace chenglan
