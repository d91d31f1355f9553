// WayPointPath: the walking rules the waypoint movers share, and their list of waypoints (kept
// in recycled blocks: every mover of a spawned section copies its template's list). A walk goes up
// or down the list; with reverseAfterCompletion it turns back at either end, otherwise it wraps
// round.
//
//   forward = WayPointPath::Direction(index, count, forward, reverse);
//   index = WayPointPath::NextIndex(index, count, forward);
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/RecycledBlocks.h"
#include "engine/math/Math.h"

using WayPointList = std::vector<engine::Vector3, engine::RecycledAllocator<engine::Vector3>>;

struct WayPointPath {
    // The direction after reaching `index`: only a back-and-forth walk turns, at its ends.
    static bool Direction(int32_t index, int32_t count, bool forward, bool reverse) {
        if (!reverse) return forward;
        if (forward && index + 1 == count) return false;
        if (!forward && index == 0) return true;
        return forward;
    }
    // The index after `index`, one step in the walking direction; past an end it wraps.
    static int32_t NextIndex(int32_t index, int32_t count, bool forward) {
        const int32_t end = forward ? count - 1 : 0;
        if (index != end) return forward ? index + 1 : index - 1;
        return forward ? 0 : count - 1;
    }
    static bool Valid(int32_t index, size_t count) {
        return index >= 0 && static_cast<size_t>(index) < count;
    }
};
