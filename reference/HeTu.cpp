#include <string>
#include <string_view>

#include "reference/NumberDiagrams.h"

namespace chenglan {
namespace {

constexpr std::string_view kNumberNames = "一二三四五六七八九";

// 一天, 二地 ... 九天: a number and whether it belongs to heaven or earth.
std::string NumberLabel(int n) {
    std::string label(kNumberNames.substr(static_cast<std::size_t>(2 * (n - 1)), 2));
    label += n % 2 == 1 ? "天" : "地";
    return label;
}

// The four outer directions in drawing order: unit step, and the inner number (the outer one
// is five more).
struct Direction {
    int dx, dy, inner;
};
constexpr Direction kDirections[] = {{1, 0, 4}, {0, -1, 2}, {-1, 0, 3}, {0, 1, 1}};

constexpr int kCentreRingRadius = 50;
constexpr int kCentreSpokeEnd = 18;  // the dot at the end of each spoke of the centre's five
constexpr int kInnerRadius = 140;
constexpr int kOuterRadius = 200;
constexpr int kInnerLabelDistance = 110;
constexpr int kOuterLabelDistance = 170;
constexpr double kSectorDegrees = 45;

}  // namespace

Diagram HeTu(int width, int height, CharacterSize character) {
    Diagram d(width, height, "河图");
    const DiagramPoint c = d.centre();
    d.AddStep(Circle{c, (width - 10) / 2, (height - 10) / 2, Ink::kBlack});
    d.AddCircle(c, kCentreRingRadius, Ink::kBlack);
    d.AddDot(c, Ink::kRed);
    // Ten on the centre ring.
    AddDotsOnArc(d, 10, kCentreRingRadius, 0, 324, Ink::kBlack);
    // The ten's name just outside its ring, left and right, clear of the ring's dots; the five's
    // above the cross of the centre, whose spoke does not split it ("五  天" is three characters
    // wide).
    const int beyondRing = kCentreRingRadius + kDotRadius + 3;
    d.AddLabel({c.x - beyondRing - 2 * character.width, c.y - character.height / 2}, "十地");
    d.AddLabel({c.x + beyondRing, c.y - character.height / 2}, "十地");
    d.AddLabel({c.x - 3 * character.width / 2, c.y - kCentreSpokeEnd - kDotRadius - character.height - 2}, "五  天");

    for (int s = 0; s < 4; ++s) {
        const Direction& dir = kDirections[s];
        // The five of the centre: the centre dot and one spoke with its dot in each direction.
        d.AddStroke(d.Along(dir.dx, dir.dy, 6), d.Along(dir.dx, dir.dy, 21), Ink::kRed);
        d.AddDot(d.Along(dir.dx, dir.dy, kCentreSpokeEnd), Ink::kRed);

        const double start = s * 90 - kSectorDegrees / 2;
        const int inner = dir.inner, outer = inner + 5;
        if (inner > 1) d.AddArc(kInnerRadius, start, kSectorDegrees, NumberInk(inner));
        AddDotsOnArc(d, inner, kInnerRadius, start, kSectorDegrees, NumberInk(inner));
        d.AddLabel(LabelAlong(d, dir.dx, dir.dy, kInnerLabelDistance, character), NumberLabel(inner));

        d.AddArc(kOuterRadius, start, kSectorDegrees, NumberInk(outer));
        AddDotsOnArc(d, outer, kOuterRadius, start, kSectorDegrees, NumberInk(outer));
        DiagramPoint outerLabel = LabelAlong(d, dir.dx, dir.dy, kOuterLabelDistance, character);
        if (dir.dy > 0) outerLabel.y += character.height;
        d.AddLabel(outerLabel, NumberLabel(outer));
    }
    return d;
}

}  // namespace chenglan
