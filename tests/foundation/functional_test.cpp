/*
 * Pins down the value types for optional and two-sided results and the lazy sequences built over
 * containers. Absence and failure travel as ordinary values: mapping applies a function only to
 * the side that is present, and a fold or a getter takes the value out at the end. None of it
 * needs a running engine.
 */
#include <gmock/gmock.h>

#include <map>
#include <memory>

#include "foundation/functional/either.h"
#include "foundation/functional/sequences.h"

namespace topsy {
namespace {

using testing::ElementsAre;

TEST(OptionTest, SomeAndNone) {
    const auto some = Option<int>::Some(1);
    const auto none = Option<int>::None();
    int out = 9;
    EXPECT_TRUE(some.ValueOut(out));
    EXPECT_EQ(out, 1);
    EXPECT_FALSE(none.ValueOut(out));
    // On None, ValueOut still writes to its argument: the 1 stored above is replaced by the type's
    // default, 0.
    EXPECT_EQ(out, 0);
    EXPECT_EQ(none.GetOrElse(5), 5);
    EXPECT_EQ(some.ToString(), "Some(1)");
    EXPECT_EQ(none.ToString(), "None");
    EXPECT_THROW(none.GetOrThrow("missing"), std::runtime_error);
    EXPECT_EQ((none | Option<int>::Some(2)).unsafeGet(), 2);
    EXPECT_EQ((some | Option<int>::Some(2)).unsafeGet(), 1);
    EXPECT_TRUE((none | none).isNone());
    EXPECT_TRUE(Option<int>().isNone());
}

TEST(OptionTest, ASomeMayHoldAnEmptyPointerAndMapKeepsItASome) {
    const auto empty = Option<std::shared_ptr<int>>::Some(nullptr);
    EXPECT_TRUE(empty.isSome());
    EXPECT_EQ(empty.ToString(), "Some()");
    // Map wraps whatever the function returns, even a null pointer, while FlatMap further down
    // hands on the function's own Option without nesting it.
    const auto mapped = Option<int>::Some(3).Map([](int) { return std::shared_ptr<int>(); });
    EXPECT_TRUE(mapped.isSome());
    int calls = 0;
    EXPECT_TRUE(Option<int>::None().Map([&](int v) { return ++calls + v; }).isNone());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Option<int>::Some(2).FlatMap([](int v) { return Option<int>::Some(v * 2); }).unsafeGet(), 4);
    EXPECT_EQ(Option<int>::Some(2).Fold([] { return 0; }, [](int v) { return v + 1; }), 3);
}

TEST(EitherTest, SidesEqualityAndHash) {
    using E = Either<int, int>;
    const E fallback;
    EXPECT_TRUE(fallback.isRight());
    EXPECT_EQ(fallback.RightValue().unsafeGet(), 0);
    const E left5 = Left(5), right5 = Right(5);
    EXPECT_EQ(left5, E(Left(5)));
    EXPECT_NE(left5, right5);
    // The hash mixes a left flag, the left value and the right value, with 0 for the missing side.
    // Left(5) gives (397 ^ 5) * 397 = 392 * 397 = 155624, and Right(5) gives 5.
    EXPECT_EQ(left5.GetHashCode(), ((1u * 397u) ^ 5u) * 397u ^ 0u);
    EXPECT_EQ(right5.GetHashCode(), ((0u * 397u) ^ 0u) * 397u ^ 5u);
    EXPECT_EQ(left5.ToString(), "Left(5)");

    const Either<std::string, int> parsed = 42;
    EXPECT_EQ(parsed.MapRight([](int v) { return v + 1; }).unsafeGetRight(), 43);
    EXPECT_EQ(parsed.MapLeft([](const std::string& s) { return s.size(); }).unsafeGetRight(), 42);
    const Either<std::string, int> failed = std::string("bad");
    EXPECT_EQ(failed.FlatMapRight([](int v) { return Either<std::string, int>(v); }).unsafeGetLeft(), "bad");
    EXPECT_EQ(failed.Fold([](const std::string&) { return 1; }, [](int) { return 2; }), 1);
}

TEST(SequenceTest, CollectAndFlattenAreLazyAndWalkAgain) {
    const std::vector<int> items{1, 2, 3, 4};
    int calls = 0;
    auto evens =
        Collect(items, [&](int v) { return (++calls, v % 2 == 0) ? Option<int>::Some(v * 10) : Option<int>::None(); });
    // Building the sequence runs nothing. Each walk then calls the function for all 4 items, so
    // two walks make 8 calls, and no results are kept between them.
    EXPECT_EQ(calls, 0);
    std::vector<int> walked;
    for (int v : evens) walked.push_back(v);
    EXPECT_THAT(walked, ElementsAre(20, 40));
    for (int v : evens) (void)v;
    EXPECT_EQ(calls, 8);

    const std::vector<Option<int>> options{Option<int>::Some(1), Option<int>::None(), Option<int>::Some(3)};
    auto flat = Flatten(options);
    EXPECT_THAT(std::vector<int>(flat.begin(), flat.end()), ElementsAre(1, 3));

    EXPECT_EQ(FirstOpt(items, [](int v) { return v > 2; }).unsafeGet(), 3);
    EXPECT_TRUE(FirstOpt(items, [](int v) { return v > 9; }).isNone());
    const std::map<std::string, int> table{{"a", 0}};
    // Presence of the key decides, so a stored 0 is still Some.
    EXPECT_TRUE(Get(table, std::string("a")).isSome());
    EXPECT_TRUE(Get(table, std::string("b")).isNone());
    // The function would throw if it ran, which shows that a false condition skips it.
    EXPECT_TRUE(Opt(false, [&]() -> int { throw std::logic_error("called"); }).isNone());
    EXPECT_TRUE(TryDownCast<std::runtime_error>(static_cast<std::exception*>(nullptr)).isNone());
}

}  // namespace
}  // namespace topsy
