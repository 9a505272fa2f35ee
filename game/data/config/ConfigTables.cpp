/*
 * Loads the game's configuration tables from assets and lays variant texts over them. Init blocks
 * until the base assets are read, runs the loaders in turn and then checks the tables against one
 * another. InitABTestConfig and ChangeConfig are coroutines that fetch further texts and apply
 * them through the override found by table name. Init has to come first, since the overlays change
 * tables that it fills. Its cross-table checks are not repeated after an overlay.
 */
#include "game/data/config/ConfigTables.h"

#include <exception>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Json.h"
#include "engine/core/JsonParse.h"
#include "engine/core/Utf8.h"
#include "game/data/config/ConfigTableLinks.h"
#include "game/data/config/StringFormatCheck.h"
#include "game/data/config/ConfigTableLoad.h"
#include "game/data/levels/DataScrambler.h"
#include "game/data/levels/ScrambledText.h"

namespace GameFramework::Config {

namespace {

// What can be done to one table, kept as callables so that a table can be picked by its name at
// run time.
struct TableOperations {
    std::string name;
    ConfigTables::TextOperation load;
    ConfigTables::TextOperation override_;
    ConfigTables::ABTestOperation abTestLoad;
};

// X is at once the table's asset name and the ending of three ConfigTables methods: ColorSet needs
// LoadColorSet, OverrideColorSet and LoadABTestColorSet. A name without all three does not
// compile.
#define QM_TABLE_OPS(X)                                                                          \
    TableOperations {                                                                            \
        #X, [](ConfigTables& t, std::string_view text) { t.Load##X(text); },                     \
            [](ConfigTables& t, std::string_view text) { t.Override##X(text); },                 \
            [](ConfigTables& t, const std::string& key, std::string_view text) { t.LoadABTest##X(key, text); } \
    }

// Built once, on first use, and constant from then on, so pointers to its entries stay valid. Init
// loads the tables in this order.
const std::vector<TableOperations>& Tables() {
    static const std::vector<TableOperations> tables = {
        QM_TABLE_OPS(BgSet),          QM_TABLE_OPS(ColorSequence),      QM_TABLE_OPS(ColorSet),
        QM_TABLE_OPS(DailyQuoteLevel), QM_TABLE_OPS(DailyTask),         QM_TABLE_OPS(ItemUnlockSequence),
        QM_TABLE_OPS(LoadingQuote),   QM_TABLE_OPS(MainLevelAndroid),   QM_TABLE_OPS(MainLevelIOS),
        QM_TABLE_OPS(NotificationData), QM_TABLE_OPS(PromptAreaSet),    QM_TABLE_OPS(TravelItems),
        QM_TABLE_OPS(WordBrain),
    };
    return tables;
}

#undef QM_TABLE_OPS

constexpr std::string_view kQuestionTest3 = "question_test_3";
constexpr std::string_view kQuestionTest4 = "question_test_4";

// The group folder of a variant asset: "b" for group B.
std::string GroupFolder(Plinthar::ExperimentGroup group) {
    // Has to come first, because this value stands for no group letter.
    if (group == Plinthar::ExperimentGroup::Invalidate) return "invalidate";
    // Counts letters from group A, so the enumerators from A on must be consecutive for the
    // folders to come out as "a", "b", "c".
    return std::string(1, static_cast<char>('a' + static_cast<int>(group) - static_cast<int>(Plinthar::ExperimentGroup::A)));
}

std::vector<std::string> Segments(std::string_view key) { return engine::Utf8::Split(key, '/'); }


}  // namespace

// The tables of Tables() plus two assets in formats of their own, which are JSON. Those two have
// no override or test loader, so they are added here and not to Tables(). An asset for each name
// in this list is required by Init.
const std::vector<std::pair<std::string, ConfigTables::TextOperation>>& ConfigTables::Loaders() {
    static const auto loaders = [] {
        std::vector<std::pair<std::string, TextOperation>> list;
        for (const auto& t : Tables()) list.emplace_back(t.name, t.load);
        list.emplace_back("StringDescription", [](ConfigTables& c, std::string_view text) { c.LoadStringTable(text); });
        list.emplace_back("WordDictionary", [](ConfigTables& c, std::string_view text) { c.LoadWordDictionary(text); });
        return list;
    }();
    return loaders;
}

// Null when no table has the name, which includes "StringDescription" and "WordDictionary". The
// pointer leads into the static table list, so callers may keep it.
const ConfigTables::TextOperation* ConfigTables::FindOverride(std::string_view configName) {
    for (const auto& t : Tables()) {
        if (t.name == configName) return &t.override_;
    }
    return nullptr;
}

// Expects the name with its prefix: "ABTestColorSet" finds the loader of ColorSet, and plain
// "ColorSet" finds nothing.
const ConfigTables::ABTestOperation* ConfigTables::FindABTestLoader(std::string_view configName) {
    for (const auto& t : Tables()) {
        if ("ABTest" + t.name == configName) return &t.abTestLoad;
    }
    return nullptr;
}

// Takes what lies between the last '/' and the first '.' after it:
// "question_test_3/b/ColorSet.csv" gives "ColorSet". A key without a slash or a dot works too, as
// the missing part is simply not cut.
std::string ConfigTables::TableNameOfKey(std::string_view assetKey) {
    auto slash = assetKey.rfind('/');
    std::string_view last = slash == std::string_view::npos ? assetKey : assetKey.substr(slash + 1);
    return std::string(last.substr(0, last.find('.')));
}

// Throws on the first asset that is missing or cannot be read, and on a failed check. Tables
// loaded before the throw keep their new contents.
void ConfigTables::Init() {
    auto& catalog = engine::AssetCatalog::Instance();
    auto lookup = catalog.LoadLocations("Config");
    std::vector<engine::AssetLocation> locations = lookup.WaitForCompletion();
    lookup.Release();
    struct Source {
        std::string file;
        std::string text;
    };
    // Texts are gathered by name first, because the catalog need not list them in the order of
    // Loaders(). If two locations share a name, the later one is kept. Texts that no loader asks
    // for are ignored.
    std::map<std::string, Source> texts;
    for (const auto& location : locations) {
        texts[location.name] = Source{location.path.string(), LoadScrambledText(location)};
    }
    for (const auto& [name, load] : Loaders()) {
        auto it = texts.find(name);
        if (it == texts.end()) throw std::runtime_error("The configuration asset \"" + name + "\" is missing.");
        try {
            load(*this, it->second.text);
        } catch (const std::exception& e) {
            // Puts the file in front of the reader's own message, which for a bad row already
            // names line and column.
            throw std::runtime_error(it->second.file + ": " + e.what());
        }
    }
    // These look across tables, so they can only run once the loop has filled all of them.
    CheckConfigTableLinks(*this);
    CheckStringFormats(*this);
}

// `groupOf` is taken by value so that the coroutine has its own copy after it suspends; a
// reference could outlive the caller's object.
engine::Task<> ConfigTables::InitABTestConfig(ExperimentGroupOf groupOf) {
    try {
        auto& catalog = engine::AssetCatalog::Instance();
        auto lookup = catalog.LoadLocations("AbConfig");
        std::vector<engine::AssetLocation> locations = co_await lookup.GetTask();
        std::map<std::string, std::string> configs;
        for (const auto& location : locations) {
            auto handle = catalog.Load<engine::TextAsset>(location);
            // An inner try for each asset: one that fails to load or decode is logged and left
            // out, and the rest still count. The release after it runs in both cases.
            try {
                std::shared_ptr<engine::TextAsset> asset = co_await handle.GetTask();
                configs[location.primaryKey] = DataScrambler::DecodeText(asset->Bytes());
            } catch (const std::exception& e) {
                engine::Debug::LogError(location.primaryKey + ": " + e.what());
            }
            handle.Release();
        }
        // Applied after the last download, so the order of the overlays follows the sorted keys
        // and not the order of loading.
        LoadAllABTestConfigCoverData(configs, groupOf);
        lookup.Release();
    } catch (const std::exception& e) {
        // The error ends here: the awaiter sees a normal finish, unlike in ChangeConfig, and the
        // game goes on with the tables it has.
        engine::Debug::LogError(std::string("[abtest] ") + e.what());
    }
}

// Overlays one table with the asset at `path`; the asset's own name, not the path, decides which
// table. `path` is a copy because it is still needed after the suspension, for the log line.
engine::Task<> ConfigTables::ChangeConfig(std::string path) {
    try {
        auto handle = engine::AssetCatalog::Instance().Load<engine::TextAsset>(path);
        std::shared_ptr<engine::TextAsset> asset = co_await handle.GetTask();
        std::string text = DataScrambler::DecodeText(asset->Bytes());
        std::string name = asset->Name();
        handle.Release();
        const TextOperation* override_ = FindOverride(name);
        // Thrown inside the try so that an unknown name is logged and passed on like a failed
        // download.
        if (!override_) throw std::runtime_error("no table is named " + name);
        (*override_)(*this, text);
    } catch (const std::exception& e) {
        // Logged here, and the awaiter fails too, so nobody reports a switch
        // that did not happen.
        engine::Debug::LogError(path + ": " + e.what());
        throw;
    }
}

// Strict, unlike the overlay below: the first key without a table throws, and so does a text that
// its loader rejects. Keys handled before that stay loaded.
void ConfigTables::LoadAllABTestConfig(const std::map<std::string, std::string>& configs) {
    for (const auto& [key, text] : configs) {
        const ABTestOperation* load = FindABTestLoader("ABTest" + TableNameOfKey(key));
        if (!load) throw std::runtime_error("[abtest] no table is named " + TableNameOfKey(key) + " (" + key + ")");
        (*load)(*this, key, text);
    }
}

// Sorts the texts by experiment, drops those of experiments in which the player is in group A, and
// applies the others. Keys of any other experiment are logged and skipped.
void ConfigTables::LoadAllABTestConfigCoverData(const std::map<std::string, std::string>& configs, const ExperimentGroupOf& groupOf) {
    std::map<std::string, std::string> first, second;
    for (const auto& [key, text] : configs) {
        // The experiment is the first part of the key: "question_test_3/b/ColorSet.csv" gives
        // "question_test_3".
        std::string experiment = Segments(key).front();
        if (experiment == kQuestionTest3) {
            first.emplace(key, text);
        } else if (experiment == kQuestionTest4) {
            second.emplace(key, text);
        } else {
            engine::Debug::LogError("当前版本逻辑没有这个实验：" + experiment);
        }
    }
    // Group A gets no overlay at all, even if the assets include a folder "a" that GroupFolder
    // would match.
    if (groupOf(kQuestionTest3) == Plinthar::ExperimentGroup::A) first.clear();
    if (groupOf(kQuestionTest4) == Plinthar::ExperimentGroup::A) second.clear();
    // The order counts where both experiments change the same table: question_test_4 is applied
    // last, on top of question_test_3.
    ApplyVariantGroup(std::string(kQuestionTest3), first, groupOf);
    ApplyVariantGroup(std::string(kQuestionTest4), second, groupOf);
}

void ConfigTables::ApplyVariantGroup(const std::string&, const std::map<std::string, std::string>& configs,
                                     const ExperimentGroupOf& groupOf) {
    for (const auto& [key, text] : configs) {
        auto segments = Segments(key);
        // The parts are counted from the end: experiment, group folder, file. In
        // "question_test_3/b/ColorSet.csv" they are parts 0, 1 and 2; a shorter key has no group
        // and is passed over.
        if (segments.size() < 3) continue;
        const std::string& experiment = segments[segments.size() - 3];
        const std::string& folder = segments[segments.size() - 2];
        // `configs` holds the variants of all groups, and only the folder of the player's own
        // group is applied. For group B that is "b", so a key with "c" in that place is skipped.
        if (folder != GroupFolder(groupOf(experiment))) continue;
        std::string name = TableNameOfKey(key);
        const TextOperation* override_ = FindOverride(name);
        if (!override_) {
            engine::Debug::LogError("[abtest] 字典里没有：name == " + name);
            return;
        }
        try {
            (*override_)(*this, text);
        } catch (const std::exception& e) {
            // A bad variant keeps the table it had; the overlay goes on.
            engine::Debug::LogError("[abtest] " + key + ": " + e.what());
        }
    }
}

// Both the list and the dictionary are built in locals and moved in at the end, so a text that is
// refused leaves the old strings in place.
void ConfigTables::LoadStringTable(std::string_view text) {
    auto json = engine::ParseJson<nlohmann::ordered_json>(text);
    if (!json.is_object() || !json.contains("StringDescriptions")) {
        throw std::runtime_error("expected an object with the array \"StringDescriptions\"");
    }
    std::vector<StringDescription> table;
    engine::FromJson(json["StringDescriptions"], table);
    std::map<int, StringDescription> dict;
    for (const auto& entry : table) {
        // An id that is already present makes emplace return false, and the load fails rather than
        // pick one of the two entries.
        if (!dict.emplace(entry.id, entry).second) {
            throw std::runtime_error("string id " + std::to_string(entry.id) + " occurs twice");
        }
    }
    stringTable_ = std::move(table);
    stringTableDict_ = std::move(dict);
}

// The lexicon is constructed before the assignment, so a text that makes it throw leaves the old
// words as they were.
void ConfigTables::LoadWordDictionary(std::string_view text) { bonusWordDictionary_ = BonusWordLexicon(text); }

}  // namespace GameFramework::Config
