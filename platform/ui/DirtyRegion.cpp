/*
 * Keeps the out-of-date part of a window as a short list of disjoint rectangles, and supplies the
 * rectangle arithmetic that list relies on. Every input first goes through normalised, which flips
 * negative sizes and drops empty or non-finite rectangles, so stored rectangles have positive,
 * finite sizes. add merges a new rectangle with each stored one it overlaps and collapses the list
 * to its bounding box once it grows past maxRects. intersects and bounds only read the list.
 */
#include "platform/ui/DirtyRegion.h"

#include <algorithm>

namespace ui {

namespace {

// Normalised (non-negative size), or nothing when rect covers no area or is not finite.
bool normalised(Rect rect, Rect& out) {
    // A NaN width passes this test, because NaN != 0 is true; it is turned away by the finiteness
    // check below instead.
    if (!(rect.width != 0 && rect.height != 0)) return false;
    // For example, {10, 5, -4, 3} becomes {6, 5, 4, 3}.
    out = {rect.minX(), rect.minY(), rect.maxX() - rect.minX(), rect.maxY() - rect.minY()};
    return std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.width) && std::isfinite(out.height);
}

// Comparisons are strict, so {0, 0, 10, 10} and {10, 0, 5, 5}, which only share an edge, do not
// overlap. Both inputs must already be normalised.
bool overlaps(Rect a, Rect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

Rect unionRect(Rect a, Rect b) {
    Rect na, nb;
    bool hasA = normalised(a, na), hasB = normalised(b, nb);
    // With both inputs empty, the result is the zero rectangle.
    if (!hasA) return hasB ? nb : Rect{};
    if (!hasB) return na;
    double minX = std::min(na.x, nb.x), minY = std::min(na.y, nb.y);
    double maxX = std::max(na.maxX(), nb.maxX()), maxY = std::max(na.maxY(), nb.maxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect intersectionRect(Rect a, Rect b) {
    Rect na, nb;
    if (!normalised(a, na) || !normalised(b, nb) || !overlaps(na, nb)) return {};
    double minX = std::max(na.x, nb.x), minY = std::max(na.y, nb.y);
    double maxX = std::min(na.maxX(), nb.maxX()), maxY = std::min(na.maxY(), nb.maxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

// All four corners are mapped, so a rotation still yields a box around the whole shape. For
// example, {0, 0, 2, 1} turned a quarter turn maps (x, y) to (-y, x) and gives about {-1, 0, 1,
// 2}.
Rect transformedBoundingBox(Rect rect, const AffineTransform& transform) {
    Point corners[] = {transform.apply({rect.x, rect.y}), transform.apply({rect.maxX(), rect.y}),
                       transform.apply({rect.x, rect.maxY()}), transform.apply({rect.maxX(), rect.maxY()})};
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void DirtyRegion::add(Rect rect) {
    Rect merged;
    if (!normalised(rect, merged)) return;
    // A merged box can reach rectangles it did not overlap before: merge until none is left.
    for (auto it = rects_.begin(); it != rects_.end();) {
        if (overlaps(*it, merged)) {
            merged = unionRect(merged, *it);
            rects_.erase(it);
            it = rects_.begin();
        } else {
            ++it;
        }
    }
    rects_.push_back(merged);
    // The ninth disjoint rectangle collapses the list to one box. bounds is read before assign
    // replaces the list.
    if (rects_.size() > maxRects) {
        Rect all = bounds();
        rects_.assign(1, all);
    }
}

void DirtyRegion::add(const DirtyRegion& other) {
    for (const Rect& rect : other.rects_) add(rect);
}

bool DirtyRegion::intersects(Rect rect) const {
    Rect n;
    if (!normalised(rect, n)) return false;
    return std::any_of(rects_.begin(), rects_.end(), [&](const Rect& r) { return overlaps(r, n); });
}

// The zero rectangle it starts from adds nothing to unionRect, so an empty region returns {0, 0,
// 0, 0}.
Rect DirtyRegion::bounds() const {
    Rect all;
    for (const Rect& rect : rects_) all = unionRect(all, rect);
    return all;
}

}  // namespace ui
