/*
 * Checks how a country code is cut out of a locale name, and how LocalizationManager caches the
 * code behind IsIndian. The override and the cache are both static, so a new override shows only
 * after ResetCache, unless the cached code is empty.
 */
#include <gtest/gtest.h>

#include "game/data/config/LocalizationManager.h"
#include "platform/DeviceLocale.h"

TEST(LocalizationManagerTest, CountryOfTheLocale) {
    EXPECT_EQ(platform::DeviceLocale::CountryOf("en_US.UTF-8"), "US");
    EXPECT_EQ(platform::DeviceLocale::CountryOf("hi_IN"), "IN");
    EXPECT_EQ(platform::DeviceLocale::CountryOf("de_DE@euro"), "DE");
    EXPECT_EQ(platform::DeviceLocale::CountryOf("C"), "");
}

TEST(LocalizationManagerTest, LowerCaseInCountsAsIndianAndTheCodeIsCached) {
    platform::DeviceLocale::SetCountryOverride("in");
    LocalizationManager::ResetCache();
    EXPECT_TRUE(LocalizationManager::IsIndian());
    platform::DeviceLocale::SetCountryOverride("US");
    EXPECT_TRUE(LocalizationManager::IsIndian());  // cached
    LocalizationManager::ResetCache();
    EXPECT_FALSE(LocalizationManager::IsIndian());
    // An empty answer is asked again next time.
    platform::DeviceLocale::SetCountryOverride("");
    LocalizationManager::ResetCache();
    EXPECT_EQ(LocalizationManager::GetCountryCode(), "");
    platform::DeviceLocale::SetCountryOverride("IN");
    EXPECT_EQ(LocalizationManager::GetCountryCode(), "IN");
    // Removes the override and the cached code, so that later tests in this process do not inherit
    // "IN".
    platform::DeviceLocale::SetCountryOverride(std::nullopt);
    LocalizationManager::ResetCache();
}
