/*
 * Drives the Archives entry points over files on disk and checks what they hand out, refuse and
 * cache. A request has its name reduced, is looked up by kind and name, and if absent is built by
 * the creator registered for the kind, then loaded. Dispose, ReleaseArchive and DeleteArchive take
 * the entry out again, so that the next request builds a new object. Synchronous calls report
 * errors by throwing, asynchronous ones through a faulted task, and several tests compare the two.
 * A small store kind near the end brings its own creator to cover kinds that load nothing.
 */
#include <thread>

#include "archive/ArchiveFixture.h"
#include "archive/Archives.h"
#include "archive/RuntimeChecker.h"
#include "core/runtime/TypeName.h"

using namespace Plinthar::Archive;
namespace fs = std::filesystem;

namespace {

class ArchivesTest : public qmtest::ArchiveTest {};

using qmtest::ErrorOf;

// Turns a task's failure into text, so that an asynchronous refusal can be compared with the same
// expected message as the synchronous one. A task that has not faulted gives "not faulted" instead
// of a silent pass.
template <typename T>
std::string TaskError(const engine::Task<T>& task) {
    if (!task.IsFaulted()) return "not faulted";
    try {
        // Result() throws the stored exception of a faulted task; the value itself is of no
        // interest here.
        task.Result();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "unknown";
}

TEST_F(ArchivesTest, RepeatedRequestsForOneKindAndNameGiveOneObject) {
    // The synchronous request finishes the load before it returns, which is why the asynchronous
    // one below can be checked without an Await.
    auto first = Archives::GetJsonArchive<qmtest::Profile>("analysis_user_profile");
    EXPECT_EQ(Archives::GetJsonArchive<qmtest::Profile>("analysis_user_profile"), first);
    auto async = Archives::GetJsonArchiveAsync<qmtest::Profile>("analysis_user_profile");
    ASSERT_TRUE(async.IsCompleted()) << "a completed entry answers at once";
    EXPECT_EQ(async.Result(), first);

    // Two asynchronous requests while the read runs share it.
    auto a = Archives::GetJsonArchiveAsync<qmtest::Profile>("Cv_User_Strategy");
    // Asked for before the first Await, so both requests are outstanding together and must end
    // with the same object.
    auto b = Archives::GetJsonArchiveAsync<qmtest::Profile>("Cv_User_Strategy");
    Await(a);
    Await(b);
    EXPECT_EQ(a.Result(), b.Result());
    EXPECT_EQ(Archives::GetJsonArchive<qmtest::Profile>("Cv_User_Strategy"), a.Result());
    EXPECT_NE(a.Result(), first);
}

TEST_F(ArchivesTest, ASynchronousRequestMeetingARunningReadWaitsForItAndTheReadIsAppliedOnce) {
    auto delegate = std::make_shared<qmtest::RecordingDelegate<qmtest::Profile>>();
    qmtest::Gate gate;
    // The hook has to be in place before the request, or the worker could finish the read before
    // the test gets to hold it.
    delegate->BeforeRead = gate.Hook();
    Archives::RegisterObjectArchiveCreator<qmtest::Profile>(".bytes", delegate);
    qmtest::WriteFile(ObjectFile("Cv_Reward_Bidding.bytes"), JsonCodec::Encode(qmtest::SampleProfile()));

    auto pending = Archives::GetArchiveAsync<IObjectArchive<qmtest::Profile>>("Cv_Reward_Bidding");
    gate.WaitEntered();  // the read is running on a worker
    // The synchronous request below blocks this thread until the read ends, so another thread must
    // open the gate, or the test would hang. The 20 ms only give that request time to start
    // waiting; the expectations hold without them.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        gate.Open();
    });
    auto archive = Archives::GetArchive<IObjectArchive<qmtest::Profile>>("Cv_Reward_Bidding");
    opener.join();
    ASSERT_NE(archive->MemoryValue(), nullptr);
    EXPECT_EQ(*archive->MemoryValue(), qmtest::SampleProfile());
    // The value has been loaded by the waiting synchronous request, yet the asynchronous one has
    // not resumed; it completes under the Await below.
    EXPECT_FALSE(pending.IsCompleted());

    archive->MemoryValue()->Level = 99;  // a change in place, before the request resumes
    Await(pending);
    EXPECT_EQ(pending.Result(), archive);
    EXPECT_EQ(archive->MemoryValue()->Level, 99) << "the read must not be applied twice";
    // One read served both requests. Had the pending request applied its result again, the level
    // would have gone from 99 back to the sample's 42.
    EXPECT_EQ(delegate->Reads.load(), 1);
    EXPECT_EQ(Archives::GetArchive<IObjectArchive<qmtest::Profile>>("Cv_Reward_Bidding"), archive);
}

// The cache key holds the kind and the name but not the element type: both requests look up
// "IJsonArchive`1shared". The second one therefore finds the Profile archive and fails on the
// cast, where a new object would give two archives writing the same file.
TEST_F(ArchivesTest, AnotherElementTypeUnderTheSameKindAndNameIsAnInvalidCast) {
    auto profile = Archives::GetJsonArchive<qmtest::Profile>("shared");
    EXPECT_THROW(Archives::GetJsonArchive<qmtest::InstallMeta>("shared"), InvalidCastException);
    auto async = Archives::GetJsonArchiveAsync<qmtest::InstallMeta>("shared");
    // The asynchronous form does not throw at the call; the same cast error waits in a task that
    // is already faulted.
    ASSERT_TRUE(async.IsFaulted());
    EXPECT_THROW(async.Result(), InvalidCastException);
    EXPECT_EQ(Archives::GetJsonArchive<qmtest::Profile>("shared"), profile) << "the entry stays";

    // Another kind of the same name is another archive in its own file.
    auto xml = Archives::GetArchive<IXmlArchive<qmtest::InstallMeta>>("shared");
    EXPECT_EQ(xml->FilePath(), ObjectFile("shared.xml").string());
    EXPECT_EQ(profile->FilePath(), ObjectFile("shared.json").string());
}

// The folder part and the extension are dropped and the kind's own extension is added: "dir/a.b"
// becomes "a" and then "a.json". Both slashes count as separators, so "..\\..\\win.txt" gives
// "win.json", and no given name leads out of the archives folder.
TEST_F(ArchivesTest, NamesAreReducedToOnePlainFileInTheArchivesFolder) {
    const struct {
        const char* given;
        const char* file;
    } opened[] = {
        {"exp_install_meta", "exp_install_meta.json"},
        {"dir/a.b", "a.json"},
        {"../../x", "x.json"},
        {"..\\..\\win.txt", "win.json"},
        {"rem_exp_hint v2", "rem_exp_hint v2.json"},
    };
    for (const auto& c : opened) {
        SCOPED_TRACE(c.given);
        auto archive = Archives::GetJsonArchive<qmtest::Profile>(c.given);
        EXPECT_EQ(archive->FilePath(), ObjectFile(c.file).string());
        EXPECT_EQ(archive->ArchiveName(), c.file);
    }
    // Names that differ only after a dot share one archive.
    EXPECT_EQ(Archives::GetJsonArchive<qmtest::Profile>("pkg_exp_level.a"),
              Archives::GetJsonArchive<qmtest::Profile>("pkg_exp_level.b"));

    // These names have nothing left after the reduction, are blank, or hold a control character.
    // The explicit length 3 keeps the NUL inside the string; built from the bare literal it would
    // stop there and be the valid name "a".
    const std::string refused[] = {"", "   ", ".json", ".", "..", "...", "dir/", "a\x01", std::string("a\0b", 3),
                                   "ok/\x7f"};
    for (const auto& name : refused) {
        SCOPED_TRACE(name);
        // (An exception's text ends at a NUL.)
        const std::string message = ("Invalidated archive name :" + name).c_str();
        // The message quotes the name as it was given, not its reduced form, and reads the same
        // from the synchronous and the asynchronous call.
        EXPECT_EQ(ErrorOf<ArgumentException>([&] { Archives::GetJsonArchive<qmtest::Profile>(name); }), message);
        EXPECT_EQ(TaskError(Archives::GetJsonArchiveAsync<qmtest::Profile>(name)), message);
        EXPECT_THROW(Archives::DeleteArchive<IJsonArchive<qmtest::Profile>>(name), ArgumentException);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(ObjectFile("").parent_path()), fs::directory_iterator()), 0)
        << "opening writes nothing";
}

// An element type of its own, so that a creator registered for Profile's custom kind cannot answer
// for it.
struct Unregistered {
    int A = 0;
    QM_FIELDS(Unregistered, A)
};

TEST_F(ArchivesTest, AKindWithoutACreatorIsNotFound) {
    // The expected text is built from the full type name, element type included, since that is
    // what tells two custom kinds apart.
    const auto expected = Plinthar::GameServices::FullTypeName<IObjectArchive<Unregistered>>() + "'s creator not found.";
    EXPECT_NE(expected.find("Plinthar::Archive::IObjectArchive<"), std::string::npos) << expected;
    EXPECT_EQ(ErrorOf<KeyNotFoundException>([] { Archives::GetArchive<IObjectArchive<Unregistered>>("ecpm"); }),
              expected);
    EXPECT_EQ(TaskError(Archives::GetArchiveAsync<IObjectArchive<Unregistered>>("ecpm")), expected);

    // A custom kind is registered per element type, so the form that names an
    // element type of its own never reaches it.
    Archives::RegisterObjectArchiveCreator<Unregistered>(".bytes",
                                                        std::make_shared<qmtest::RecordingDelegate<Unregistered>>());
    EXPECT_NO_THROW(Archives::GetArchive<IObjectArchive<Unregistered>>("ecpm"));
    // The name is a new one, so the entry cached for "ecpm" cannot answer in place of the missing
    // creator. The extra parentheses keep the comma between the template arguments from splitting
    // the macro's argument.
    EXPECT_THROW((Archives::GetArchive<IObjectArchive<Unregistered>, Unregistered>("other")), KeyNotFoundException);
    // Through a serializer kind's creator it makes that kind.
    auto made = Archives::GetArchive<IJsonArchive<Unregistered>, Unregistered>("made");
    EXPECT_EQ(made->FilePath(), ObjectFile("made.json").string());
    EXPECT_EQ(Archives::GetJsonArchive<Unregistered>("made"), made);
}

TEST_F(ArchivesTest, ACreatorThatMakesNothingOrTheWrongKindCachesNothing) {
    // The creators are set on the cache directly under this key, which lets the test put in ones
    // that RegisterObjectArchiveCreator would not make.
    const auto key = CreatorOf<IObjectArchive<Unregistered>>::Key();
    ArchiveCache::SetCreator(key, std::make_shared<CustomArchiveCreator>([](const std::string&) { return nullptr; }));
    // The error names the reduced form: "dir/Cv_2_0.x" is reported as "Cv_2_0".
    EXPECT_EQ(ErrorOf<ArchiveException>([] { Archives::GetArchive<IObjectArchive<Unregistered>>("dir/Cv_2_0.x"); }),
              "Create instance for Cv_2_0 failed.");

    // This creator does return an archive, but a JSON one of Profile, which is no
    // IObjectArchive<Unregistered>. The cast must fail before the object is stored, or later
    // requests would keep meeting it.
    ArchiveCache::SetCreator(key, std::make_shared<CustomArchiveCreator>([](const std::string& name) {
                                 return std::make_shared<JsonArchive<qmtest::Profile>>(name + ".json");
                             }));
    EXPECT_THROW(Archives::GetArchive<IObjectArchive<Unregistered>>("Cv_2_0"), InvalidCastException);
    auto async = Archives::GetArchiveAsync<IObjectArchive<Unregistered>>("Cv_2_0");
    ASSERT_TRUE(async.IsFaulted());
    EXPECT_THROW(async.Result(), InvalidCastException);
    // The key is the kind's name followed directly by the reduced archive name. Neither the null
    // nor the wrong object may be found under it.
    EXPECT_EQ(ArchiveCache::Find("IObjectArchive`1Cv_2_0"), nullptr);
}

TEST_F(ArchivesTest, OffTheMainThreadEveryEntryPointRefuses) {
    EXPECT_TRUE(RuntimeChecker::IsMainThread());
    const std::string message = "Method Called required on main thread.";
    // Declared out here so that the results outlive the thread; they are read only after join(),
    // which also orders the writes before the reads.
    engine::Task<std::shared_ptr<IJsonArchive<qmtest::Profile>>> async;
    std::string syncError, deleteError;
    std::thread other([&] {
        // The asynchronous call may be made bare because it returns a faulted task. The two
        // synchronous ones need ErrorOf inside the thread, since an exception that leaves a
        // thread's function ends the process.
        async = Archives::GetJsonArchiveAsync<qmtest::Profile>("lib_privacy_manifest");
        syncError = ErrorOf<AssertionException>([] { Archives::GetJsonArchive<qmtest::Profile>("lib_privacy_manifest"); });
        deleteError = ErrorOf<AssertionException>(
            [] { Archives::DeleteArchive<IJsonArchive<qmtest::Profile>>("lib_privacy_manifest"); });
    });
    other.join();
    EXPECT_EQ(TaskError(async), message);
    EXPECT_EQ(syncError, message);
    EXPECT_EQ(deleteError, message);

    // A pool worker is refused in the same way as a thread of the test's own.
    auto check = engine::ThreadPool::Instance().Run([] { return ErrorOf<AssertionException>(RuntimeChecker::CheckMainThread); });
    EXPECT_EQ(check.Wait(), message);
    Step();
}

TEST_F(ArchivesTest, ALoadThatFailsIsRetriedWhenSynchronousAndStaysCachedWhenInTheBackground) {
    qmtest::WriteFile(ObjectFile("broken.json.tmp"), JsonCodec::Encode(qmtest::SampleProfile()));
    // A folder in the main file's place cannot be read, nor moved aside for
    // the readable backup: the load itself fails.
    qmtest::WriteFile(ObjectFile("broken.json") / "inside", "x");

    EXPECT_THROW(Archives::GetJsonArchive<qmtest::Profile>("broken"), fs::filesystem_error);
    // The failed synchronous load left no entry behind, so the second request goes to the disk
    // again and meets the same folder.
    EXPECT_THROW(Archives::GetJsonArchive<qmtest::Profile>("broken"), fs::filesystem_error) << "tried anew";

    auto first = Archives::GetJsonArchiveAsync<qmtest::Profile>("broken");
    Await(first);
    EXPECT_THROW(first.Result(), fs::filesystem_error);
    // With the folder gone, the backup written at the start is the only copy left, and it is
    // readable.
    fs::remove_all(ObjectFile("broken.json"));
    // Mended on disk, but the failed read stays cached until released.
    auto second = Archives::GetJsonArchiveAsync<qmtest::Profile>("broken");
    Await(second);
    EXPECT_THROW(second.Result(), fs::filesystem_error);
    // A synchronous request also gets the cached failure; being synchronous does not make it read
    // anew while the entry stands.
    EXPECT_THROW(Archives::GetJsonArchive<qmtest::Profile>("broken"), fs::filesystem_error);

    // Releasing drops the failed entry, so the next request loads afresh and recovers the sample
    // value from the backup.
    Archives::ReleaseArchive<IJsonArchive<qmtest::Profile>>("broken");
    auto mended = Archives::GetJsonArchive<qmtest::Profile>("broken");
    ASSERT_NE(mended->MemoryValue(), nullptr);
    EXPECT_EQ(*mended->MemoryValue(), qmtest::SampleProfile());
}

TEST_F(ArchivesTest, DeleteArchiveRemovesTheFileOfAClosedOrAnOpenArchive) {
    // Never opened: the file goes and nothing is cached.
    qmtest::WriteFile(ObjectFile("pkg_exp_old.json"), R"({"Level":3})");
    Archives::DeleteArchive<IJsonArchive<qmtest::Profile>>("pkg_exp_old");
    EXPECT_FALSE(fs::exists(ObjectFile("pkg_exp_old.json")));
    EXPECT_EQ(ArchiveCache::Find("IJsonArchive`1pkg_exp_old"), nullptr);
    // A missing file is no error, so callers need not check for one before they delete.
    EXPECT_NO_THROW(Archives::DeleteArchive<IJsonArchive<qmtest::Profile>>("never_saved"));

    // Open: the next request makes a fresh, empty archive; the old object
    // keeps its value and can write the file anew.
    auto open = Archives::GetJsonArchive<qmtest::Profile>("rem_exp_daily");
    open->SetValue(qmtest::SampleProfile());
    auto saved = open->Save();
    Await(saved);
    ASSERT_TRUE(fs::exists(ObjectFile("rem_exp_daily.json")));
    Archives::DeleteArchive<IJsonArchive<qmtest::Profile>>("rem_exp_daily");
    EXPECT_FALSE(fs::exists(ObjectFile("rem_exp_daily.json")));
    auto fresh = Archives::GetJsonArchive<qmtest::Profile>("rem_exp_daily");
    EXPECT_NE(fresh, open);
    EXPECT_EQ(fresh->MemoryValue(), nullptr);
    // The old object still holds the sample's level of 42: deleting removes the file and the cache
    // entry but does not empty an archive someone holds.
    EXPECT_EQ(open->MemoryValue()->Level, 42);
    auto again = open->Save();
    Await(again);
    EXPECT_TRUE(fs::exists(ObjectFile("rem_exp_daily.json")));
}

// The delete comes before the first read is awaited. The pending task still completes with its
// archive, but finishing must not put that object back into the cache, so the next request gets a
// different one.
TEST_F(ArchivesTest, ADeleteWhileTheFirstReadRunsKeepsTheArchiveOut) {
    auto pending = Archives::GetJsonArchiveAsync<qmtest::Profile>("lib_exp_distributions");
    Archives::DeleteArchive<IJsonArchive<qmtest::Profile>>("lib_exp_distributions");
    Await(pending);
    EXPECT_NE(Archives::GetJsonArchive<qmtest::Profile>("lib_exp_distributions"), pending.Result());
}

template <typename I>
void ExpectDisposeReplaces(const std::string& name) {
    SCOPED_TRACE(Plinthar::GameServices::FullTypeName<I>());
    auto first = Archives::GetArchive<I>(name);
    EXPECT_EQ(Archives::GetArchive<I>(name), first);
    // The variable "first" keeps the disposed object alive, so the new one cannot land on the same
    // address and the comparison below means something.
    first->Dispose();
    auto second = Archives::GetArchive<I>(name);
    EXPECT_NE(second, first);
    EXPECT_EQ(Archives::GetArchive<I>(name), second);
}

TEST_F(ArchivesTest, ADisposedArchiveIsReplacedByTheNextRequest) {
    Archives::RegisterObjectArchiveCreator<qmtest::Profile>(".bytes",
                                                           std::make_shared<qmtest::RecordingDelegate<qmtest::Profile>>());
    // The name has two dots, so this also checks that Dispose releases the very key the request
    // was cached under; a mismatch would leave the old object in the cache and hand it out again.
    ExpectDisposeReplaces<IBinaryArchive<qmtest::Profile>>("a.b.c");
    ExpectDisposeReplaces<IDataContractArchive<qmtest::Profile>>("a.b.c");
    ExpectDisposeReplaces<IDataContractJsonArchive<qmtest::Profile>>("a.b.c");
    ExpectDisposeReplaces<IJsonArchive<qmtest::Profile>>("a.b.c");
    ExpectDisposeReplaces<IXmlArchive<qmtest::Profile>>("a.b.c");
    ExpectDisposeReplaces<IFileArchive>("a.b.c");
    ExpectDisposeReplaces<IObjectArchive<qmtest::Profile>>("a.b.c");
}

// A kind that reads nothing when opened, as the database kind: it is ready
// as soon as it is made.
class IStore : public virtual IArchive {
public:
    // This text is the key under which the test registers the creator, so the two must stay equal.
    static constexpr std::string_view KindName = "IStore";
};

class Store final : public IStore {
public:
    explicit Store(std::string name) : name_(std::move(name)) {}
    std::string FilePath() const override { return name_ + ".db"; }
    std::string ArchiveName() const override { return name_; }
    // The stored name is "fills.db" while the request was for "fills". The release finds the entry
    // because the extension is dropped from its name too.
    void Dispose() override { Archives::ReleaseArchive<IStore>(name_); }

private:
    std::string name_;
};

class StoreCreator final : public IArchiveCreator {
public:
    // The interface asked for is not used, as this creator makes one kind only.
    template <typename I>
    std::shared_ptr<IArchive> CreateInstance(const std::string& archive) const {
        return std::make_shared<Store>(archive + ".db");
    }
};

}  // namespace

// A specialization has to stand in a namespace that encloses the template, so the unnamed
// namespace closes before it and opens again after. It must also come before GetArchive<IStore> is
// used below.
template <>
struct Plinthar::Archive::CreatorOf<IStore> : KindCreator<IStore, StoreCreator> {};

namespace {

TEST_F(ArchivesTest, AKindThatLoadsNothingIsReadyAtOnce) {
    ArchiveCache::SetCreator("IStore", std::make_shared<StoreCreator>());
    auto async = Archives::GetArchiveAsync<IStore>("fills");
    // No Await comes before this check: with nothing to read, there is no step left to wait for.
    ASSERT_TRUE(async.IsCompleted());
    auto store = async.Result();
    EXPECT_EQ(store->ArchiveName(), "fills.db");
    EXPECT_EQ(Archives::GetArchive<IStore>("fills"), store);
    store->Dispose();
    EXPECT_NE(Archives::GetArchive<IStore>("fills"), store);
}

}  // namespace
