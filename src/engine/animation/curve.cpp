/*
 * Gives keys their slopes, evaluates the curve between them and reads curves from data.
 * WrittenKeys checks the order of the keys but leaves their values unread, so that a caller can
 * read them as the type it needs. Slopes written in the data replace those worked out from the
 * ease.
 */
#include "engine/animation/curve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace topsy {

Curve Curve::Through(std::vector<Key> keys, Ease ease) {
    const auto slope = [&](std::size_t from) {
        // There is no piece after the last key, so its slope is 0.
        if (from + 1 >= keys.size()) return 0.0f;
        return (keys[from + 1].value - keys[from].value) / (keys[from + 1].time - keys[from].time);
    };
    for (std::size_t i = 0; i < keys.size(); ++i) {
        float in = i > 0 ? slope(i - 1) : 0;
        float out = slope(i);
        // The harmonic mean is the smooth slope that cannot overshoot.
        if (ease == Ease::Smooth) in = out = in * out > 0 ? 2 * in * out / (in + out) : 0;
        // When smooth, slopes of 1 and 3 on either side give 2 * 3 / 4 = 1.5. At a peak, a dip or
        // an end key, the product is not above 0 and the slope is 0.
        keys[i].inSlope = in;
        keys[i].outSlope = ease == Ease::Step ? std::numeric_limits<float>::infinity() : out;
    }
    return {std::move(keys)};
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // The first key later than `time`. A key's own moment thus belongs to the piece after it, and
    // a step changes exactly there.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return next->value;
    const Key& from = next[-1];
    if (next == keys.end() || std::isinf(from.outSlope)) return from.value;

    // A straight line plus the bend that the two slopes give it, so that a straight piece is exact.
    const float span = next->time - from.time;
    const float rise = next->value - from.value;
    const float t = (time - from.time) / span;
    // From 0 to 1 over 1 s with level slopes, t = 0.25 gives a bend of -0.5 and a value of 0.25 -
    // 0.1875 * 0.5 = 0.15625, behind the straight line as in any gentle start.
    const float bend = Lerp(from.outSlope * span - rise, rise - next->inSlope * span, t);
    return from.value + rise * t + t * (1 - t) * bend;
}

WrittenKeys::WrittenKeys(const Data& data) {
    if (!data.IsMap()) {
        values.emplace_back(0.0f, &data);
        return;
    }
    for (const Data& member : data.Members()) {
        if (member.Key() == "ease") {
            ease = ReadAs<Ease>(member);
            continue;
        }
        const float time = member.KeyData().Float();
        // Equal times are refused as well, since the slope between two keys divides by the time
        // between them.
        if (!values.empty() && time <= values.back().first) member.Fail("keys must rise");
        // Points into `data`, which must outlive these values.
        values.emplace_back(time, &member);
    }
    if (values.empty()) data.Fail("expected at least one key");
}

void Codec<Curve>::Read(Curve& curve, const Data& data, SceneObject*) {
    const WrittenKeys written(data);
    curve.keys.clear();
    for (const auto& [time, value] : written.values) {
        curve.keys.push_back({time, value->IsList() ? ReadAs<Vector3>(*value).x : value->Float()});
    }
    curve = Curve::Through(std::move(curve.keys), written.ease);
    // A second pass, because Through has just set all slopes. Through keeps the order, so both
    // lists share an index. A key written as a list brings its value, its slope in and, as the
    // last item, its slope out.
    for (std::size_t i = 0; i < curve.keys.size(); ++i) {
        if (const Data& value = *written.values[i].second; value.IsList()) {
            curve.keys[i].inSlope = ReadAs<Vector3>(value).y;
            curve.keys[i].outSlope = value.Items().back().Float();
        }
    }
}

void Codec<Curve>::Write(const Curve& curve, FieldWriter& writer) {
    writer.BeginList();
    for (const Curve::Key& key : curve.keys) Codec<Vector2>::Write({key.time, key.value}, writer);
    writer.End();
}

}  // namespace topsy
