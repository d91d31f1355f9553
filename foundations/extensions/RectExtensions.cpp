#include "foundations/extensions/RectExtensions.h"

#include <algorithm>

namespace Thornquill::Extensions {

engine::Rect RectExtensions::AddPoint(engine::Rect rect, engine::Vector2 point) {
    const engine::Vector2 min = rect.Min();
    const engine::Vector2 max = rect.Max();
    const float xMin = std::min(min.x, point.x), xMax = std::max(max.x, point.x);
    const float yMin = std::min(min.y, point.y), yMax = std::max(max.y, point.y);
    // Only a grown axis is rebuilt, so that a point inside leaves the rectangle exactly as it
    // was rather than rounded through its far corner.
    if (xMin != min.x || xMax != max.x) {
        rect.x = xMin;
        rect.width = xMax - xMin;
    }
    if (yMin != min.y || yMax != max.y) {
        rect.y = yMin;
        rect.height = yMax - yMin;
    }
    return rect;
}

engine::RectInt RectExtensions::AddPoint(engine::RectInt rect, engine::Vector2Int point) {
    rect.SetMinMax(glm::min(rect.Min(), point), glm::max(rect.Max(), point));
    return rect;
}

}  // namespace Thornquill::Extensions
