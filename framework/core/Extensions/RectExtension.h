/*
 * Scales a rectangle about a pivot by moving its edges and rebuilding it from them.
 */
#pragma once

#include "engine/math/Rect.h"

struct RectExtension {
    // Every edge's distance from the pivot is multiplied by scale.
    static Orvo::Rect ScaleSizeBy(const Orvo::Rect& rect, float scale, Orvo::Vector2 pivotPoint) {
        // With x 10, width 20, scale 2 and pivot 20, the edges 10 and 30 move to 0 and 40.
        float xMin = (rect.x - pivotPoint.x) * scale + pivotPoint.x;
        float xMax = (rect.x + rect.width - pivotPoint.x) * scale + pivotPoint.x;
        float yMin = (rect.y - pivotPoint.y) * scale + pivotPoint.y;
        float yMax = (rect.y + rect.height - pivotPoint.y) * scale + pivotPoint.y;
        return Orvo::Rect::MinMaxRect(xMin, yMin, xMax, yMax);
    }
    // Pivoting on the centre keeps the centre where it is.
    static Orvo::Rect ScaleSizeBy(const Orvo::Rect& rect, float scale) {
        return ScaleSizeBy(rect, scale, rect.center());
    }
};
