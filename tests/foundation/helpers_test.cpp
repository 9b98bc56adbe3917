/*
 * Checks small text, list, geometry and scene helpers. The plain tests call free functions and
 * need no scene, while the fixture tests call Start with a scene description first and then reach
 * objects by path through At and components through The. Two shuffles are told apart: the free
 * Shuffle gives equal inputs the same order on each call, whereas ListExtensions::Shuffle draws on
 * state that moves on between calls.
 */
#include "foundation/errors.h"
#include "foundation/extensions.h"
#include "foundation/misc.h"
#include "support/stage.h"

namespace topsy {
namespace {

enum class Fruit { Apple, Pear };

TEST(ExtensionsTest, MkStrJoinsTextsAndNames) {
    EXPECT_EQ(MkStr(std::vector<int>{}, ", ", "[", "]"), "[]");
    EXPECT_EQ(MkStr(std::vector<std::string>{"a", "b"}, ", "), "a, b");
    EXPECT_EQ(MkStr(std::vector<Fruit>{Fruit::Apple, Fruit::Pear}, "|"), "Apple|Pear");
}

TEST(ExtensionsTest, TruncateCountsCharactersAndNeverSplitsOne) {
    const std::string forty(40, 'x');
    EXPECT_EQ(Truncate(forty + "y", 40), forty);
    EXPECT_EQ(Truncate(forty, 40), forty);
    EXPECT_EQ(Truncate("", 3), "");
    // In UTF-8 é takes two bytes, so two characters are three bytes here; a cut after two bytes
    // would leave half a character.
    EXPECT_EQ(Truncate("héllo", 2), "hé");
    EXPECT_EQ(Truncate("日本語", 1), "日");
}

TEST(ExtensionsTest, ShuffleIsRepeatableAndKeepsTheElements) {
    // b is copied before the first shuffle, so both lists start from the same order and can only
    // differ if Shuffle keeps state between calls.
    std::vector<int> a{1, 2, 3, 4, 5, 6}, b = a;
    Shuffle(a);
    Shuffle(b);
    EXPECT_EQ(a, b);
    EXPECT_THAT(a, testing::UnorderedElementsAre(1, 2, 3, 4, 5, 6));
    std::vector<int> one{7};
    EXPECT_EQ(Shuffle(one), std::vector<int>{7});
}

TEST(ExtensionsTest, OutOfRangeNamesTheValue) {
    EXPECT_EQ(ArgumentOutOfRangeException(Fruit::Pear).paramName, "Pear");
    EXPECT_EQ(ConvertFromURL("aABpAA=="), "hi");
    EXPECT_FLOAT_EQ(InverseLerp({5, 0, 0}, {0, 0, 0}, {10, 0, 0}), 0.5f);
}

TEST(ExtensionsTest, ASubscriptionWithCancellationEndsWhenItsHandlerCancels) {
    Subject<int> stream;
    std::vector<int> seen;
    // The handler notes the value before it cancels, so 2 is still recorded; 3 is pushed
    // afterwards and no longer arrives.
    const auto source = SubscribeWithCancellation(stream, [&seen](int value, CancellationSource& cancel) {
        seen.push_back(value);
        if (value == 2) cancel.Cancel();
    });
    for (const int value : {1, 2, 3}) stream.Push(value);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_TRUE(source->IsCancellationRequested());
}

TEST(MiscTest, FromCenter) {
    // The corner is the centre less half the size: 0 - 2/2 = -1 and 0 - 4/2 = -2.
    EXPECT_EQ(RectUtils::FromCenter({0, 0}, {2, 4}), (Rect{-1, -2, 2, 4}));
}

class SceneHelpersTest : public Stage {};

TEST_F(SceneHelpersTest, TheSharedShuffleGoesOnWhereTheLastOneStopped) {
    Start("[]");
    const std::vector<int> ordered{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> a = ordered, b = ordered;
    ListExtensions::Shuffle(a);
    ListExtensions::Shuffle(b);
    // Eight elements have 40320 orders, so two successive draws hardly ever agree by chance.
    EXPECT_NE(a, b);
    EXPECT_THAT(a, testing::UnorderedElementsAreArray(ordered));
}

TEST_F(SceneHelpersTest, ChildrenRandomsAndEmission) {
    Start(R"([{name: Spray, components: [{ParticleSystem: {sprites: [test/disc]}}], children: [
                 {name: A, components: [{ParticleSystem: {sprites: [test/disc]}}]}, {name: Plain}, {name: B, components: [{ParticleSystem: {sprites: [test/disc]}}]}]},
              {name: Alone}])");
    EXPECT_EQ(Misc::GetChildTransforms(At("Spray")).size(), 3u);
    EXPECT_TRUE(Misc::GetChildTransforms(At("Alone")).empty());
    EXPECT_TRUE(Misc::GetChildTransforms(nullptr).empty());
    // The switch reaches the particle systems of the children as well, and has to pass Plain,
    // which carries none.
    Misc::EnableEmission(The<ParticleSystem>("Spray"), false);
    EXPECT_FALSE(The<ParticleSystem>("Spray").IsEmitting());
    EXPECT_FALSE(The<ParticleSystem>("Spray/A").IsEmitting());
    EXPECT_FALSE(The<ParticleSystem>("Spray/B").IsEmitting());
    // Equal ends and a bound of 1 leave a single possible result, so these random draws can be
    // compared exactly.
    EXPECT_EQ(Misc::Random(2.0f, 2.0f), 2.0f);
    EXPECT_EQ(Misc::RandomL(1), 0);
    EXPECT_EQ(Misc::FindDeepChild(At("Spray"), "B"), Ref<SceneObject>(At("Spray/B")));
    EXPECT_EQ(Misc::RandomString(12).size(), 12u);
}

}  // namespace
}  // namespace topsy
