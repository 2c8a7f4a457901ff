// A picture described as a list of drawing steps, for the number diagrams (He Tu, Luo Shu): the
// core works out every circle, arc, stroke and label; a window only paints the steps in order.
//
// Coordinates are pixels of the picture, y growing downwards. Angles are degrees counter-clockwise
// from the right. Every circle is filled with the background colour, so a circle drawn later
// hides what lies under it.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace chenglan {

enum class Ink { kBlack, kRed, kBlue };

struct DiagramPoint {
    int x = 0, y = 0;
    bool operator==(const DiagramPoint&) const = default;
};

// The whole picture filled with the background colour, outlined in black.
struct Background {};
struct Circle {
    DiagramPoint centre;
    int radiusX = 0, radiusY = 0;
    Ink ink = Ink::kBlack;
};
struct Arc {
    DiagramPoint centre;
    int radius = 0;
    double startDegrees = 0, spanDegrees = 0;
    Ink ink = Ink::kBlack;
};
struct Stroke {
    DiagramPoint from, to;
    Ink ink = Ink::kBlack;
};
// Text (GBK) with its top-left corner at `topLeft`, in the diagram font at `pointSize`.
struct Label {
    DiagramPoint topLeft;
    std::string text;
    int pointSize = 10;
    Ink ink = Ink::kBlack;
};
using DiagramStep = std::variant<Background, Circle, Arc, Stroke, Label>;

// Size of the character 字 in the diagram font at its ordinary size: the unit the labels are
// placed by.
struct CharacterSize {
    int width = 0, height = 0;
};

inline constexpr int kDotRadius = 3;
inline constexpr int kTextPointSize = 10;
inline constexpr int kTitlePointSize = 14;
// Background colour of the picture, RGB.
inline constexpr int kBackgroundRgb[3] = {226, 236, 179};

class Diagram {
public:
    // A picture of `width` x `height`: the background and the title (GBK) at its top-left.
    Diagram(int width, int height, std::string title);

    int width() const { return width_; }
    int height() const { return height_; }
    DiagramPoint centre() const { return {width_ / 2, height_ / 2}; }
    const std::vector<DiagramStep>& steps() const { return steps_; }

    // The point `radius` pixels from the centre at `degrees`, rounded toward zero.
    DiagramPoint At(double radius, double degrees) const;
    // The point `distance` pixels from the centre along the unit step (dx, dy).
    DiagramPoint Along(int dx, int dy, int distance) const;

    void AddCircle(DiagramPoint centre, int radius, Ink ink);
    void AddDot(DiagramPoint centre, Ink ink) { AddCircle(centre, kDotRadius, ink); }
    void AddArc(int radius, double startDegrees, double spanDegrees, Ink ink);
    void AddStroke(DiagramPoint from, DiagramPoint to, Ink ink);
    void AddLabel(DiagramPoint topLeft, std::string text, Ink ink = Ink::kBlack, int pointSize = kTextPointSize);
    void AddStep(DiagramStep step) { steps_.push_back(std::move(step)); }

private:
    int width_, height_;
    std::vector<DiagramStep> steps_;
};

// Dots on an arc about the centre: `count` dots at `radius` from `startDegrees`, spread evenly
// over `spanDegrees` (both ends included); a single dot sits at the middle of the span.
void AddDotsOnArc(Diagram& diagram, int count, int radius, double startDegrees, double spanDegrees, Ink ink);

// Where a two-character label goes that stands `distance` pixels out along the unit step
// (dx, dy): moved left by one character for up and down, by two for left, and up by two lines
// for up, so that it reads beside the point on the side away from the centre's axis.
DiagramPoint LabelAlong(const Diagram& diagram, int dx, int dy, int distance, CharacterSize character);

// Colour of a number in the diagrams: odd (heaven, yang) red, even (earth, yin) black.
constexpr Ink NumberInk(int n) { return n % 2 == 1 ? Ink::kRed : Ink::kBlack; }

}  // namespace chenglan
