/*
 * Keeps the player's answer to the privacy terms and shows the terms in a native panel. Reads and
 * writes of the answer go through Record to one archive shared by all instances, and
 * PrivacyCheckService receives the same archive, so a fetched version shows up in PrivacyVersion.
 * OpenPrivacyWeb creates the panel when needed; agree, refuse and close events come back through
 * DefaultPrivacyWeb to SetPrivacyIsRefused and ReleasePrivacyWeb.
 */
#include "analytics/PrivacyModule.h"

#include <algorithm>
#include <stdexcept>

#include "analytics/PrivacyCheckService.h"
#include "analytics/PrivacyWeb.h"
#include "archive/Archives.h"
#include "core/corvelle/Cv.h"
#include "core/logging/LogUtils.h"
#include "core/runtime/GameContext.h"
#include "engine/core/PlayerPrefs.h"

namespace Corvelle::Analysis {
namespace {

// Returned by reference so that Archive can fill the slot and ResetArchive can empty it.
std::shared_ptr<Plinthar::Archive::IJsonArchive<PrivacyProcessInfo>>& Slot() {
    static std::shared_ptr<Plinthar::Archive::IJsonArchive<PrivacyProcessInfo>> archive;
    return archive;
}

}  // namespace

void PrivacyProcessInfo::CheckStart() { lastCheckedTimestamp = Core::TimeUtil::TimeMilliseconds(); }

void PrivacyProcessInfo::CheckCompleted(float latestVersion, float settingVersion) {
    const float m = std::max(latestVersion, settingVersion);
    // With 3 agreed, 2 on the page and 1 in the setting, the agreed version drops to 2, so a later
    // version 2.5 counts as unanswered again.
    proceedPrivacyVersion = std::min(m, proceedPrivacyVersion);
    latestPrivacyVersion = latestVersion;
}

// A refusal keeps the older agreed version, so refusing newer terms does not make them count as
// processed.
void PrivacyProcessInfo::ProceedPrivacy(bool agree, float version) {
    if (agree) proceedPrivacyVersion = version;
    privacyIsAgreed = agree;
}

std::shared_ptr<Plinthar::Archive::IJsonArchive<PrivacyProcessInfo>> PrivacyModule::Archive() {
    auto& archive = Slot();
    if (!archive) archive = Plinthar::Archive::Archives::GetJsonArchive<PrivacyProcessInfo>(ArchiveName);
    if (!archive->MemoryValue()) {
        // The earlier release kept the answer in two stored preferences; they
        // are read once and left as they are.
        const int agreed = engine::PlayerPrefs::GetInt("privacyIsAgreed", 1);
        // With neither preference stored the defaults describe a player not yet asked: not
        // refused, but at version 0.
        const float version = engine::PlayerPrefs::GetFloat("privacyAgreedVersion", 0.0f);
        archive->SetValue(PrivacyProcessInfo(version, agreed == 1));
        archive->Save().Forget();
    }
    return archive;
}

void PrivacyModule::ResetArchive() { Slot().reset(); }

PrivacyProcessInfo& PrivacyModule::Record() { return *Archive()->MemoryValue(); }

PrivacyModule::PrivacyModule()
    : setting_(AnalysisSetting::LoadSettings()->PrivacySetting),
      logger_(Plinthar::GameServices::LogUtils::Provide("PrivacyModule", AnalysisSetting::LoadSettings()->LogLevel())) {
    // Has to precede the service, whose constructor reads Setting().
    if (!setting_) setting_ = std::make_shared<Analysis::PrivacySetting>();
    service_ = std::make_unique<PrivacyCheckService>(this, Archive());
}

// Defined here because the header only forward-declares PrivacyCheckService, and unique_ptr needs
// the complete type to delete it.
PrivacyModule::~PrivacyModule() = default;

void PrivacyModule::Init() {
    service_->Init();
    SetStatus(Plinthar::GameServices::Status::Initialized);
}

bool PrivacyModule::IsPrivacyRefused() { return !Record().privacyIsAgreed; }

bool PrivacyModule::PrivacyIsRefused() const { return IsPrivacyRefused(); }

void PrivacyModule::SetPrivacyIsRefused(bool refused) {
    const float version = PrivacyVersion();
    Record().ProceedPrivacy(!refused, version);
    Archive()->Save().Forget();
    auto* analysis = Plinthar::GameServices::GameContext::Resolve<IAnalysis>();
    // Without an analysis module the answer is still saved, only the event is left out.
    if (analysis) analysis->SendEvent(refused ? "privacy_decline" : "privacy_agree", false, {});
}

float PrivacyModule::PrivacyAgreedVersion() const { return Record().proceedPrivacyVersion; }

float PrivacyModule::PrivacyVersion() const {
    const float setting = setting_->PrivacyVersion;
    const float latest = Record().latestPrivacyVersion;
    // A page version can raise the result but not lower it: setting 2 with page 1.5 stays 2.
    return latest > setting ? latest : setting;
}

DefaultPrivacyWeb& PrivacyModule::Web() {
    // The three handlers are added once, with the object. It outlives the panel, so handlers added
    // by others survive a release and serve the next panel too.
    if (!privacyWeb_) {
        privacyWeb_ = std::make_unique<DefaultPrivacyWeb>();
        privacyWeb_->AddOnRefuseEvent([this](const void*) { SetPrivacyIsRefused(true); });
        privacyWeb_->AddOnAgreeEvent([this](const void*) { SetPrivacyIsRefused(false); });
        privacyWeb_->AddOnCloseEvent([this](const void*) { ReleasePrivacyWeb(); });
    }
    return *privacyWeb_;
}

IPrivacyWeb* PrivacyModule::LoadPrivacyWeb() {
    if (!platformWebInstance_) platformWebInstance_ = WebUtility::CreateWebInstance(&Web());
    return &Web();
}

IPrivacyWeb* PrivacyModule::OpenPrivacyWeb(PrivacyAgreementType privacyAgreementType) {
    LoadPrivacyWeb();
    int style = 1;
    std::string url;
    switch (privacyAgreementType) {
        case PrivacyAgreementType::TermsOfService:
            url = setting_->TermsOfServiceUrl;
            break;
        case PrivacyAgreementType::PrivacyPolicy:
            // Style 2 is used only for the privacy policy, and only when the setting asks for
            // agree or refuse.
            style = setting_->PrivacyType == PrivacyType::AgreeOrRefused ? 2 : 1;
            url = setting_->PrivacyPolicyUrl;
            break;
        default:
            throw std::out_of_range("privacyAgreementType: " + std::to_string(static_cast<int>(privacyAgreementType)));
    }
    const int top = WebUtility::GetSafeTopMargin();
    platformWebInstance_->Init(style, top, 0);
    platformWebInstance_->LoadUrl(url);
    return &Web();
}

void PrivacyModule::ReleasePrivacyWeb() {
    if (!platformWebInstance_) return;
    // The member is emptied before Destroy, so a close event raised during it finds nothing to
    // release and returns. The local keeps the panel alive until the call ends.
    auto instance = std::move(platformWebInstance_);
    platformWebInstance_.reset();
    instance->Destroy();
}

bool AnalysisExtension::PrivacyIsProcessed(const IPrivacy* privacy) {
    // Compares versions only, not the answer itself. Equal versions count as processed, a null
    // privacy does not.
    return privacy != nullptr && privacy->PrivacyAgreedVersion() >= privacy->PrivacyVersion();
}

}  // namespace Corvelle::Analysis
