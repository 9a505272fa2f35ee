/*
 * Checks how a catalogue's JSON rules are parsed and how a scan turns folders into addressed,
 * labelled locations. Parse() takes text and a name to use in its messages, Read() takes a file,
 * and Scan() then walks the folders below a given root. Some tests use the fixture folder or the
 * game's own assets, others write small trees into a temporary folder. Bad input is expected to
 * end in a std::runtime_error that says what is wrong.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "engine/assets/CatalogRules.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

const std::filesystem::path kFixture = std::filesystem::path(QM_FIXTURES_DIR) / "assets/catalog";

// Creates the parent folders first, since opening a stream does not. The temporary stream closes
// at the end of its statement, so the file is complete on return.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

TEST(CatalogRulesTest, ScanAddressesEachGroupByItsRuleInStableOrder) {
    auto locations = CatalogRules::Read(kFixture / "catalog.json").Scan(kFixture);

    std::vector<std::string> addresses;
    for (auto& l : locations) addresses.push_back(l.address);
    // Groups in the rules' order, files sorted inside each; ".gitkeep" left out.
    EXPECT_EQ(addresses, (std::vector<std::string>{
                             "WordMap/L1.json", "WordMap/L2.json", "UI/UIHome", "BgSet", "StringDescription",
                             "question_test_3/b/BgSet.csv", "question_test_3/c/BgSet.csv",
                             "question_test_4/b/MainLevelAndroid.csv", "Extra"}));

    // Index 5 is the sixth address in the list above, so the checks below depend on that order.
    auto& variant = locations[5];
    EXPECT_EQ(variant.primaryKey, "question_test_3/b/BgSet.csv");
    EXPECT_EQ(variant.name, "BgSet");
    EXPECT_EQ(variant.labels, std::vector<std::string>{"AbConfig"});
    EXPECT_EQ(variant.path, kFixture / "AbConfig/question_test_3/b/BgSet.csv");
    // The primary key keeps the extension even where the address drops it: this entry's address is
    // plain BgSet.
    EXPECT_EQ(locations[3].primaryKey, "BgSet.csv");
    EXPECT_EQ(locations.back().labels, (std::vector<std::string>{"Config", "Extra"}));
}

TEST(CatalogRulesTest, BadRulesFailWithWhatIsWrong) {
    struct Case {
        const char* rules;
        const char* message;
    };
    // The last text is cut-off JSON; the others are well-formed but break a rule. Misspelt fields
    // such as label or group are refused and not ignored, so a typing slip cannot silently drop a
    // setting.
    const Case cases[] = {
        {R"({"groups": [{"dir": "A", "address": "stem"}]})", "unknown address mode \"stem\""},
        {R"({"groups": [{"dir": "A", "label": ["X"]}]})", "unknown group field \"label\""},
        {R"({"groups": [{"address": "key"}]})", "a group needs a \"dir\" text"},
        {R"({"groups": [{"dir": "../outside"}]})", "is not a folder inside the assets folder"},
        {R"({"groups": [{"dir": "/etc"}]})", "is not a folder inside the assets folder"},
        {R"({"groups": [{"dir": "A", "labels": "Config"}]})", "\"labels\" must be an array of texts"},
        {R"({"group": []})", "unknown field \"group\""},
        {R"({"groups": [)", "Bad asset catalogue rules in test.json"},
    };
    for (auto& c : cases) {
        try {
            CatalogRules::Parse(c.rules, "test.json");
            ADD_FAILURE() << "accepted: " << c.rules;
        } catch (const std::runtime_error& e) {
            // Looks for a part of the message, because the full text may also name the source or
            // the group.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// The message of a scan that should fail, or "" when it passes.
std::string ScanError(const std::string& rules, const std::filesystem::path& root) {
    // Parsing happens inside the try as well, so an error in the rules text comes back the same
    // way as one from the scan. Other exception types pass through and fail the test.
    try {
        CatalogRules::Parse(rules, "rules").Scan(root);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(CatalogRulesTest, ScanRejectsMissingFoldersAndSharedAddresses) {
    qmtest::TempDir root;
    Write(root.Path() / "A/x.json", "1");
    Write(root.Path() / "B/x.png", "2");
    EXPECT_NE(ScanError(R"({"groups": [{"dir": "A"}, {"dir": "Nowhere"}]})", root.Path()).find("\"Nowhere\" is missing"),
              std::string::npos);
    // x.json and x.png both become "x".
    auto clash = ScanError(R"({"groups": [{"dir": "A", "address": "name"}, {"dir": "B", "address": "name"}]})", root.Path());
    EXPECT_NE(clash.find("Two assets share the address \"x\""), std::string::npos) << clash;
    // Without an address mode the extension stays in the address, so x.json and x.png no longer
    // clash.
    EXPECT_EQ(ScanError(R"({"groups": [{"dir": "A"}, {"dir": "B"}]})", root.Path()), "");
}

TEST(CatalogRulesTest, TheGameCatalogueScans) {
    auto root = std::filesystem::path(QM_SOURCE_DIR) / "assets";
    // Runs on the real assets, so a missing folder or a shared address in the game's own rules
    // fails here.
    EXPECT_NO_THROW(CatalogRules::Read(root / CatalogRules::FileName).Scan(root));
}

}  // namespace
