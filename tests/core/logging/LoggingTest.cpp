/*
 * Checks how log lines are filtered by a level mask, tagged and handed to a printer. Loggers come
 * from LogUtils, and a LogCapture gathers the lines that reach the engine log while it is in
 * scope. Once a printer is installed, lines go to it instead and the capture stays empty.
 */
#include "support/runtime/RuntimeFixture.h"
#include "core/logging/GameServiceLogger.h"
#include "core/logging/ILogEnvironmentProvider.h"
#include "core/logging/LogUtils.h"
#include "core/logging/Logger.h"
#include "core/runtime/PackageModule.h"

using namespace Plinthar::GameServices;

namespace {

class LoggingTest : public qmtest::RuntimeTest {};

TEST_F(LoggingTest, MaskDecidesWhichLevelsAreWritten) {
    struct Case {
        LogLevel mask;
        LogLevel level;
        bool written;
    };
    // The mask is a set of bits: 30 is 2 + 4 + 8 + 16, which covers Info to Fatal and leaves Debug
    // out.
    const Case cases[] = {
        {LogLevel::None, LogLevel::Error, false}, {LogLevel::Warn, LogLevel::Warn, true},
        {LogLevel::Warn, LogLevel::Info, false},  {static_cast<LogLevel>(30), LogLevel::Debug, false},
        {static_cast<LogLevel>(30), LogLevel::Fatal, true}, {LogLevel::All, LogLevel::Debug, true},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps earlier lines out of the count.
        qmtest::LogCapture log;
        LogUtils::Provide("Pkg", c.mask)->Log(std::string("line"), c.level);
        EXPECT_EQ(log.Lines().size(), c.written ? 1u : 0u) << static_cast<int>(c.mask) << " / " << static_cast<int>(c.level);
    }
}

TEST_F(LoggingTest, DefaultPrinterWritesByLevelWithTheTagAndDropsNull) {
    qmtest::LogCapture log;
    auto logger = LogUtils::Provide("Pkg", LogLevel::All);
    logger->Log(std::string("bad"), LogLevel::Error);
    logger->Log(std::string("odd"), LogLevel::Warn);
    logger->Log(std::string("fine"), LogLevel::Info);
    // An absent text writes nothing even at Error, so four calls leave three lines.
    logger->Log(std::nullopt, LogLevel::Error);
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].type, engine::LogType::Error);
    EXPECT_EQ(log.Lines()[0].text, "[Pkg] bad");
    EXPECT_EQ(log.Lines()[1].type, engine::LogType::Warning);
    EXPECT_EQ(log.Lines()[2].type, engine::LogType::Log);
}

// Implements both interfaces, so the installed printer also answers whether logging is enabled for
// the environment.
class RecordingPrinter : public IPrinter, public ILogEnvironmentProvider {
public:
    void Println(const std::string& tag, const std::optional<std::string>& log, LogLevel level) override {
        lines.push_back(tag + "|" + log.value_or("<null>") + "|" + std::to_string(static_cast<int>(level)));
    }
    bool IsEnvironmentEnable() override { return false; }
    std::vector<std::string> lines;
};

TEST_F(LoggingTest, InstalledPrinterTakesEveryLineAndDecidesTheEnvironment) {
    auto printer = std::make_shared<RecordingPrinter>();
    LogUtils::InstallDefaultPrinter(printer);
    EXPECT_FALSE(LogUtils::CurrentEnvironmentLogEnable());
    qmtest::LogCapture log;
    GameServiceLogger::Default()->Log(std::string("hello"), LogLevel::Warn);
    EXPECT_TRUE(log.Lines().empty());
    // The 4 is the numeric value of Warn, as the printer appends the level as an integer.
    EXPECT_EQ(printer->lines, std::vector<std::string>{"[Game-Services]|hello|4"});
}

class Named : public PackageModule {
public:
    std::string Id() const override { return id; }
    std::shared_ptr<ILogger> Logger() override { return nullptr; }
    // Public so that the test can empty it and see the tag change.
    std::string id;

protected:
    void Init() override {}
};

class Plain {};

TEST_F(LoggingTest, ProvideLoggerTagsBySender) {
    Named named;
    named.id = "Audio";
    auto tagOf = [](const std::shared_ptr<ILogger>& logger) { return dynamic_cast<Plinthar::GameServices::Logger&>(*logger).Tag(); };
    EXPECT_EQ(tagOf(LogUtils::ProvideLogger(&named, LogLevel::All)), "[Audio]");
    named.id.clear();
    // With an empty Id the tag falls back to the type name.
    EXPECT_EQ(tagOf(LogUtils::ProvideLogger(&named, LogLevel::All)), "[Named]");
    Plain plain;
    EXPECT_EQ(tagOf(LogUtils::ProvideLogger(&plain, LogLevel::Info)), "[Plain]");
    // A null sender gets the shared default logger, the same pointer and not just an equal tag.
    EXPECT_EQ(LogUtils::ProvideLogger(nullptr, LogLevel::Info), GameServiceLogger::Default());
}

TEST(LogLevelText, NamesAndFlags) {
    EXPECT_EQ(ToString(LogLevel::All), "All");
    EXPECT_EQ(ToString(static_cast<LogLevel>(30)), "Info, Warn, Error, Fatal");
    // A value with no named flag is printed as its number.
    EXPECT_EQ(ToString(static_cast<LogLevel>(64)), "64");
}

}  // namespace
