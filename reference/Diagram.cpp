/*
 * Records a diagram as an ordered list of drawing steps, starting with a background and a blue
 * title label at (6, 6). Circles, arcs, strokes and labels follow in the order they are added.
 * Points are placed around the centre: At by radius and angle, Along by whole steps in a
 * direction.
 */
#include "reference/Diagram.h"

#include <cmath>
#include <numbers>

namespace chenglan {
namespace {

// Cosine and sine of an angle in degrees, exact at the four axes so that points straight up,
// down, left or right of the centre land on its row or column.
double CosDegrees(double degrees) {
    // The angle is brought into [0, 360) before the axis checks. For -90, fmod gives -90 and
    // adding 360 gives 270, so the cosine is exactly 0. For -360, fmod gives -0 and adding 360
    // gives 360, which is why SinDegrees also checks 360.
    const double turn = std::fmod(degrees, 360.0) + (degrees < 0 ? 360.0 : 0.0);
    if (turn == 90.0 || turn == 270.0) return 0.0;
    return std::cos(degrees * std::numbers::pi / 180.0);
}

double SinDegrees(double degrees) {
    const double turn = std::fmod(degrees, 360.0) + (degrees < 0 ? 360.0 : 0.0);
    if (turn == 0.0 || turn == 180.0 || turn == 360.0) return 0.0;
    return std::sin(degrees * std::numbers::pi / 180.0);
}

}  // namespace

Diagram::Diagram(int width, int height, std::string title) : width_(width), height_(height) {
    steps_.emplace_back(Background{});
    AddLabel({6, 6}, std::move(title), Ink::kBlue, kTitlePointSize);
}

DiagramPoint Diagram::At(double radius, double degrees) const {
    const DiagramPoint c = centre();
    // Screen y grows downward, so the sine is subtracted: At(10, 90) lies 10 pixels straight above
    // the centre; both coordinates are truncated toward zero.
    return {static_cast<int>(c.x + radius * CosDegrees(degrees)), static_cast<int>(c.y - radius * SinDegrees(degrees))};
}

DiagramPoint Diagram::Along(int dx, int dy, int distance) const {
    const DiagramPoint c = centre();
    return {c.x + dx * distance, c.y + dy * distance};
}

void Diagram::AddCircle(DiagramPoint centre, int radius, Ink ink) {
    steps_.emplace_back(Circle{centre, radius, radius, ink});
}

void Diagram::AddArc(int radius, double startDegrees, double spanDegrees, Ink ink) {
    steps_.emplace_back(Arc{centre(), radius, startDegrees, spanDegrees, ink});
}

void Diagram::AddStroke(DiagramPoint from, DiagramPoint to, Ink ink) { steps_.emplace_back(Stroke{from, to, ink}); }

void Diagram::AddLabel(DiagramPoint topLeft, std::string text, Ink ink, int pointSize) {
    steps_.emplace_back(Label{topLeft, std::move(text), pointSize, ink});
}

void AddDotsOnArc(Diagram& diagram, int count, int radius, double startDegrees, double spanDegrees, Ink ink) {
    // One dot goes to the middle of the span, which also keeps count - 1 from being zero below.
    // Otherwise the dots run from the start to the end inclusive: 3 dots over a span of 90 from 0
    // sit at 0, 45 and 90.
    if (count == 1) {
        diagram.AddDot(diagram.At(radius, startDegrees + spanDegrees / 2), ink);
        return;
    }
    for (int i = 0; i < count; ++i)
        diagram.AddDot(diagram.At(radius, startDegrees + i * spanDegrees / (count - 1)), ink);
}

DiagramPoint LabelAlong(const Diagram& diagram, int dx, int dy, int distance, CharacterSize character) {
    DiagramPoint p = diagram.Along(dx, dy, distance);
    // With 12 by 14 characters and Along giving (100, 100), a label going up and to the left (dx
    // -1, dy -1) gets its top-left at (76, 72).
    if (dx == 0) p.x -= character.width;
    if (dx < 0) p.x -= 2 * character.width;
    if (dy < 0) p.y -= 2 * character.height;
    return p;
}

}  // namespace chenglan
