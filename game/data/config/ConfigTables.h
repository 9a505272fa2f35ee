#pragma once
#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "analytics/experiments/ExperimentGroup.h"
#include "engine/tasks/Task.h"
#include "game/common/Singleton.h"
#include "game/data/config/BonusWordLexicon.h"
#include "game/data/config/ConfigRows.h"
#include "game/data/config/ConfigTable.h"

namespace GameFramework::Config {

// Declares, for table X with row type R and key column K: XTable(),
// XTableDict(), LoadX(text), OverrideX(text), LoadABTestX(assetKey, text) and
// GetABTestX(experiment, group, id).
#define QM_CONFIG_TABLE(X, R, KeyType, KeyColumn)                                                          \
public:                                                                                                    \
    using X##Store = ConfigTable<R, KeyType, &R::KeyColumn>;                                                \
    const std::vector<R>& X##Table() const { return X##_.Rows(); }                                         \
    const X##Store::Dict& X##TableDict() const { return X##_.RowsByKey(); }                                \
    void Load##X(std::string_view text) { X##_.Load(text); }                                              \
    void Override##X(std::string_view text) { X##_.Override(text); }                                      \
    void LoadABTest##X(const std::string& assetKey, std::string_view text) {                               \
        abTestTables_[assetKey] = X##Store::Parse(text);                                                   \
    }                                                                                                      \
    const R* GetABTest##X(std::string_view experiment, std::string_view group, const KeyType& id) const {  \
        return FindABTestRow<X##Store>(VariantKey(experiment, group, #X), id);                            \
    }                                                                                                      \
                                                                                                           \
private:                                                                                                   \
    X##Store X##_;

// Every configuration table of the game, read-only after start-up except for
// the A/B overlay and the debug option that swaps a table.
class ConfigTables : public Singleton<ConfigTables> {
    QM_CONFIG_TABLE(BgSet, BgSetRow, int, BgID)
    QM_CONFIG_TABLE(ColorSequence, ColorSequenceRow, int, SequenceID)
    QM_CONFIG_TABLE(ColorSet, ColorSetRow, int, ColorID)
    QM_CONFIG_TABLE(DailyQuoteLevel, DailyQuoteLevelRow, int, LevelID)
    QM_CONFIG_TABLE(DailyTask, DailyTaskRow, int, Id)
    QM_CONFIG_TABLE(ItemUnlockSequence, ItemUnlockSequenceRow, int, SequenceID)
    QM_CONFIG_TABLE(LoadingQuote, LoadingQuoteRow, int, QuoteID)
    QM_CONFIG_TABLE(MainLevelAndroid, MainLevelAndroid, int, LevelID)
    QM_CONFIG_TABLE(MainLevelIOS, MainLevelIOS, int, LevelID)
    QM_CONFIG_TABLE(NotificationData, NotificationDataRow, int, id)
    QM_CONFIG_TABLE(PromptAreaSet, PromptAreaSetRow, std::string, LevelName)
    QM_CONFIG_TABLE(TravelItems, TravelItemsRow, int, ItemID)
    QM_CONFIG_TABLE(WordBrain, WordBrainRow, int, Id)

public:
    const std::vector<StringDescription>& StringTable() const { return stringTable_; }
    const std::map<int, StringDescription>& StringTableDict() const { return stringTableDict_; }
    // The text of string `id`; none when the table has no such row.
    const std::string* FindString(int id) const {
        auto it = stringTableDict_.find(id);
        return it == stringTableDict_.end() ? nullptr : &it->second.description;
    }
    // The text of string `id`; empty when the table has no such row.
    std::string StringOf(int id) const {
        const auto* text = FindString(id);
        return text ? *text : std::string();
    }
    const BonusWordLexicon& BonusWordDictionary() const { return bonusWordDictionary_; }

    // Reads every text asset labelled "Config" and loads each table from the
    // asset of its name. Throws, naming the file and line, on a missing
    // asset, a bad cell or a repeated key.
    void Init() override;
    // The player's group in an experiment, as the experiment groups answer.
    using ExperimentGroupOf = std::function<Plinthar::ExperimentGroup(std::string_view experiment)>;

    // Lays the A/B variant tables (label "AbConfig") of the player's groups
    // over the base tables; errors are logged and the tables kept.
    engine::Task<> InitABTestConfig(ExperimentGroupOf groupOf);
    // Debug option: overrides the table named by the asset at `path`. A
    // failed load is logged and fails the task.
    engine::Task<> ChangeConfig(std::string path);

    void LoadAllABTestConfig(const std::map<std::string, std::string>& configs);
    void LoadAllABTestConfigCoverData(const std::map<std::string, std::string>& configs, const ExperimentGroupOf& groupOf);

    void LoadStringTable(std::string_view text);
    void LoadWordDictionary(std::string_view text);

    // The loaders, overrides and A/B loaders by the name they are bound to:
    // the table name ("StringDescription" and "WordDictionary" load only),
    // and "ABTest" + the table name.
    using TextOperation = std::function<void(ConfigTables&, std::string_view)>;
    using ABTestOperation = std::function<void(ConfigTables&, const std::string&, std::string_view)>;
    static const std::vector<std::pair<std::string, TextOperation>>& Loaders();
    static const TextOperation* FindOverride(std::string_view configName);
    static const ABTestOperation* FindABTestLoader(std::string_view configName);

    // The table name of an asset key: its last '/' segment up to the first '.'.
    static std::string TableNameOfKey(std::string_view assetKey);

private:
    static std::string VariantKey(std::string_view experiment, std::string_view group, std::string_view table) {
        return std::string(experiment) + "/" + std::string(group) + "/" + std::string(table) + ".csv";
    }
    template <class Store, class KeyType>
    const typename Store::Dict::mapped_type* FindABTestRow(const std::string& key, const KeyType& id) const {
        auto it = abTestTables_.find(key);
        if (it == abTestTables_.end()) return nullptr;
        const auto* dict = std::any_cast<typename Store::Dict>(&it->second);
        if (!dict) return nullptr;
        auto row = dict->find(id);
        return row == dict->end() ? nullptr : &row->second;
    }
    void ApplyVariantGroup(const std::string& experiment, const std::map<std::string, std::string>& configs,
                           const ExperimentGroupOf& groupOf);

    std::vector<StringDescription> stringTable_;
    std::map<int, StringDescription> stringTableDict_;
    BonusWordLexicon bonusWordDictionary_;
    std::unordered_map<std::string, std::any> abTestTables_;
};

#undef QM_CONFIG_TABLE

}  // namespace GameFramework::Config
