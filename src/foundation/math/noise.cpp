/*
 * Advances two random signals by elapsed time and reads them back without changing them. The
 * Hermite one slides a window of four points along, and the sine one draws a new period when the
 * current one ends. Both carry leftover time into the next stretch.
 */
#include "foundation/math/noise.h"

#include <cmath>

#include "foundation/mesh/hermite.h"
#include "foundation/misc.h"

namespace topsy {
namespace {

constexpr float kTau = 6.2831855f;
constexpr float kPi = 3.1415927f;

}  // namespace

RandomHermite::RandomHermite(float min, float max) : m_Min(min), m_Max(max) {
    float time = 0;
    for (std::size_t i = 0; i < m_Position.size(); ++i) {
        if (i > 0) time += Misc::Random(m_Min, m_Max);
        m_Position[i] = {time, Misc::Random(0.0f, 1.0f)};
    }
    m_Time = Misc::Random(m_Position[1].x, m_Position[2].x);
}

void RandomHermite::AddTime(float seconds) {
    m_Time += seconds;
    // A long stall may pass several points.
    while (m_Time > m_Position[2].x) {
        // Rebasing by the first step keeps the times small however long this runs: points at 0, 2,
        // 5 and 6 with time 5.5 become 0, 3, 4 and a new one, with time 3.5.
        const float d = m_Position[1].x - m_Position[0].x;
        for (std::size_t i = 0; i + 1 < m_Position.size(); ++i) {
            m_Position[i] = {m_Position[i + 1].x - d, m_Position[i + 1].y};
        }
        m_Position[3] = {m_Position[2].x + Misc::Random(m_Min, m_Max), Misc::Random(0.0f, 1.0f)};
        m_Time -= d;
        // A step of no length takes nothing off the time, so the loop could otherwise spin
        // forever.
        if (d <= 0) break;
    }
}

float RandomHermite::GetPosition() const {
    const float span = m_Position[2].x - m_Position[1].x;
    const float mu = span > 0 ? (m_Time - m_Position[1].x) / span : 0;
    return Hermite::Hermite2D(m_Position, 0, mu, 0.05f, 0.5f).y;
}

RandomSinus::RandomSinus(float min, float max, float variation)
    : m_Min(min), m_Max(max), m_Variation(variation), m_Time(Misc::Random(0.0f, kTau)), m_SinWidth(kTau) {}

void RandomSinus::AddTime(float seconds) {
    m_Time += seconds;
    while (m_Time > m_SinWidth) {
        m_Time -= m_SinWidth;
        const float r = Misc::Random(m_Variation, 1.0f);
        const float width = 2 * kPi * r;
        m_TimeMul = 1 / r;
        // Scaling the leftover with the period keeps the sine's phase, so the value doesn't jump:
        // 0.4 left at multiplier 1 becomes 0.2 at multiplier 2.
        m_Time *= width / m_SinWidth;
        m_SinWidth = width;
        if (width <= 0) break;
    }
}

float RandomSinus::GetPosition() const {
    const float x = (std::sin(m_Time * m_TimeMul) + 1) / 2;
    return m_Max * x + m_Min * (1 - x);
}

}  // namespace topsy
