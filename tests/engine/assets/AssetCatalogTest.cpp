/*
 * Drives the shared asset catalogue frame by frame and checks when loads finish, what keeps an
 * asset alive and what a failed load reports. A test starts a load, usually calls Step() to run
 * one frame, then reads the handle, the Probe counters or the list of loaded assets. The catalogue
 * is a single shared instance, so the fixture resets it around each test and initialises it from
 * the same folder. A successful load holds its reference until Release(), so tests give back what
 * they loaded.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/tasks/Task.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

// An asset type that counts how many of it live, to see when the catalogue frees one.
struct Probe {
    static inline int made = 0;
    static inline int freed = 0;
    // Only this constructor raises made. A copy would skip it and still raise freed when
    // destroyed, so loaders must build a Probe in place, as make_shared does, to keep the two
    // counts comparable.
    explicit Probe(std::string t) : text(std::move(t)) { ++made; }
    ~Probe() { ++freed; }
    std::string text;
};

// A type nobody registered a loader for.
struct Unloadable {};

// Its loader throws for one file name and accepts the rest, so the same type can fail in a single
// load and in the middle of a label load.
struct Picky {};

class AssetCatalogTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Probe::made = Probe::freed = 0;
        C().Reset();
        // The bytes go into the text unchanged, so tests can compare a Probe with the whole file,
        // final newline included.
        C().RegisterLoader<Probe>([](const AssetLocation&, std::vector<std::uint8_t> bytes) {
            return std::make_shared<Probe>(std::string(bytes.begin(), bytes.end()));
        });
        C().RegisterLoader<Picky>([](const AssetLocation& l, std::vector<std::uint8_t>) -> std::shared_ptr<Picky> {
            // The files labelled Config come in the order BgSet, StringDescription, Extra, so a
            // Config load as Picky fails on its second file, after one has already loaded.
            if (l.name == "StringDescription") throw std::runtime_error("Picky refuses " + l.address);
            return std::make_shared<Picky>();
        });
        C().Initialize(std::filesystem::path(QM_FIXTURES_DIR) / "assets/catalog");
    }
    // Runs in the reverse order of SetUp(), so the catalogue lets go of its assets while the base
    // fixture is still up.
    void TearDown() override {
        C().Reset();
        PlayerTest::TearDown();
    }
    static AssetCatalog& C() { return AssetCatalog::Instance(); }

    // References the catalogue holds on `address` as a T; 0 when it is not loaded.
    template <typename T>
    static int References(const std::string& address) {
        // Address and type must both match: a file loaded as a Probe and as a TextAsset has two
        // entries under one address, each with its own count.
        for (auto& a : C().LoadedAssets()) {
            if (a.location.address == address && a.type == typeid(T)) return a.references;
        }
        return 0;
    }
};

// The handle is taken by value so that the coroutine frame keeps its own copy while suspended; a
// reference could dangle by the time it resumes. The string behind out must outlive the task.
Task<> AwaitText(AssetHandle<std::shared_ptr<TextAsset>> handle, std::string* out) {
    auto asset = co_await handle.GetTask();
    *out = asset->Text();
}

TEST_F(AssetCatalogTest, LoadCompletesInTheNextUpdateNeverInsideTheCall) {
    auto handle = C().Load<TextAsset>("WordMap/L1.json");
    int calls = 0;
    handle.OnCompleted([&](const auto& h) {
        ++calls;
        EXPECT_EQ(h.Status(), LoadStatus::Succeeded);
    });
    std::string awaited;
    auto waiter = AwaitText(handle, &awaited);
    // Until the next frame the handle reports None and Result() gives null. It does not throw, as
    // it would on a released handle.
    EXPECT_FALSE(handle.IsDone());
    EXPECT_EQ(handle.Status(), LoadStatus::None);
    EXPECT_EQ(handle.Result(), nullptr);

    bool doneInUpdate = false;
    // Samples IsDone() from within the frame. Looking only after Step() could not tell whether the
    // load finished before or after the update handlers.
    P().OnUpdate.Add([&] { doneInUpdate = handle.IsDone(); });
    Step();
    EXPECT_TRUE(doneInUpdate) << "the load completes before the frame's update handlers";
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(handle.Result()->Text(), R"({"level":1})");
    // The name is the file's stem, with neither the folder nor the extension of its address.
    EXPECT_EQ(handle.Result()->Name(), "L1");
    EXPECT_TRUE(waiter.IsCompletedSuccessfully());
    EXPECT_EQ(awaited, R"({"level":1})");
    handle.Release();
}

TEST_F(AssetCatalogTest, LoadStartedInsideAFrameCompletesInTheNextOne) {
    AssetHandle<std::shared_ptr<TextAsset>> fromPost, fromUpdate;
    MainThreadDispatcher::Instance().Post([&] { fromPost = C().Load<TextAsset>("UI/UIHome"); });
    auto id = P().OnUpdate.Add([&] { fromUpdate = C().Load<TextAsset>("BgSet"); });
    Step();
    // Without this the second Step() would run the handler again and overwrite fromUpdate with a
    // new, unfinished load, leaving the first one unreleased.
    P().OnUpdate.Remove(id);
    // Posted work runs before the frame's waits are polled; it still waits a frame.
    EXPECT_FALSE(fromPost.IsDone());
    EXPECT_FALSE(fromUpdate.IsDone());
    Step();
    EXPECT_EQ(fromPost.Status(), LoadStatus::Succeeded);
    EXPECT_EQ(fromUpdate.Status(), LoadStatus::Succeeded);
    fromPost.Release();
    fromUpdate.Release();
}

TEST_F(AssetCatalogTest, WaitForCompletionFinishesAtOnceAndOnlyOnce) {
    auto handle = C().Load<Probe>("Extra");
    int calls = 0;
    handle.OnCompleted([&](const auto&) { ++calls; });
    // Finishes the load and runs its callbacks inside this call, without a frame, so calls is
    // already 1 before the Step() below.
    auto& probe = handle.WaitForCompletion();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->text, "key,value\nextra,1\n");
    EXPECT_EQ(handle.Status(), LoadStatus::Succeeded);
    EXPECT_EQ(calls, 1);
    Step();  // the frame's own completion finds the load done
    EXPECT_EQ(calls, 1);
    // Still one Probe after the frame, so the file was not turned into an asset a second time.
    EXPECT_EQ(Probe::made, 1);
    EXPECT_EQ(References<Probe>("Extra"), 1);
    handle.Release();
}

TEST_F(AssetCatalogTest, ReleaseFreesTheAssetAndASecondReleaseOnlyWarns) {
    auto handle = C().Load<Probe>("BgSet");
    handle.WaitForCompletion();
    EXPECT_EQ(References<Probe>("BgSet"), 1);

    // A copied handle stands for the same load and is no further reference, so the one Release()
    // below frees the Probe and makes both handles invalid.
    auto copy = handle;
    handle.Release();
    EXPECT_FALSE(handle.IsValid());
    EXPECT_FALSE(copy.IsValid()) << "copies share the load";
    EXPECT_TRUE(C().LoadedAssets().empty());
    EXPECT_EQ(Probe::freed, 1);
    EXPECT_THROW(handle.Result(), std::logic_error);

    // Capturing starts after the valid release, so the two warnings come from the repeated release
    // and from the handle that never had a load.
    qmtest::LogCapture log;
    copy.Release();
    AssetHandle<std::shared_ptr<Probe>>().Release();
    EXPECT_EQ(log.Count(LogType::Warning), 2);
    EXPECT_TRUE(log.Contains("\"BgSet\", which was already released"));
    EXPECT_EQ(Probe::freed, 1);
}

TEST_F(AssetCatalogTest, ReleaseInsideTheCompletionCallbackFreesTheAsset) {
    auto handle = C().Load<Probe>("BgSet");
    std::string seen;
    handle.OnCompleted([&](const auto& h) {
        // The text is copied out before Release(), because the Probe may be gone as soon as its
        // last reference is given back.
        seen = h.Result()->text;
        h.Release();
    });
    Step();
    EXPECT_EQ(seen, "BgID,BgName\n1,forest\n");
    EXPECT_TRUE(C().LoadedAssets().empty());
    EXPECT_EQ(Probe::freed, 1);
}

TEST_F(AssetCatalogTest, TwoLoadsShareOneAssetUntilBothAreReleased) {
    auto first = C().Load<Probe>("WordMap/L2.json");
    auto second = C().Load<Probe>("WordMap/L2.json");
    auto asText = C().Load<TextAsset>("WordMap/L2.json");
    Step();
    // Compares shared pointers, so this proves that both loads got the same object and not merely
    // equal text.
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_EQ(Probe::made, 1);
    EXPECT_EQ(References<Probe>("WordMap/L2.json"), 2);
    EXPECT_EQ(References<TextAsset>("WordMap/L2.json"), 1) << "each type is its own asset";

    // The count goes from 2 to 1 here and nothing is freed; the second release takes it to 0 and
    // destroys the Probe. The TextAsset from the same file stays loaded until its own release.
    first.Release();
    EXPECT_EQ(References<Probe>("WordMap/L2.json"), 1);
    EXPECT_EQ(Probe::freed, 0);
    EXPECT_EQ(second.Result()->text, R"({"level":2})");
    second.Release();
    EXPECT_EQ(References<Probe>("WordMap/L2.json"), 0);
    EXPECT_EQ(Probe::freed, 1);
    asText.Release();
    EXPECT_TRUE(C().LoadedAssets().empty());
}

// Sets the flag only for a cancellation. Another exception would leave the coroutine and the flag
// would stay false.
Task<> AwaitProbe(AssetHandle<std::shared_ptr<Probe>> handle, bool* canceled) {
    try {
        co_await handle.GetTask();
    } catch (const OperationCanceledException&) {
        *canceled = true;
    }
}

TEST_F(AssetCatalogTest, ReleaseWhileLoadingFreesOnceWhenTheLoadCompletes) {
    auto handle = C().Load<Probe>("UI/UIHome");
    bool called = false;
    handle.OnCompleted([&](const auto&) { called = true; });
    bool canceled = false;
    auto waiter = AwaitProbe(handle, &canceled);

    qmtest::LogCapture log;
    // The handle turns invalid and done at once, yet the load still runs in the next frame: one
    // Probe is made and freed there. The callback is dropped, while the waiting coroutine is
    // resumed with a cancellation so that it does not hang.
    handle.Release();
    EXPECT_FALSE(handle.IsValid());
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(log.Count(LogType::Warning), 0);

    Step();
    EXPECT_EQ(Probe::made, 1);
    EXPECT_EQ(Probe::freed, 1);
    EXPECT_TRUE(C().LoadedAssets().empty());
    EXPECT_FALSE(called) << "nobody owns a released handle's completion";
    EXPECT_TRUE(canceled);
    EXPECT_TRUE(waiter.IsCompleted());

    handle.Release();
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    // A further frame shows that the repeated release did not queue a second freeing.
    Step();
    EXPECT_EQ(Probe::freed, 1);
}

TEST_F(AssetCatalogTest, ReleaseWhileLoadingLeavesOtherHoldersTheirAsset) {
    auto kept = C().Load<Probe>("BgSet");
    auto dropped = C().Load<Probe>("BgSet");
    // Gives back one of two references while the load is still pending. The load must still
    // complete for the other holder, with a count of 1.
    dropped.Release();
    Step();
    EXPECT_EQ(References<Probe>("BgSet"), 1);
    EXPECT_EQ(kept.Result()->text, "BgID,BgName\n1,forest\n");
    kept.Release();
    EXPECT_EQ(Probe::freed, 1);
}

TEST_F(AssetCatalogTest, LabelLoadsSelectByEveryOrAnyLabel) {
    auto both = C().LoadByLabels<TextAsset>({"Config", "Extra"}, MergeMode::Intersection);
    // With a single label the merge mode makes no difference. Where several labels are given
    // without a mode, an asset must carry them all, as the failure cases further down rely on.
    auto config = C().LoadByLabels<TextAsset>({"Config"});
    auto any = C().LoadByLabels<TextAsset>({"Extra", "AbConfig"}, MergeMode::Union);
    Step();
    auto names = [](const auto& handle) {
        std::vector<std::string> out;
        for (auto& a : handle.Result()) out.push_back(a->Name());
        return out;
    };
    EXPECT_EQ(names(both), std::vector<std::string>{"Extra"});
    EXPECT_EQ(names(config), (std::vector<std::string>{"BgSet", "StringDescription", "Extra"}));
    // Results follow the catalogue's order and not that of the labels asked for, so Extra comes
    // last although it was named first. The two BgSet entries are different files, from the b and
    // c folders, that share a stem.
    EXPECT_EQ(names(any), (std::vector<std::string>{"BgSet", "BgSet", "MainLevelAndroid", "Extra"}));
    // Each of the three label loads holds its own reference on Extra.
    EXPECT_EQ(References<TextAsset>("Extra"), 3);

    both.Release();
    config.Release();
    any.Release();
    EXPECT_TRUE(C().LoadedAssets().empty());
}

TEST_F(AssetCatalogTest, LocationsCarryPrimaryKeysAndLoadOneByOne) {
    auto lookup = C().LoadLocations("AbConfig");
    // A look-up that matches nothing succeeds with an empty list, whereas LoadByLabels() fails
    // when no asset matches.
    auto none = C().LoadLocations("NoSuchLabel");
    Step();
    ASSERT_EQ(lookup.Status(), LoadStatus::Succeeded);
    EXPECT_EQ(none.Status(), LoadStatus::Succeeded);
    EXPECT_TRUE(none.Result().empty());
    std::vector<std::string> keys;
    for (auto& l : lookup.Result()) keys.push_back(l.primaryKey);
    EXPECT_EQ(keys, (std::vector<std::string>{"question_test_3/b/BgSet.csv", "question_test_3/c/BgSet.csv",
                                              "question_test_4/b/MainLevelAndroid.csv"}));
    EXPECT_EQ(lookup.Result()[1].name, "BgSet");
    EXPECT_EQ(lookup.Result()[1].address, "question_test_3/c/BgSet.csv");
    EXPECT_TRUE(C().LoadedAssets().empty()) << "a look-up loads nothing";

    // A location from a look-up can be loaded directly. That picks one of two files that are both
    // named BgSet.
    auto variant = C().Load<TextAsset>(lookup.Result()[1]);
    EXPECT_FALSE(variant.IsDone());
    Step();
    EXPECT_EQ(variant.Result()->Text(), "BgID,BgName\n1,lake\n");
    // The same file by its address is the same asset.
    auto byAddress = C().Load<TextAsset>("question_test_3/c/BgSet.csv");
    EXPECT_EQ(byAddress.WaitForCompletion(), variant.Result());
    variant.Release();
    byAddress.Release();
    lookup.Release();
    none.Release();
    EXPECT_TRUE(C().LoadedAssets().empty());
}

TEST_F(AssetCatalogTest, FailedLoadsSayWhyAndHoldNothing) {
    struct Case {
        const char* what;
        // A function and not a ready handle, so that the load starts inside the loop, after that
        // case's log capture is in place.
        std::function<std::exception_ptr()> load;  // starts a load, steps a frame, gives its exception
        const char* message;
    };
    // Generic because the cases load different handle types. The handle is released before
    // returning; the exception_ptr keeps the error alive without it.
    auto failed = [this](auto handle) {
        Step();
        EXPECT_EQ(handle.Status(), LoadStatus::Failed);
        EXPECT_TRUE(handle.IsDone());
        auto error = handle.OperationException();
        handle.Release();
        return error;
    };
    // Config and AbConfig belong to different files, so asking for both matches nothing. In the
    // last case BgSet loads before StringDescription throws, and that finished part must be let go
    // as well.
    const Case cases[] = {
        {"unknown address", [&] { return failed(C().Load<TextAsset>("WordMap/L9.json")); },
         "No asset has the address \"WordMap/L9.json\"."},
        {"type without a loader", [&] { return failed(C().Load<Unloadable>("BgSet")); },
         "No loader is registered for the asset type (anonymous namespace)::Unloadable (asset \"BgSet\")."},
        {"loader that throws", [&] { return failed(C().Load<Picky>("StringDescription")); },
         "Picky refuses StringDescription"},
        {"label nobody carries", [&] { return failed(C().LoadByLabels<TextAsset>({"Config", "AbConfig"})); },
         "No asset carries all of the labels \"Config\", \"AbConfig\"."},
        {"label load failing part-way", [&] { return failed(C().LoadByLabels<Picky>({"Config"})); },
         "Picky refuses StringDescription"},
    };
    for (auto& c : cases) {
        qmtest::LogCapture log;
        auto error = c.load();
        ASSERT_TRUE(error) << c.what;
        EXPECT_EQ(Debug::DescribeException(error), c.message) << c.what;
        // A failure is logged once, even for a label load that covers several files.
        EXPECT_EQ(log.Count(LogType::Error), 1) << c.what;
        EXPECT_TRUE(log.Contains(c.message)) << c.what;
        EXPECT_TRUE(C().LoadedAssets().empty()) << c.what << ": a failed load keeps no reference";
    }
}

TEST_F(AssetCatalogTest, UnknownAddressFailsWithTheKeyAndTheTaskFails) {
    auto handle = C().Load<TextAsset>("UI/UINowhere");
    // Taken before the frame, so the same failure must reach both the handle and a task that was
    // already waiting on it.
    auto task = handle.GetTask();
    Step();
    ASSERT_TRUE(task.IsFaulted());
    try {
        // Rethrowing is how the dynamic type of a stored exception can be tested; the catch order
        // then separates the expected type from the rest.
        std::rethrow_exception(task.Exception());
    } catch (const InvalidKeyException& e) {
        EXPECT_EQ(e.Key(), "UI/UINowhere");
    } catch (...) {
        ADD_FAILURE() << "expected an InvalidKeyException";
    }
    EXPECT_EQ(handle.Result(), nullptr);
    handle.Release();
}

TEST_F(AssetCatalogTest, LoadsBeforeInitialisationFail) {
    // Undoes the Initialize() of SetUp(). Load() still returns a handle and reports the failure
    // through it in the next frame, not by throwing.
    C().Reset();
    qmtest::LogCapture log;
    auto handle = C().Load<TextAsset>("BgSet");
    Step();
    EXPECT_EQ(handle.Status(), LoadStatus::Failed);
    EXPECT_TRUE(log.Contains("The asset catalogue is not initialised; cannot load \"BgSet\"."));
    handle.Release();
}

TEST_F(AssetCatalogTest, AFailedInitialisationKeepsTheCatalogueItHad) {
    // The folder has no rules file, so initialisation fails before it can replace the catalogue
    // built in SetUp(). The task is already faulted on return, without a frame.
    qmtest::TempDir empty;
    auto task = C().InitializeAsync(empty.Path());
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_NE(Debug::DescribeException(task.Exception()).find("Asset catalogue rules not found"), std::string::npos);
    EXPECT_TRUE(C().IsInitialized());
    EXPECT_TRUE(C().Find("UI/UIHome").has_value());
}

}  // namespace
