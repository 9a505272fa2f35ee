/*
 * Runs a table of logging calls and compares what each one wrote with the expected level and text.
 * Every row is a closure, so calls with different signatures go through the same loop. A new
 * capture per row keeps the lines of one call apart from those of the next.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "game/common/TapDebug.h"
#include "support/PlayerFixture.h"

namespace {

// Each call writes its one line at its level, as is; a context changes
// nothing but the level of Log.
class TapDebugTest : public qmtest::PlayerTest {};

TEST_F(TapDebugTest, EachCallWritesOneLineAtItsLevel) {
    // Three closures hold this object by reference, so it must stay alive until the loop has
    // finished.
    auto& object = *engine::GameObject::Create("Context");
    struct Case {
        std::function<void()> call;
        engine::LogType type;
        std::string text;
    };
    const std::vector<Case> cases = {
        {[] { TapDebug::Log("plain"); }, engine::LogType::Log, "plain"},
        {[&] { TapDebug::Log("with context", &object); }, engine::LogType::Error, "with context"},
        {[] { TapDebug::LogFormat("{0} of {1}", 3, "five"); }, engine::LogType::Log, "3 of five"},
        {[] { TapDebug::LogError("broken"); }, engine::LogType::Error, "broken"},
        {[&] { TapDebug::LogError("broken here", &object); }, engine::LogType::Error, "broken here"},
        {[] { TapDebug::LogErrorFormat("code {0}", 7); }, engine::LogType::Error, "code 7"},
        {[] { TapDebug::LogWarning("careful"); }, engine::LogType::Warning, "careful"},
        {[&] { TapDebug::LogWarning("careful here", &object); }, engine::LogType::Warning, "careful here"},
        {[] { TapDebug::LogWarningFormat("{0}%", 50); }, engine::LogType::Warning, "50%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        qmtest::LogCapture log;
        c.call();
        // Stops the test here when nothing was written, because the next two checks index the
        // first line.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].type, c.type);
        EXPECT_EQ(log.Lines()[0].text, c.text);
    }
    // Removed by hand, as this fixture adds no scene reset of its own.
    engine::Object::DestroyImmediate(&object);
}

}  // namespace
