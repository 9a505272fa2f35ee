#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include "archive/ArchiveFixture.h"
#include "archive/orm/TableTraits.h"
#include "engine/core/DateTime.h"
#include "engine/core/Record.h"
#include "engine/core/TimeSpan.h"

namespace qmtest {

// An archive test whose databases are all closed and forgotten before and
// after it, so every test starts as a fresh process would.
class SqliteTest : public ArchiveTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new process on the same files: nothing cached, no database open.
    void Restart();

    // "SQLite3"/name in the data folder.
    std::filesystem::path SqliteFile(const std::string& name) const;

    template <typename T>
    T Get(const engine::Task<T>& task) {
        Await(task);
        return task.Result();
    }
    // The failure's text, or why there is none.
    template <typename T>
    std::string ErrorOf(const engine::Task<T>& task) {
        Await(task);
        if (!task.IsFaulted()) return "no failure";
        try {
            task.Result();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "not an exception";
    }
};

// Opens the gate from another thread a moment from now, so this thread can
// block on what the gate holds; joins when it goes.
std::jthread OpenSoon(Gate& gate);

// One SQL result read outside the layer, through a handle of its own:
// each row as texts joined by '|', NULL as "NULL".
std::vector<std::string> ReadRows(const std::filesystem::path& file, const std::string& sql);

enum class AdFormat { Banner = 0, Interstitial = 1, Reward = 2 };

// Shaped like the mediation's fill record: stored names differ from members.
struct AdFillRecord {
    std::int64_t Id = 0;
    std::string Key;
    qmtest::AdFormat AdFormat = qmtest::AdFormat::Banner;
    std::string PlacementId;
    int Platform = 0;
    std::string UnitId;
    double Value = 0;
    std::int64_t Timestamp = 0;

    static constexpr auto Fields() {
        return std::tuple{engine::Field("id", &AdFillRecord::Id),
                          engine::Field("key", &AdFillRecord::Key),
                          engine::Field("style", &AdFillRecord::AdFormat),
                          engine::Field("placement_id", &AdFillRecord::PlacementId),
                          engine::Field("platform", &AdFillRecord::Platform),
                          engine::Field("unit_id", &AdFillRecord::UnitId),
                          engine::Field("value", &AdFillRecord::Value),
                          engine::Field("timestamp", &AdFillRecord::Timestamp)};
    }
    bool operator==(const AdFillRecord&) const = default;
};

AdFillRecord FillRecord(qmtest::AdFormat format, double value, std::int64_t timestamp = 0);

// A table keyed by text, in two versions: the second adds two columns.
struct Player {
    std::string Name;
    int Level = 0;
    QM_FIELDS(Player, Name, Level)
    bool operator==(const Player&) const = default;
};
struct PlayerV2 {
    std::string Name;
    int Level = 0;
    int Coins = 50;
    std::optional<std::string> Title;
    QM_FIELDS(PlayerV2, Name, Level, Coins, Title)
};
// Written through Player's table.
struct Veteran : Player {
    int Medals = 3;
};

// One member of every stored kind.
struct Sample {
    std::int64_t Id = 0;
    int Count = 0;
    std::uint32_t Unsigned = 0;
    bool Flag = false;
    qmtest::AdFormat Format = qmtest::AdFormat::Banner;
    float Ratio = 0;
    double Amount = 0;
    std::string Text;
    engine::DateTime When;
    engine::TimeSpan Span;
    std::optional<int> MaybeCount;
    std::optional<std::string> Note;
    QM_FIELDS(Sample, Id, Count, Unsigned, Flag, Format, Ratio, Amount, Text, When, Span, MaybeCount, Note)
    bool operator==(const Sample&) const = default;
};

// Names that need their quotes doubled.
struct Quoted {
    std::string Said;
    int Times = 0;
    static constexpr auto Fields() {
        return std::tuple{engine::Field("say \"hi\"", &Quoted::Said), engine::Field("times", &Quoted::Times)};
    }
};

}  // namespace qmtest

template <>
struct Plinthar::Archive::Orm::TableTraits<qmtest::AdFillRecord> {
    static constexpr std::string_view Name = "AdFillRecord";
    static constexpr auto PrimaryKey = &qmtest::AdFillRecord::Id;
    static constexpr bool AutoIncrement = true;
};
template <>
struct Plinthar::Archive::Orm::TableTraits<qmtest::Player> {
    static constexpr std::string_view Name = "Player";
    static constexpr auto PrimaryKey = &qmtest::Player::Name;
};
template <>
struct Plinthar::Archive::Orm::TableTraits<qmtest::PlayerV2> {
    static constexpr std::string_view Name = "Player";
    static constexpr auto PrimaryKey = &qmtest::PlayerV2::Name;
};
template <>
struct Plinthar::Archive::Orm::TableTraits<qmtest::Sample> {
    static constexpr std::string_view Name = "Sample";
    static constexpr auto PrimaryKey = &qmtest::Sample::Id;
    static constexpr bool AutoIncrement = true;
};
template <>
struct Plinthar::Archive::Orm::TableTraits<qmtest::Quoted> {
    static constexpr std::string_view Name = "odd \"table\"";
};
