#include "foundations/extensions/BoundsExtensions.h"

#include <algorithm>

namespace Thornquill::Extensions {

engine::Bounds BoundsExtensions::AddPoint(engine::Bounds bounds, engine::Vector3 point) {
    const engine::Vector3 min = bounds.Min();
    const engine::Vector3 max = bounds.Max();
    for (int i = 0; i < 3; ++i) {
        const float lo = std::min(min[i], point[i]);
        const float hi = std::max(max[i], point[i]);
        // Only a grown axis is rebuilt: going through min and max and back would round, and
        // a point inside must leave the box exactly as it was.
        if (lo == min[i] && hi == max[i]) continue;
        bounds.size[i] = hi - lo;
        bounds.center[i] = lo + bounds.size[i] * 0.5f;
    }
    return bounds;
}

engine::BoundsInt BoundsExtensions::AddPoint(engine::BoundsInt bounds, engine::Vector3Int point) {
    bounds.SetMinMax(glm::min(bounds.Min(), point), glm::max(bounds.Max(), point));
    return bounds;
}

}  // namespace Thornquill::Extensions
