/*
 * Logs the launch URL with its query values masked, then decides whether the link may force the
 * mediation log on. MaskQueryValues rebuilds the text piece by piece without parsing it as a URI,
 * so it also works on links that UriParts::Parse gives no result for.
 */
#include "mediation/engine/log/DeepLinkProcessor.h"

#include "analytics/AnalysisSetting.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Debug.h"
#include "mediation/api/debugger/MediationDebugger.h"
#include "mediation/engine/log/L.h"
#include "mediation/engine/utils/Extensions.h"
#include "mediation/engine/utils/UriParts.h"

namespace Tarnwick::Core {

std::string DeepLinkProcessor::MaskQueryValues(const std::string& url) {
    const auto question = url.find('?');
    if (question == std::string::npos) return url;
    const auto hash = url.find('#', question);
    const auto query = url.substr(question + 1, hash == std::string::npos ? std::string::npos : hash - question - 1);
    std::string masked = url.substr(0, question + 1);
    std::size_t start = 0;
    // The `<=` lets an empty last piece through: for "a=1&" it runs once more with `start` at 4
    // and keeps the closing "&".
    while (start <= query.size()) {
        auto end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const auto piece = query.substr(start, end - start);
        // Only the first "=" splits name from value, so in "x=a=b" the whole "a=b" is masked.
        const auto equals = piece.find('=');
        if (start > 0) masked += '&';
        if (equals == std::string::npos) {
            masked += piece;
        } else {
            masked += piece.substr(0, equals + 1) + Corvelle::Analysis::AppsFlyerSetting::Mask(piece.substr(equals + 1));
        }
        start = end + 1;
    }
    if (hash != std::string::npos) masked += url.substr(hash);
    return masked;
}

void DeepLinkProcessor::OnLaunch(bool testMode) {
    const auto url = engine::AppInfo::AbsoluteURL();
    // Comes before the blank check, so a launch without a link is logged too.
    engine::Debug::Log("Mediation::d absoluteURL = " + L::MaskIdentifiers(MaskQueryValues(url)));
    if (Extensions::IsNullOrWhiteSpace(url)) return;
    const auto uri = UriParts::Parse(url);
    if (!uri || uri->Scheme != DeepLinkUrlScheme || uri->QueryValue("log") != "1") return;
    if (testMode) {
        Debugger::MediationDebugger::SetForceShowLog(true);
    } else {
        engine::Debug::Log("Mediation::d deep link ignored: the log is only forced on in a debug package.");
    }
}

}  // namespace Tarnwick::Core
