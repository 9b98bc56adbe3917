/*
 * Checks typed values that are kept in Preferences under a key: the default for a missing key, the
 * exact round trip, and the fallback for a date that cannot be read. The tests go through PrefVal
 * and, where the stored form matters, also look at the raw string in Preferences. A date is stored
 * as a decimal count of ticks from the year one, while DateTime counts from the Unix epoch, so
 * kUnixEpochTicks is the shift between the two.
 */
#include "foundation/stored_value.h"

#include "engine/storage/preferences.h"
#include "support/stage.h"

namespace topsy {
namespace {

class StoredValueTest : public Stage {
protected:
    void SetUp() override { Start(); }
};

TEST_F(StoredValueTest, AFreshStoreGivesTheDefaultsSilently) {
    EXPECT_EQ(PrefVal::Int("count", 7).Get(), 7);
    EXPECT_EQ(PrefVal::Float("volume", 0.5f).Get(), 0.5f);
    EXPECT_EQ(PrefVal::String("name", "Ada").Get(), "Ada");
    const DateTime start{DateTimeTicks(123)};
    EXPECT_EQ(PrefVal::DateTime("when", start).Get(), start);
}

TEST_F(StoredValueTest, WhatIsSetIsReadBackExactlyAndSavedAtOnce) {
    auto volume = PrefVal::Float("volume", 0.5f);
    volume.Set(2);
    EXPECT_EQ(volume.Get(), 2);
    auto count = PrefVal::Int("count", 7);
    count.Set(0);
    // A second PrefVal on the same key sees the 0, so the value lives in the store and not in the
    // object that set it.
    EXPECT_EQ(PrefVal::Int("count", 7).Get(), 0);  // a zero is stored, not missing
    auto when = PrefVal::DateTime("when", {});
    // A tick is a ten-millionth of a second. A clock of whole microseconds would give multiples of
    // ten, so the added 3 makes a store that rounds the last digit fail.
    const DateTime moment =
        std::chrono::time_point_cast<DateTimeTicks>(std::chrono::system_clock::now()) + DateTimeTicks(3);
    when.Set(moment);
    EXPECT_EQ(when.Get(), moment);
    EXPECT_EQ(Preferences::GetString("when"),
              std::to_string(moment.time_since_epoch().count() + DateTimeSerializer::kUnixEpochTicks));
}

TEST_F(StoredValueTest, AnUnreadableDateFallsBackWithOneError) {
    const DateTime fallback{DateTimeTicks(42)};
    // The cases include a word, digits with a tail, a negative count and a number too large for a
    // signed 64-bit integer.
    for (const char* stored : {"soon", "12x", "-5", "9999999999999999999", ""}) {
        Preferences::SetString("when", stored);
        EXPECT_EQ(PrefVal::DateTime("when", fallback).Get(), fallback) << stored;
        EXPECT_THAT(TakeFaults(), testing::ElementsAre(testing::HasSubstr(
                                      fmt::format("Error parsing: key=when, result={}. Falling back", stored))));
        EXPECT_EQ(Preferences::GetString("when"), stored);  // nothing is written back
    }
}

TEST_F(StoredValueTest, TheYearOneAndTheUnixEpochAreReadable) {
    EXPECT_EQ(DateTimeSerializer::instance->Read("0").unsafeGet().time_since_epoch().count(),
              -DateTimeSerializer::kUnixEpochTicks);
    EXPECT_EQ(DateTimeSerializer::instance->Read("621355968000000000").unsafeGet(), DateTime{});
    // The last tick of the year 9999 is accepted and the next one refused: 3155378976000000000
    // ticks are 3652059 whole days.
    EXPECT_TRUE(DateTimeSerializer::instance->Read("3155378975999999999").isSome());
    EXPECT_TRUE(DateTimeSerializer::instance->Read("3155378976000000000").isNone());
}

}  // namespace
}  // namespace topsy
