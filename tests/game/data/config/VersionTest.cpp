/*
 * Compares the strict Version, which throws on bad text, with VersionMetaData, which reads what it
 * can and takes 0 for the rest.
 */
#include <gtest/gtest.h>

#include "game/data/config/Version.h"

TEST(VersionTest, Compare) {
    // Parts compare as numbers: 10 is greater than 9, although "1.10" sorts before "1.9" as text.
    EXPECT_GT(Version("1.10"), Version("1.9"));
    EXPECT_EQ(Version("2"), Version("2.0.0"));
    EXPECT_EQ(Version("1.2").CompareTo(Version("1.2.0")), 0);
    EXPECT_EQ(Version("1.2").CompareTo(Version("1.2.1")), -1);
    EXPECT_EQ(Version(" 3.4.5 ").ToString(), "3.4.5");
    EXPECT_EQ(Version::Default().ToString(), "1.0.0");
    // The hash starts at 17 and folds in each part: 17 * 23 + 1 = 392, then 392 * 23 + 2 = 9018.
    EXPECT_EQ(Version("1.2").GetHashCode(), (17 * 23 + 1) * 23 + 2);
}

TEST(VersionTest, BadTexts) {
    // The last text has digits only but does not fit a 32-bit int, and gets the same message as a
    // non-number.
    const std::pair<const char*, const char*> cases[] = {
        {"", "Version string cannot be null, empty, or whitespace."},
        {"   ", "Version string cannot be null, empty, or whitespace."},
        {"1..2", "Version part cannot be empty."},
        {"1.-2", "Invalid version part: '-2'. Must be a non-negative integer."},
        {"1.a", "Invalid version part: 'a'. Must be a non-negative integer."},
        {"1.99999999999", "Invalid version part: '99999999999'. Must be a non-negative integer."},
    };
    for (auto [text, message] : cases) {
        try {
            Version v(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(VersionTest, MetaDataIsLenient) {
    VersionMetaData v("2.x");
    EXPECT_EQ(v.Major, 2);
    EXPECT_EQ(v.Minor, 0);
    EXPECT_EQ(v.Revision, 0);
    EXPECT_LT(VersionMetaData("1.2.3"), VersionMetaData("1.3"));
    // Ten bits each for minor and revision, with major above them: 1048576 + 2048 + 3 = 1050627.
    EXPECT_EQ(VersionMetaData("1.2.3").Value(), (1 << 20) + (2 << 10) + 3);
    EXPECT_LT(VersionMetaData::MinVersion(), VersionMetaData::MaxVersion());
}
