/*
 * Checks that log calls reach both the engine's own log and the static events of Log. A Listener
 * writes what it hears from the different events into one list, so their relative order can be
 * compared, while EngineLines drains the host's log. Tests that compare engine lines drain the log
 * once beforehand, so that only their own lines are left to match.
 */
#include "foundation/log.h"

#include "foundation/errors.h"
#include "support/stage.h"

namespace topsy {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Subscribes to every event of the log and notes what each receives.
class Listener final : public Referent {
public:
    // Each handler is registered with this as its owner and also captures this. Nothing is
    // unsubscribed by hand: the handlers must fall silent when the owner dies.
    Listener() {
        Log::infoEvent().Add({this, [this](const std::string& m) { heard.push_back("info " + m); }});
        Log::warningEvent().Add({this, [this](const std::string& m) { heard.push_back("warning " + m); }});
        Log::errorEvent().Add({this, [this](const std::string& m) { heard.push_back("error " + m); }});
        Log::exceptionEvent().Add(
            {this, [this](const std::exception_ptr& e) { heard.push_back("exception " + ExceptionText(e)); }});
        Log::setCustomKeyEvent().Add(
            {this, [this](const Log::CustomKey& k) { heard.push_back("key " + k.key + "=" + k.value); }});
    }

    std::vector<std::string> heard;
};

class LogTest : public Stage {
protected:
    LogTest() { Start(); }

    // Taking the log empties it, so a second call returns only lines written since. The faults are
    // taken too and dropped, as these tests log errors on purpose.
    std::vector<std::string> EngineLines() {
        std::vector<std::string> lines;
        for (const LogLine& line : driver_->Host().TakeLog()) lines.push_back(line.text);
        TakeFaults();
        return lines;
    }
};

TEST_F(LogTest, EveryLevelButDebugIsRaisedAfterTheEngineLogIsWritten) {
    EngineLines();
    Listener listener;
    Log::Debug("d");
    Log::Info("i");
    Log::Warning("w");
    Log::Error("e");
    Log::Exception(std::make_exception_ptr(std::runtime_error("x")));
    EXPECT_THAT(listener.heard, ElementsAre("info i", "warning w", "error e", "exception x"));
    EXPECT_THAT(EngineLines(), ElementsAre("d", "i", "w", "e", "x"));
}

TEST_F(LogTest, ContextGoesToTheEngineLogAndTheKeyEventButNotToTheMessageEvents) {
    EngineLines();
    Listener listener;
    Log::Error("lost", "k", "v");
    Log::Exception(std::make_exception_ptr(std::runtime_error("boom")), "k2", "v2");
    // The key event comes before the message it belongs to, and the message arrives bare; the
    // context text is added only to the engine line.
    EXPECT_THAT(listener.heard, ElementsAre("key k=v", "error lost", "key k2=v2", "exception boom"));
    const auto lines = EngineLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "lost. Context=[k, v]");
    EXPECT_THAT(lines[1], HasSubstr("Context=[k2, v2]"));
    EXPECT_THAT(lines[1], HasSubstr("boom"));
}

TEST_F(LogTest, LogTDispatchesByLevelAndRefusesOthers) {
    EngineLines();
    Listener listener;
    // With the Exception level the plain text is wrapped in an exception, whose text the listener
    // reads back as "made".
    Log::LogT("made", LogT::Exception);
    Log::LogT("plain", LogT::Info);
    EXPECT_THAT(listener.heard, ElementsAre("exception made", "info plain"));
    EngineLines();
    try {
        // 7 names no level. The refusal has to come before anything is written, which the empty
        // engine log below confirms.
        Log::LogT("never", static_cast<LogT>(7));
        FAIL();
    } catch (const ArgumentOutOfRange& error) {
        EXPECT_EQ(error.paramName, "logT");
        EXPECT_EQ(error.actualValue, "7");
    }
    EXPECT_THAT(EngineLines(), testing::IsEmpty());
}

TEST_F(LogTest, ASubscriberThatIsGoneHearsNothing) {
    auto listener = std::make_unique<Listener>();
    // This reference points into the listener and is valid only until reset; nothing may read it
    // after that.
    auto& heard = listener->heard;
    Log::SetCustomKey("a", "b");
    EXPECT_THAT(heard, ElementsAre("key a=b"));
    listener.reset();
    Log::Info("after");  // would crash if the dead listener were still called
    EngineLines();
}

}  // namespace
}  // namespace topsy
