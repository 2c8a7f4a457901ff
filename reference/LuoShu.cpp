/*
 * Builds the Luo Shu as drawing steps: two rings and the centre's earth badge, then each side's
 * spoke, phase badge, star name and dot arc, then each corner's dot rays and star name. Every
 * circle is filled, so each badge is drawn before its label, and in AddCorner the strokes are
 * drawn before the dots so that the dots hide the line ends.
 */
#include <string>

#include "reference/NumberDiagrams.h"

namespace chenglan {
namespace {

// The four sides in drawing order (right, up, left, down): unit step, number, phase, star.
struct Side {
    int dx, dy, number;
    const char* phase;
    const char* star;
};
const Side kSides[] = {
    {1, 0, 7, "金", "七赤"}, {0, -1, 9, "火", "九紫"}, {-1, 0, 3, "木", "三碧"}, {0, 1, 1, "水", "一白"}};

// The four corners: angle of the first ray, number, star.
struct Corner {
    double degrees;
    int number;
    const char* star;
};
const Corner kCorners[] = {{45, 2, "二黑"}, {135, 4, "四绿"}, {225, 8, "八白"}, {315, 6, "六白"}};

constexpr int kInnerRingRadius = 90;
constexpr int kSpokeLength = 35;
constexpr int kSpokeDotDistance = 36;  // from where the spoke starts
constexpr int kPhaseDistance = 130;
constexpr int kStarDistance = 170;
constexpr int kSideDotRadius = 200;
constexpr double kSectorDegrees = 45;
constexpr int kCornerOuterRadius = 210;
constexpr int kCornerDotSpacing = 15;
constexpr double kCornerRayGap = 10;
// A corner's star name sits between its two rays, inside the innermost dot of the 8 so that the
// dots never cover it.
constexpr int kCornerStarDistance = 138;
constexpr double kCornerStarDegrees = 5;

// A one-character name centred on `p`.
DiagramPoint CentredOn(DiagramPoint p, CharacterSize character, int characters = 1) {
    return {p.x - characters * character.width / 2, p.y - character.height / 2};
}

// Number 2 gets one ray of 2 dots; the others get two rays of number/2 dots. For 8 that is two
// rays at 225° and 235°, with dots at radii 210, 195, 180 and 165, linked along each ray.
void AddCorner(Diagram& d, const Corner& corner) {
    const int rays = corner.number == 2 ? 1 : 2;
    const int perRay = corner.number / rays;
    for (int r = 0; r < rays; ++r) {
        const double degrees = corner.degrees + r * kCornerRayGap;
        for (int i = 1; i < perRay; ++i)
            d.AddStroke(d.At(kCornerOuterRadius - (i - 1) * kCornerDotSpacing, degrees),
                        d.At(kCornerOuterRadius - i * kCornerDotSpacing, degrees), Ink::kBlack);
    }
    // This is the radius of the innermost dot (165 for 8). A stroke joins the two rays there, and
    // the star name at 138 stays inside it.
    const int innermost = kCornerOuterRadius - (perRay - 1) * kCornerDotSpacing;
    if (rays == 2)
        d.AddStroke(d.At(innermost, corner.degrees), d.At(innermost, corner.degrees + kCornerRayGap), Ink::kBlack);
    for (int r = 0; r < rays; ++r)
        for (int i = 0; i < perRay; ++i)
            d.AddDot(d.At(kCornerOuterRadius - i * kCornerDotSpacing, corner.degrees + r * kCornerRayGap), Ink::kBlack);
}

}  // namespace

Diagram LuoShu(int width, int height, CharacterSize character) {
    Diagram d(width, height, "洛书");
    const DiagramPoint c = d.centre();
    // The badge is half of one character's width plus 10, so a character 12 wide gets a badge of
    // radius 11 around its phase name.
    const int badge = (character.width + 10) / 2;  // radius of the circles that hold a phase
    // For a side of 450 the border ring has radius 220, which clears the outer corner dots (210
    // plus the dot radius).
    d.AddCircle(c, (width - 10) / 2, Ink::kBlack);
    d.AddCircle(c, kInnerRingRadius, Ink::kBlack);
    d.AddCircle(c, badge, Ink::kRed);
    d.AddLabel(CentredOn(c, character), "土");
    d.AddLabel({c.x - 22, c.y + 30}, "五   黄");

    for (int s = 0; s < 4; ++s) {
        const Side& side = kSides[s];
        // The spoke starts one character width out horizontally, or one character height out
        // vertically, so that it clears the 土 label. Its dot lies 1 pixel past the spoke's end.
        const int start = side.dx != 0 ? character.width : character.height;
        d.AddStroke(d.Along(side.dx, side.dy, start), d.Along(side.dx, side.dy, start + kSpokeLength), Ink::kRed);
        d.AddDot(d.Along(side.dx, side.dy, start + kSpokeDotDistance), Ink::kRed);
        const DiagramPoint phase = d.Along(side.dx, side.dy, kPhaseDistance);
        d.AddCircle(phase, badge, Ink::kRed);
        d.AddLabel(CentredOn(phase, character), side.phase);
        d.AddLabel(LabelAlong(d, side.dx, side.dy, kStarDistance, character), side.star);

        // The sector is centred on the side's direction. For up (s = 1) it runs from 67.5° through
        // 112.5°.
        const double sectorStart = s * 90 - kSectorDegrees / 2;
        // A lone dot gets no arc; AddDotsOnArc puts it at the middle of the span.
        if (side.number > 1) d.AddArc(kSideDotRadius, sectorStart, kSectorDegrees, Ink::kRed);
        AddDotsOnArc(d, side.number, kSideDotRadius, sectorStart, kSectorDegrees, Ink::kRed);
    }
    for (const Corner& corner : kCorners) {
        AddCorner(d, corner);
        // The star name is two characters centred 5° past the first ray, which is halfway to the
        // second ray. For 2, which has one ray, it sits 5° off that ray.
        d.AddLabel(CentredOn(d.At(kCornerStarDistance, corner.degrees + kCornerStarDegrees), character, 2),
                   corner.star);
    }
    return d;
}

}  // namespace chenglan
