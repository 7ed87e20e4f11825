#pragma once

#include <cstddef>
#include <vector>

#include "platform/ui/Geometry.h"

namespace ui {

// The part of a window whose pixels are out of date, in window points: a few disjoint
// rectangles. Overlapping rectangles merge into their bounding box, and past maxRects the whole
// region becomes one box, so that testing a view against the region stays cheap.
class DirtyRegion {
public:
    static constexpr std::size_t maxRects = 8;

    // Empty rectangles add nothing.
    void add(Rect rect);
    void add(const DirtyRegion& other);
    void clear() { rects_.clear(); }

    bool isEmpty() const { return rects_.empty(); }
    bool intersects(Rect rect) const;
    // The smallest rectangle holding the region; empty for an empty region.
    Rect bounds() const;
    const std::vector<Rect>& rects() const { return rects_; }

private:
    std::vector<Rect> rects_;
};

// The smallest rectangle holding both (either may be empty, which adds nothing).
Rect unionRect(Rect a, Rect b);
// Where both overlap; empty when they do not.
Rect intersectionRect(Rect a, Rect b);
// The smallest rectangle holding rect once transformed.
Rect transformedBoundingBox(Rect rect, const AffineTransform& transform);

}  // namespace ui
