#pragma once

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>
#include <vector>

namespace topsy::bake {

/// A value that moves in straight lines from point to point, and holds before the first and after the last.
struct Curve {
    struct Point {
        double seconds = 0;
        double value = 0;
    };

    std::vector<Point> points;  ///< At least one, in order of time.

    /// Passes through `values` at even steps from 0 to `seconds`.
    static Curve Spread(std::span<const double> values, double seconds) {
        const double step = values.size() > 1 ? seconds / (values.size() - 1) : 0;
        Curve curve;
        for (const double value : values) curve.points.push_back({step * curve.points.size(), value});
        return curve;
    }

    double At(double seconds) const {
        const auto next = std::ranges::upper_bound(points, seconds, {}, &Point::seconds);
        if (next == points.begin()) return next->value;
        const Point& last = *std::prev(next);
        if (next == points.end()) return last.value;
        return std::lerp(last.value, next->value, (seconds - last.seconds) / (next->seconds - last.seconds));
    }
};

}  // namespace topsy::bake
