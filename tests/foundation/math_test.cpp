/*
 * Checks the numeric foundations: angles and vectors, rounding, ranges, random motion, Hermite
 * curves, colour packing and change detection. Most cases are pure calls with values worked out by
 * hand; those that draw random numbers use a Stage and call Start first. Exact comparison is used
 * where the result must be untouched or is an integer, and a tolerance where float arithmetic is
 * involved.
 */
#include <gmock/gmock.h>

#include "foundation/math/noise.h"
#include "foundation/math/ranges.h"
#include "foundation/math/vectors.h"
#include "foundation/mesh/graphic_object.h"
#include "foundation/mesh/hash_difs.h"
#include "foundation/mesh/hermite.h"
#include "support/stage.h"

namespace topsy {
namespace {

TEST(VectorsTest, AnglesAreNormalisedAndTheShortestTurnIsTaken) {
    struct Case {
        float got;
        float expected;
    };
    // Angles are brought into range by whole turns: -90 + 360 = 270 and 725 - 720 = 5, but 360
    // itself stays 360 and does not become 0. A difference runs from the first angle to the second
    // the short way, so 350 to 10 is +20 through zero. Angle is measured from straight up, growing
    // clockwise.
    const Case cases[] = {
        {Vectors::ValidateAngle(-90), 270},
        {Vectors::ValidateAngle(725), 5},
        {Vectors::ValidateAngle(360), 360},
        {Vectors::ValidateAngle180(270), -90},
        {Vectors::GetAngleDifference(350, 10), 20},
        {Vectors::GetAngleDifference(10, 350), -20},
        {Vectors::GetAngleDifference(-30, 30), 60},
        {Vectors::Angle({0, 1}), 0},
        {Vectors::Angle({1, 0}), 90},
    };
    for (const auto& [got, expected] : cases) EXPECT_NEAR(got, expected, 1e-4f);
    // Rotate turns counterclockwise for positive degrees, the opposite sense to Angle, which gives
    // this same pair of vectors 90 going clockwise.
    EXPECT_THAT(Vectors::Rotate({1, 0}, 90), IsNear(Vector2(0, 1)));
}

TEST(VectorsTest, LimitShortensOnlyWhatIsTooLong) {
    // (3, 4) has length 5, so shortening it to 1 divides both parts by 5. The next vector has
    // length 0.5 and must come back unchanged, hence the exact comparison.
    EXPECT_THAT(Vectors::LimitVector(Vector2(3, 4), 1), IsNear(Vector2(0.6f, 0.8f)));
    EXPECT_EQ(Vectors::LimitVector(Vector2(0.3f, 0.4f), 1), Vector2(0.3f, 0.4f));
    EXPECT_THAT(Vectors::LimitVector(Vector3(0, 0, 5), 2), IsNear(Vector3(0, 0, 2)));
}

TEST(VectorsTest, WindingOfAnOutline) {
    std::vector<Vector2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // With y pointing up these corners run counterclockwise. An empty outline counts as not
    // clockwise.
    EXPECT_FALSE(Vectors::IsCW(square));
    std::ranges::reverse(square);
    EXPECT_TRUE(Vectors::IsCW(square));
    EXPECT_FALSE(Vectors::IsCW(std::span<const Vector2>()));
}

TEST(Float3Test, RoundsHalvesToEvenAndPrints) {
    // 0.125 and 0.375 are exact in binary, so both are true ties: 12.5 goes to the even 12 and
    // 37.5 to the even 38.
    EXPECT_DOUBLE_EQ(float3::Truncate(0.125, 2), 0.12);
    EXPECT_DOUBLE_EQ(float3::Truncate(0.375, 2), 0.38);
    // Building from a Vector3 rounds to three decimals, so -2.0006 becomes -2.001.
    const float3 rounded(Vector3(0.1234f, -2.0006f, 0));
    EXPECT_DOUBLE_EQ(rounded.x, 0.123);
    EXPECT_DOUBLE_EQ(rounded.y, -2.001);
    EXPECT_EQ(float3(0.5f, 1, -2).ToString(), "float3(0.5, 1, -2)");
    EXPECT_TRUE(float3::IsZero(float3()));
}

TEST(RangesTest, LerpClampContainAndRound) {
    // 4 * 0.625 = 2.5 rounds to the even 2 and 4 * 0.875 = 3.5 to the even 4. A factor outside 0
    // to 1 is clamped first.
    EXPECT_EQ((MinMaxInt{0, 4}.Lerp(0.625f)), 2);
    EXPECT_EQ((MinMaxInt{0, 4}.Lerp(0.875f)), 4);
    EXPECT_EQ((MinMaxInt{0, 4}.Lerp(7)), 4);
    EXPECT_FLOAT_EQ((MinMaxFloat{1, 3}.Lerp(-1)), 1);
    EXPECT_FLOAT_EQ((MinMaxFloat{1, 3}.Clamp(5)), 3);
    for (const float v : {1.0f, 2.0f, 3.0f}) EXPECT_TRUE((MinMaxFloat{1, 3}.Contains(v))) << v;
    for (const float v : {0.9f, 3.1f}) EXPECT_FALSE((MinMaxFloat{1, 3}.Contains(v))) << v;
    for (const int v : {1, 3}) EXPECT_TRUE((MinMaxInt{1, 3}.Contains(v))) << v;
    for (const int v : {0, 4}) EXPECT_FALSE((MinMaxInt{1, 3}.Contains(v))) << v;
    EXPECT_EQ((MinMaxColor{Color::Black(), Color::White()}.Lerp(0.5f)), (Color{0.5f, 0.5f, 0.5f, 1}));
}

class RandomRangesTest : public Stage {};

TEST_F(RandomRangesTest, DrawsStayWithinTheirRangesAndNoiseStaysSmooth) {
    Start();
    bool sawTop = false;
    for (int i = 0; i < 200; ++i) {
        // Both ends can be drawn, unlike in a half-open range; sawTop proves that the upper one
        // does turn up.
        const int drawn = MinMaxInt{2, 4}.Random();
        ASSERT_GE(drawn, 2);
        ASSERT_LE(drawn, 4);
        sawTop |= drawn == 4;
    }
    EXPECT_TRUE(sawTop);

    RandomSinus sinus(-1, 3, 0.5f);
    RandomHermite hermite(0.5f, 1);
    float previous = hermite.GetPosition();
    for (int i = 0; i < 500; ++i) {
        sinus.AddTime(0.02f);
        hermite.AddTime(0.02f);
        ASSERT_GE(sinus.GetPosition(), -1 - 1e-4f);
        ASSERT_LE(sinus.GetPosition(), 3 + 1e-4f);
        // 0.2 is far more than the curve should move in a step of 0.02, yet small enough to show a
        // jump.
        ASSERT_LT(std::abs(hermite.GetPosition() - previous), 0.2f) << "at step " << i;
        previous = hermite.GetPosition();
    }
}

TEST(HermiteTest, RunsFromTheSecondPointToTheThird) {
    const std::vector<Vector3> points{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
    // Four points from the start index shape one piece, which runs from start + 1 to start + 2.
    // The loop form wraps, so start 3 begins at point 0; without wrapping, start 1 would need a
    // fifth point and throws.
    EXPECT_THAT(Hermite::Hermite3D(points, 0, 0, 0, 0), IsNear(points[1]));
    EXPECT_THAT(Hermite::Hermite3D(points, 0, 1, 0, 0), IsNear(points[2]));
    EXPECT_THAT(Hermite::Hermite3DLoop(points, 3, 0, 0, 0), IsNear(points[0]));
    EXPECT_THROW(Hermite::Hermite3D(points, 1, 0.5f, 0, 0), std::out_of_range);
}

TEST(ColorConverterTest, PacksWithHalvesToEvenAndSwapsRedAndBlue) {
    // The order is alpha, red, green, blue from the top byte. Green is 0.5 * 255 = 127.5, which
    // rounds to the even 128, or 0x80. Parts outside 0 to 1 are clamped.
    EXPECT_EQ(ColorConverter::Convert(Color{1, 0.5f, 0, 1}), 0xffff8000u);
    EXPECT_EQ(ColorConverter::Convert(Color{2, -1, 0, 1}), 0xffff0000u);
    // Only the bytes 22 and 44 change places; alpha 11 and green 33 stay.
    EXPECT_EQ(ColorConverter::Convert(std::uint32_t{0x11223344u}), 0x11443322u);
    const Color back = ColorConverter::ConvertToColor(0x80ff0033u);
    EXPECT_FLOAT_EQ(back.r, 1);
    EXPECT_FLOAT_EQ(back.b, 0.2f);
    EXPECT_NEAR(back.a, 0.502f, 1e-3f);
}

TEST(HashDifsTest, NoticesAChangeOfAnyValueOrOfTheirOrder) {
    HashDifs difs;
    // The first push counts as a change even though its values are all zero.
    EXPECT_TRUE(difs.Push(0, 0.0f, false));
    EXPECT_FALSE(difs.Push(0, 0.0f, false));
    EXPECT_TRUE(difs.Push(1, 0.0f, false));
    EXPECT_NE(HashDifs::GetHash(1, 2), HashDifs::GetHash(2, 1));
}

}  // namespace
}  // namespace topsy
