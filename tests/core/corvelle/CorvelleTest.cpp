/*
 * Exercises the core helpers on a fixture that supplies a data folder and steps frames by hand:
 * JSON records kept in files, the one-time start of Firebase, identifier checks, tagged logging,
 * the millisecond clock and panel state changes. The storage tests plant and inspect the raw files
 * behind a store. The Firebase tests advance frames because the returned tasks complete only as
 * frames pass.
 */
#include <chrono>
#include <filesystem>
#include <fstream>

#include "support/runtime/RuntimeFixture.h"
#include "core/corvelle/BasePanel.h"
#include "core/corvelle/Cv.h"
#include "core/corvelle/FirebaseUtil.h"
#include "core/corvelle/JsonStorage.h"
#include "engine/core/File.h"
#include "engine/core/Record.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "platform/sdk/FirebaseSdk.h"

using namespace Corvelle::Core;
using Plinthar::GameServices::InitResult;

namespace {

// The round-trip test compares the exact JSON text, so a field added to or renamed in QM_FIELDS
// changes that expectation too.
struct Counter {
    int Count = 0;
    std::string Name;
    QM_FIELDS(Counter, Count, Name)
};

class CorvelleTest : public qmtest::RuntimeTest {
protected:
    // The key itself is the file name in the data folder, with no extension added.
    std::filesystem::path PathOf(const std::string& key) { return data_.Path() / key; }
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // store opens the file.
    void Write(const std::string& key, const std::string& text) { std::ofstream(PathOf(key)) << text; }
};

TEST_F(CorvelleTest, JsonStorageRoundTripsAndSavesUnreadData) {
    JsonStorage<Counter> fresh("counter");
    fresh.Save();  // never read: loads (a new record), then writes it
    EXPECT_EQ(engine::File::ReadAllText(PathOf("counter")), R"({"Count":0,"Name":""})");
    fresh.Data().Count = 3;
    fresh.Data().Name = "x";
    fresh.Save();
    JsonStorage<Counter> again("counter");
    EXPECT_EQ(again.Data().Count, 3);
    EXPECT_EQ(again.Data().Name, "x");
    // Data() hands out one and the same record each time, which is why edits made through the
    // reference are there for Save() to write.
    EXPECT_EQ(&again.Data(), &again.Data());
}

TEST_F(CorvelleTest, JsonStorageDeletesWhatItCannotRead) {
    // Three ways to be unreadable: text that is not JSON, valid JSON that holds no record, and a
    // record whose Count has the wrong type.
    for (const char* text : {"{not json", "null", R"({"Count":"three"})"}) {
        Write("broken", text);
        qmtest::LogCapture log;
        JsonStorage<Counter> store("broken");
        EXPECT_EQ(store.Data().Count, 0) << text;
        // The store loads on first use, so this check has to follow Data(): reading the bad file
        // is what removes it.
        EXPECT_FALSE(std::filesystem::exists(PathOf("broken"))) << text;
        store.Save();
        EXPECT_TRUE(std::filesystem::exists(PathOf("broken")));
    }
    // A missing file is simply a new record.
    JsonStorage<Counter> missing("missing");
    EXPECT_EQ(missing.Data().Count, 0);
    EXPECT_FALSE(std::filesystem::exists(PathOf("missing")));
}

TEST_F(CorvelleTest, JsonStorageLogsAFailedWriteAndKeepsTheRecord) {
    std::filesystem::create_directory(PathOf("taken"));  // a folder where the file should go
    // A folder with something in it cannot be cleared away by a plain remove, so the write has no
    // way to succeed.
    std::ofstream(PathOf("taken") / "keep") << "x";
    JsonStorage<Counter> store("taken");
    store.Data().Count = 5;
    qmtest::LogCapture log;
    EXPECT_NO_THROW(store.Save());
    EXPECT_EQ(store.Data().Count, 5);
    // Either log type will do, but only one line in all. The capture starts after Data() has
    // loaded the record, so it counts just what Save() logs.
    EXPECT_EQ(log.Count(engine::LogType::Exception) + log.Count(engine::LogType::Error), 1);
}

TEST_F(CorvelleTest, FirebaseStartsOnceAfterTheFirstFrame) {
    auto& firebase = FirebaseUtil::Instance();
    auto first = firebase.Initialize();
    auto second = firebase.Initialize();
    // This is already true while both tasks are still pending, so it does not tell a caller that
    // Firebase is ready; the task result does.
    EXPECT_TRUE(firebase.IsInitialized());
    Frames(1);  // the first frame completes the environment; the check answers a frame later
    EXPECT_FALSE(first.IsCompleted());
    Frames(2);
    ASSERT_TRUE(first.IsCompleted());
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(first.Result(), InitResult::Success);
    auto third = firebase.Initialize();
    // Once the result is known, a further call returns a finished task without another frame, and
    // the check count below stays at 1.
    EXPECT_TRUE(third.IsCompleted());
    EXPECT_EQ(platform::sdk::FirebaseSdk::CheckCount(), 1);
    EXPECT_EQ(platform::sdk::FirebaseSdk::FixCount(), 0);
}

TEST_F(CorvelleTest, FirebaseUnavailableStaysFailedAfterTheFix) {
    platform::sdk::FirebaseSdk::SetDependencyStatus(2);
    auto task = FirebaseUtil::Instance().Initialize();
    // This path includes a fix attempt, so it is given four frames where the plain start above is
    // given three.
    Frames(4);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), InitResult::Failure);
    EXPECT_EQ(platform::sdk::FirebaseSdk::FixCount(), 1);
}

TEST_F(CorvelleTest, InnerIdentifiers) {
    EXPECT_TRUE(Cv::IsInnerIdentifier("com.quillmarsh.wordsearch.inner"));
    // Only the end of the identifier counts and no dot is needed before the word, unlike
    // AppRuntime::IsDebugPackage, which refuses "a.binner".
    EXPECT_TRUE(Cv::IsInnerIdentifier("com.quillmarsh.wordsearchinner"));
    EXPECT_FALSE(Cv::IsInnerIdentifier("com.inner.wordsearch"));
}

TEST_F(CorvelleTest, CoreLoggerIsTaggedAndResolveIsTheRegistrys) {
    qmtest::LogCapture log;
    Cv::Log(std::string("hello"), Plinthar::GameServices::LogLevel::Warn);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Cv_CORE hello");
    // Nothing is registered for this interface here, so the lookup gives null rather than
    // throwing.
    EXPECT_EQ(Cv::Resolve<Plinthar::GameServices::IPackageAPI>(), nullptr);
}

TEST(TimeUtilTest, UnixMilliseconds) {
    using namespace std::chrono;
    auto before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    auto now = TimeUtil::TimeMilliseconds();
    auto after = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_GE(now, before);
    // duration_cast cuts off the fraction, so a clock that rounds up could read one more than
    // after; the extra millisecond allows for that.
    EXPECT_LE(now, after + 1);
}

class BasePanelTest : public qmtest::RuntimeTest {};

TEST_F(BasePanelTest, TransitionsFollowTheAllowedStates) {
    auto* parent = engine::GameObject::CreateUI("Root");
    auto* panelObject = engine::GameObject::CreateUI("Panel", parent->GetTransform());
    // Added after the panel, the sibling leaves the panel at index 0, so finding it at index 1
    // later proves that Enter() moved it.
    engine::GameObject::CreateUI("Sibling", parent->GetTransform());
    auto* panel = panelObject->AddComponent<BasePanel>();
    ASSERT_NE(panel->Group(), nullptr);
    EXPECT_EQ(panel->Group()->Alpha(), 0.0f) << "hidden from creation";
    std::vector<std::string> seen;
    panel->OnEnterEvent.push_back([&] { seen.push_back("enter"); });
    panel->OnPauseEvent.push_back([&] { seen.push_back("pause"); });

    EXPECT_TRUE(panel->Enter());
    EXPECT_EQ(parent->GetChild(1), panelObject) << "entering brings it on top";
    EXPECT_EQ(panel->Group()->Alpha(), 1.0f);
    EXPECT_FALSE(panel->Resume()) << "resume only from pause";
    EXPECT_TRUE(panel->Pause());
    EXPECT_FALSE(panel->Group()->BlocksRaycasts());
    EXPECT_FALSE(panel->Exit()) << "no exit from pause";
    // A paused panel comes back through Resume(), not by entering again.
    EXPECT_FALSE(panel->CanEnter());
    EXPECT_TRUE(panel->Resume());
    EXPECT_TRUE(panel->Group()->BlocksRaycasts());
    EXPECT_TRUE(panel->Exit());
    EXPECT_EQ(panel->CurrentPanelState(), PanelState::Exit);
    // Resume() raised neither event, so enter is seen once although the panel became active twice.
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "pause"}));
}

}  // namespace
