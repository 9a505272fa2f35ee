/*
 * Checks the package life cycle run by GameContext: registering, resolving, starting, and passing
 * pause, focus and quit signals on to the host application. TestModule takes an Outcome that
 * decides how its start ends, and the counters in the test types show how often each was started.
 * An extension that names a host module waits for that module to succeed, while one without a host
 * is a package in its own right. GameContext is static, so packages stay registered until it is
 * reset.
 */
#include <thread>

#include "support/runtime/RuntimeFixture.h"
#include "core/logging/LogUtils.h"
#include "core/runtime/GameContext.h"
#include "core/runtime/PackageExtension.h"
#include "core/runtime/PackageModule.h"
#include "core/runtime/PackageService.h"
#include "core/settings/GameServiceSettings.h"
#include "core/settings/SettingStore.h"
#include "core/threading/MainThreadContext.h"

using namespace Plinthar::GameServices;

namespace {

// Lets Resolve be asked for an interface instead of a concrete class. The virtual destructor makes
// the type polymorphic, which a dynamic_cast from another base needs.
class IGreeter {
public:
    virtual ~IGreeter() = default;
};

// Later means that Init returns without a final status, so the package stays Initializing until
// the test calls Finish.
enum class Outcome { Succeed, Fail, Throw, Later };

// A module whose start ends in the chosen way and which counts its starts.
class TestModule : public PackageModule, public IGreeter {
public:
    explicit TestModule(std::string id, Outcome outcome = Outcome::Succeed) : id_(std::move(id)), outcome_(outcome) {}
    std::string Id() const override { return id_; }
    std::shared_ptr<ILogger> Logger() override {
        // Made on first use and then kept; the tag is the Id, which is why its lines begin with
        // "[Host]" or "[Bad]".
        if (!logger_) logger_ = LogUtils::Provide(id_, LogLevel::All);
        return logger_;
    }
    bool AutoInit() const override { return autoInit; }
    bool Enable() const override { return enable; }
    // Gives tests a way to set the status from outside, mainly to end a start that Init left open.
    void Finish(Status status) { SetStatus(status); }

    bool autoInit = true;
    bool enable = true;
    int inits = 0;

protected:
    void Init() override {
        // Counted before the outcome is applied, so a start that fails or throws is counted too.
        ++inits;
        switch (outcome_) {
            case Outcome::Succeed: SetStatus(Status::Initialized); break;
            case Outcome::Fail: SetStatus(Status::InitializeFailed); break;
            // Leaves Init without setting a status; the caller has to turn the exception into
            // InitializeFailed.
            case Outcome::Throw: throw std::runtime_error("boom");
            case Outcome::Later: break;
        }
    }

private:
    std::string id_;
    Outcome outcome_;
    std::shared_ptr<ILogger> logger_;
};

// With std::nullopt as host it stands alone; otherwise host is the Id of the module it waits for.
class TestExtension : public PackageExtension {
public:
    TestExtension(std::string id, std::optional<std::string> host) : id_(std::move(id)), host_(std::move(host)) {}
    std::string Id() const override { return id_; }
    std::optional<std::string> PackageId() const override { return host_; }
    // There is no logger of its own; the error about a failed host is written under the host's
    // tag.
    std::shared_ptr<ILogger> Logger() override { return nullptr; }
    int inits = 0;

protected:
    void Init() override {
        ++inits;
        SetStatus(Status::Initialized);
    }

private:
    std::string id_;
    std::optional<std::string> host_;
};

class GameContextTest : public qmtest::RuntimeTest {};

TEST_F(GameContextTest, InitializeTwiceStartsEachPackageOnce) {
    auto a = std::make_shared<TestModule>("A");
    auto b = std::make_shared<TestModule>("B");
    GameContext::RegisterPackage(a);
    GameContext::RegisterPackage(b);
    GameContext::Initialize();
    // The second call must find everything done; starting again would raise the counters to 2.
    GameContext::Initialize();
    EXPECT_EQ(a->inits, 1);
    EXPECT_EQ(b->inits, 1);
    EXPECT_TRUE(GameContext::IsInitialized());
    EXPECT_EQ(a->CurrentStatus(), Status::Initialized);
}

TEST_F(GameContextTest, RegistrationLinesAndOrder) {
    qmtest::LogCapture log;
    GameContext::RegisterPackage(std::make_shared<TestModule>("A"));
    GameContext::RegisterPackage(std::make_shared<TestExtension>("Solo", std::nullopt));
    GameContext::RegisterPackage(std::make_shared<TestExtension>("Hosted", "A"));
    // The lines name the type and not the Id, so both extensions give the same text.
    EXPECT_EQ(qmtest::LinesWith(log, "注册"),
              (std::vector<std::string>{"[Game-Services] 注册模块包[TestModule].",
                                        "[Game-Services] 注册扩展包 [TestExtension].",
                                        "[Game-Services] 注册扩展包 [TestExtension]."}));
    // The hosted extension is not a package of its own.
    auto packages = GameContext::Packages();
    ASSERT_EQ(packages.size(), 2u);
    EXPECT_EQ(packages[0]->Id(), "A");
    EXPECT_EQ(packages[1]->Id(), "Solo");
}

TEST_F(GameContextTest, SameIdReplacesInPlace) {
    GameContext::RegisterPackage(std::make_shared<TestModule>("A"));
    GameContext::RegisterPackage(std::make_shared<TestModule>("B"));
    auto second = std::make_shared<TestModule>("A");
    // The reused Id "A" takes over the first slot instead of adding a third, so the order stays A,
    // B.
    GameContext::RegisterPackage(second);
    auto packages = GameContext::Packages();
    ASSERT_EQ(packages.size(), 2u);
    // Compared as IPackageAPI, the type Packages returns, because the module has more than one
    // base.
    EXPECT_EQ(packages[0], static_cast<IPackageAPI*>(second.get()));
}

TEST_F(GameContextTest, SwitchedOffPackagesStayIdleWithTheirWarning) {
    struct Case {
        bool autoInit, enable;
        const char* line;
    };
    // The first line says that automatic initialisation is off, the second that the module is not
    // enabled.
    for (auto c : {Case{false, true, "[Game-Services] [TestModule] 未开启自动初始化. "},
                   Case{true, false, "[Game-Services] [TestModule] 模块未启用. "}}) {
        // Clears the initialised state as well as the packages; otherwise Initialize would do
        // nothing in the second case and its warning would be missing.
        GameContext::Reset();
        qmtest::LogCapture log;
        auto m = std::make_shared<TestModule>("Off");
        m->autoInit = c.autoInit;
        m->enable = c.enable;
        GameContext::RegisterPackage(m);
        // Resolving before the start leaves it alone as well.
        EXPECT_EQ(GameContext::Resolve<IGreeter>(), static_cast<IGreeter*>(m.get()));
        GameContext::Initialize();
        EXPECT_EQ(m->CurrentStatus(), Status::Idle);
        EXPECT_EQ(m->inits, 0);
        auto warnings = qmtest::LinesWith(log, "[Game-Services] [TestModule]");
        ASSERT_EQ(warnings.size(), 2u) << "once for Resolve, once for Initialize";
        // Index 1 is the warning from Initialize; index 0 came from Resolve.
        EXPECT_EQ(warnings[1], c.line);
        EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
    }
}

TEST_F(GameContextTest, StartOffTheMainThreadIsRefusedNamingTheThread) {
    auto m = std::make_shared<TestModule>("A");
    GameContext::RegisterPackage(m);
    qmtest::LogCapture log;
    int workerId = 0;
    std::thread worker([&] {
        workerId = MainThreadContext::CurrentThreadId();
        // Called from the worker, so the start is refused and the package stays Idle.
        GameContext::InitAuto(m.get());
    });
    // Joining first makes it valid to read workerId and the captured lines from this thread.
    worker.join();
    EXPECT_EQ(m->CurrentStatus(), Status::Idle);
    auto errors = qmtest::LinesWith(log, "未在主线程初始化");
    ASSERT_EQ(errors.size(), 1u);
    // The text says that the start was off the main thread or too early, and it must name the
    // calling thread's id, not the main one.
    EXPECT_EQ(errors[0], "[Game-Services] [TestModule] 未在主线程初始化或当前调用时机早于BeforeSplashScreen.当前线程Id:" +
                             std::to_string(workerId) + ". ");
    EXPECT_NE(workerId, MainThreadContext::ThreadId());
}

TEST_F(GameContextTest, ThrowingInitFailsThePackageAndTheRestStillStart) {
    auto bad = std::make_shared<TestModule>("Bad", Outcome::Throw);
    auto good = std::make_shared<TestModule>("Good");
    GameContext::RegisterPackage(bad);
    GameContext::RegisterPackage(good);
    qmtest::LogCapture log;
    // The exception does not escape from here: it is logged, the package is marked as failed, and
    // the loop goes on to the next one.
    GameContext::Initialize();
    EXPECT_EQ(bad->CurrentStatus(), Status::InitializeFailed);
    EXPECT_EQ(good->CurrentStatus(), Status::Initialized);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_TRUE(log.Contains("[Bad] Initialize failed."));
}

TEST_F(GameContextTest, FailedModuleStartsNoneOfItsExtensions) {
    auto host = std::make_shared<TestModule>("Host", Outcome::Fail);
    auto e1 = std::make_shared<TestExtension>("E1", "Host");
    auto e2 = std::make_shared<TestExtension>("E2", "Host");
    GameContext::RegisterPackage(host);
    GameContext::RegisterPackage(e1);
    GameContext::RegisterPackage(e2);
    qmtest::LogCapture log;
    GameContext::Initialize();
    // Runs a frame before the counters are read, so a start put off until later would be counted
    // as well.
    Step();
    EXPECT_EQ(e1->inits + e2->inits, 0);
    auto errors = qmtest::LinesWith(log, "failed to initialize automatically");
    // One error for each extension; the texts are equal because both have the same type.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0],
              "[Host] Extension [TestExtension] failed to initialize automatically .because the [TestModule] it "
              "depends on failed to initialize.");
}

TEST_F(GameContextTest, ExtensionsStartOnceTheirHostSucceeds) {
    // Keeps the host at Initializing, neither failed nor ready, while the frames below pass.
    auto host = std::make_shared<TestModule>("Host", Outcome::Later);
    auto e1 = std::make_shared<TestExtension>("E1", "Host");
    GameContext::RegisterPackage(host);
    GameContext::RegisterPackage(e1);
    GameContext::Initialize();
    Frames(2);
    EXPECT_EQ(e1->inits, 0) << "the host is still starting";
    // Success is what releases the waiting extension, within the next two frames.
    host->Finish(Status::Initialized);
    Frames(2);
    EXPECT_EQ(e1->inits, 1);
    EXPECT_EQ(e1->CurrentStatus(), Status::Initialized);
}

TEST_F(GameContextTest, EarlierRegisteredPackageWinsResolveAndKeepsWinning) {
    auto first = std::make_shared<TestModule>("First");
    auto second = std::make_shared<TestModule>("Second");
    GameContext::RegisterPackage(first);
    GameContext::RegisterPackage(second);
    // Both modules implement IGreeter, and the one registered first is chosen.
    EXPECT_EQ(GameContext::JustResolveAPI<IGreeter>(), static_cast<IGreeter*>(first.get()));
    EXPECT_EQ(first->CurrentStatus(), Status::Idle) << "JustResolveAPI starts nothing";
    // Before Initialize, Resolve starts what it finds.
    EXPECT_EQ(GameContext::Resolve<IGreeter>(), static_cast<IGreeter*>(first.get()));
    EXPECT_EQ(first->CurrentStatus(), Status::Initialized);
    // A package with the first one's Id takes its place, but the cache stays.
    GameContext::RegisterPackage(std::make_shared<TestModule>("First"));
    // The new "First" is registered by now, yet Resolve still returns the object it found earlier.
    // The local pointer keeps that object alive for the comparison.
    EXPECT_EQ(GameContext::Resolve<IGreeter>(), static_cast<IGreeter*>(first.get()));
    // Resolve starts only the package it returns, so the other candidate was never touched.
    EXPECT_EQ(second->inits, 0);
}

TEST_F(GameContextTest, ResolveFindsStandaloneAndHostedExtensionsButStartsOnlyStandalone) {
    // No module has the Id "Nobody"; registration accepts the extension anyway and Resolve can
    // still find it by type.
    auto hosted = std::make_shared<TestExtension>("Hosted", "Nobody");
    GameContext::RegisterPackage(hosted);
    EXPECT_EQ(GameContext::Resolve<TestExtension>(), hosted.get());
    EXPECT_EQ(hosted->inits, 0);
    // Nothing registered implements IGreeter, so the result is null and not an error.
    EXPECT_EQ(GameContext::Resolve<IGreeter>(), nullptr);
    GameContext::Initialize();
    auto solo = std::make_shared<TestExtension>("Solo", std::nullopt);
    // Registered after Initialize, so neither that call nor the Resolve below starts it.
    GameContext::RegisterPackage(solo);
    GameContext::Resolve<IPackageExtension>();
    EXPECT_EQ(solo->inits, 0) << "after Initialize, Resolve starts nothing";
}

TEST_F(GameContextTest, InitTaskCompletesOnlyAtAFinalStatus) {
    auto done = std::make_shared<TestModule>("Done");
    GameContext::RegisterPackage(done);
    GameContext::Initialize();
    // Asked for after the start has ended, the task is already complete and no frame is needed.
    auto ready = done->InitTask();
    ASSERT_TRUE(ready.IsCompleted());
    EXPECT_EQ(ready.Result(), InitResult::Success);

    // Not registered with GameContext; the test starts it directly through InitAPI.
    auto idle = std::make_shared<TestModule>("Idle", Outcome::Later);
    // Taken while the package is still Idle, so it has to stay open through the whole start.
    auto waiting = idle->InitTask();
    Frames(3);
    EXPECT_FALSE(waiting.IsCompleted());
    idle->InitAPI();  // Initializing is not final
    Frames(2);
    EXPECT_FALSE(waiting.IsCompleted());
    idle->Finish(Status::InitializeFailed);
    // The waiting task is checked for the new status only after a step has run.
    Step();
    ASSERT_TRUE(waiting.IsCompleted());
    EXPECT_EQ(waiting.Result(), InitResult::Failure);
    // A failed package may be started again.
    idle->InitAPI();
    // One start before the failure and one after it.
    EXPECT_EQ(idle->inits, 2);
}

TEST_F(GameContextTest, SetStatusIdleChangesNothingAndUnknownValuesThrow) {
    auto m = std::make_shared<TestModule>("M");
    GameContext::RegisterPackage(m);
    GameContext::Initialize();
    qmtest::LogCapture log;
    // Idle is refused with a log line and the status stays as it was; it does not throw, unlike
    // the unknown value 7 below.
    m->Finish(Status::Idle);
    EXPECT_EQ(m->CurrentStatus(), Status::Initialized);
    EXPECT_TRUE(log.Contains("[M] The Idle state is not allowed to be set externally."));
    EXPECT_THROW(m->Finish(static_cast<Status>(7)), std::out_of_range);
    // The same value again logs again.
    log.Clear();
    // A package reports a repeated status again, whereas a service ignores it, as the service test
    // shows.
    m->Finish(Status::Initialized);
    EXPECT_TRUE(log.Contains("[M] Initialize success."));
}

TEST_F(GameContextTest, GetPackageExtensionsInRegistrationOrder) {
    auto host = std::make_shared<TestModule>("Host");
    GameContext::RegisterPackage(host);
    // A module without extensions gives an empty list.
    EXPECT_TRUE(GameContext::GetPackageExtensions(*host).empty());
    auto e1 = std::make_shared<TestExtension>("E1", "Host");
    auto e2 = std::make_shared<TestExtension>("E2", "Host");
    GameContext::RegisterPackage(e1);
    GameContext::RegisterPackage(e2);
    auto list = GameContext::GetPackageExtensions(*host);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], static_cast<IPackageExtension*>(e1.get()));
    EXPECT_EQ(list[1], static_cast<IPackageExtension*>(e2.get()));
}

}  // namespace

namespace {

// Writes each callback down as text, so that one comparison covers both the calls and their order.
class RecordingApp : public IAppContext {
public:
    void OnCreate(const AppConfig& config) override {
        // at() throws for a missing key, so contains() is asked first and a missing mode is
        // written as nothing.
        seen.push_back("create mode=" + (config.ConfigData().contains("mode") ? config.ConfigData().at("mode") : ""));
    }
    void OnPaused() override { seen.push_back("paused"); }
    void OnFocusChanged(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
    void OnResumed() override { seen.push_back("resumed"); }
    void OnDestroy() override { seen.push_back("destroy"); }
    std::vector<std::string> seen;
};

TEST_F(GameContextTest, RunApplicationTellsTheHostOfTheAppsLife) {
    auto settings = std::make_shared<GameServiceSettings>();
    settings->StartupArguments = "-mode d";
    // Registered before RunApplication, which turns "-mode d" into the config entry mode = d and
    // passes it to OnCreate.
    SettingStore::RegisterSettings(settings);
    RecordingApp app;
    // The context keeps this raw pointer, so app must stay alive until the quit signal has been
    // sent.
    GameContext::RunApplication(&app);
    EXPECT_EQ(GameContext::Context(), &app);
    // Each signal maps to one callback: pause on and off give paused and resumed, lost focus gives
    // blur, and quit gives destroy.
    P().SendPause(true);
    P().SendPause(false);
    P().SendFocus(false);
    P().SendQuit();
    EXPECT_EQ(app.seen, (std::vector<std::string>{"create mode=d", "paused", "resumed", "blur", "destroy"}));
}

}  // namespace


namespace {

// OnInitializing only counts and sets no status, so the service stays Initializing until Finish is
// called.
class SampleService : public PackageService<TestModule> {
public:
    using PackageService::PackageService;
    bool Enable() const override { return enabled; }
    void Finish(Status s) { SetStatus(s); }
    bool enabled = true;
    int starts = 0;

protected:
    void OnInitializing(TestModule*) override { ++starts; }
};

TEST_F(GameContextTest, ServicesStartOnceAndLogThroughTheirModule) {
    // Declared before the service, which holds a plain pointer to it and so must be destroyed
    // first.
    TestModule module("Owner");
    SampleService service(&module);
    service.enabled = false;
    // A disabled service does not start, and the attempt leaves it able to start once enabled.
    service.Init();
    EXPECT_EQ(service.starts, 0);
    service.enabled = true;
    qmtest::LogCapture log;
    service.Init();
    // Already Initializing, so this call neither counts nor logs.
    service.Init();
    EXPECT_EQ(service.starts, 1);
    EXPECT_EQ(service.CurrentStatus(), Status::Initializing);
    // The module's tag comes first, then the service's type name.
    EXPECT_EQ(qmtest::LinesWith(log, "Initializing"), std::vector<std::string>{"[Owner] |SampleService:Initializing...."});
    log.Clear();
    service.Finish(Status::Initializing);  // the current value again: nothing
    EXPECT_TRUE(log.Lines().empty());
    service.Finish(Status::InitializeFailed);
    service.Init();  // a failed service may start again
    EXPECT_EQ(service.starts, 2);
}

}  // namespace
