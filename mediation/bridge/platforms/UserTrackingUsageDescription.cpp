/*
 * Builds the default tracking-permission texts, one entry per Key, as a new vector at each call,
 * so a caller may change its copy freely.
 */
#include "mediation/bridge/platforms/UserTrackingUsageDescription.h"

namespace Tarnwick::Extension {

std::vector<UserTrackingUsageDescription> UserTrackingUsageDescription::Defaults() {
    using K = Key;
    // The order here is not that of the Key numbers: index 3 is French, while Key 3 is German.
    // Find an entry by its Name, not by casting a Key to an index.
    return {
        {K::En, "en", "User Tracking Usage Description (en)", "This uses device info for more personalized ads and content"},
        {K::ZhHans, "zh-Hans", "Chinese, Simplified (zh-Hans)", "我们使用设备信息来提供个性化的广告和内容。"},
        {K::ZhHant, "zh-Hant", "Chinese, Traditional (zh-Hant)", "我們使用設備信息來提供個性化的廣告和內容。"},
        {K::Fr, "fr", "French (fr)",
         "Cela permet d'utiliser les informations du téléphone pour afficher des contenus publicitaires plus pertinents."},
        {K::De, "de", "German (de)", "Dies benutzt Gerätinformationen für relevantere Werbeinhalte"},
        {K::Ja, "ja", "Japanese (ja)", "これはユーザーデータをもとに、より関連性の高い広告コンテンツをお客様に提供します"},
        {K::Ko, "ko", "Korean (ko)", "보다 개인화된 광고 및 콘텐츠를 위해 기기 정보를 사용합니다."},
        {K::Es, "es", "Spanish (es)", "Esto utiliza la información del dispositivo para anuncios y contenido más personalizados"},
    };
}

}  // namespace Tarnwick::Extension
