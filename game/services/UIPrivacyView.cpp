/*
 * Shows the welcome dialog with links to the terms and the privacy policy, and records the
 * player's acceptance. The links work as buttons and as coloured names inside the text. On each
 * update Tick finds those names by their colour tags and turns the text layout into rectangles,
 * which OnPointerClick tests against the pressed point. Closing means accepting: the view's Close
 * plays the animation, and at its end ClickAcceptButton reports and raises the flag.
 */
#include "game/services/UIPrivacyView.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "analytics/PrivacyModule.h"
#include "core/runtime/GameContext.h"
#include "engine/core/Debug.h"
#include "engine/core/Utf8.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/services/BiReport.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/window/UIManager.h"

namespace {

using Corvelle::Analysis::IPrivacy;
using Corvelle::Analysis::PrivacyAgreementType;

void OpenPage(PrivacyAgreementType type) {
    // Looked up each time: the service may come and go with the packages.
    auto* privacy = Plinthar::GameServices::GameContext::Resolve<IPrivacy>();
    if (privacy == nullptr) {
        engine::Debug::LogError("UIPrivacy: no privacy service is registered; the page stays closed.");
        return;
    }
    // A page that fails to open is only logged, so the dialog stays usable.
    try {
        privacy->OpenPrivacyWeb(type);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("UIPrivacy: the page did not open: ") + e.what());
    }
}

// A name broken over several lines has one rectangle per line, and a hit in one of them is enough.
bool InAny(const std::vector<engine::Rect>& areas, engine::Vector2 point) {
    return std::any_of(areas.begin(), areas.end(), [point](const engine::Rect& r) { return r.Contains(point); });
}

}  // namespace

void UIPrivacyView::OnButtonClick(const std::string& buttonName) {
    auto* window = dynamic_cast<UIPrivacy*>(Window());
    if (buttonName == "btn_TOS") {
        if (window) window->ClickServiceButton();
    } else if (buttonName == "btn_PP") {
        if (window) window->ClickPrivacyButton();
    } else if (buttonName == "btn_Close") {
        // The view's own Close, which ends in acceptance.
        Close();
    }
}

void UIPrivacyView::OnPointerClick(engine::PointerEventData& eventData) {
    if (auto* window = dynamic_cast<UIPrivacy*>(Window())) window->OnPointerClick(eventData);
}

void UIPrivacyView::Close() {
    // A second press would accept twice.
    if (_closing) return;
    _closing = true;
    AudioManager::Instance().PlaySound("se_dialog_close");
    if (Ani) Ani->Play("UISetting_close");
    // The view may be gone when the animation ends, so the callback checks it before asking for
    // the window.
    engine::Ref<UIPrivacyView> self(this);
    auto accept = [self] {
        if (!self) return;
        if (auto* window = dynamic_cast<UIPrivacy*>(self->Window())) window->ClickAcceptButton();
    };
    // Without a clip the wait would end without the call, and start-up
    // would wait for ever.
    if (!Ani || !Ani->CurrentClip(0)) {
        accept();
        return;
    }
    WaitForCloseAnimationEnd(Ani, accept).Forget();
}

void UIPrivacyView::Update() {
    if (auto* window = dynamic_cast<UIPrivacy*>(Window())) window->Tick();
}

void UIPrivacyView::UIPrivacy::OnVisible() {
    AudioManager::Instance().PlaySound("se_dialog_show");
    BiReport::Instance().ReportPrivacyPv();
}

void UIPrivacyView::UIPrivacy::ClickServiceButton() {
    BiReport::Instance().ReportTosClick("welcome");
    OpenPage(PrivacyAgreementType::TermsOfService);
}

void UIPrivacyView::UIPrivacy::ClickPrivacyButton() {
    BiReport::Instance().ReportPrivacyPolicyClick("welcome");
    OpenPage(PrivacyAgreementType::PrivacyPolicy);
}

void UIPrivacyView::UIPrivacy::ClickAcceptButton() {
    BiReport::Instance().ReportPrivacyAcceptClick();
    // The window is not closed here; only the flag is raised.
    _isCountinue = true;
}

void UIPrivacyView::UIPrivacy::OnPointerClick(const engine::PointerEventData& eventData) {
    auto* view = View();
    auto* ui = UI::UIManager::Instance();
    if (!view || !view->PrivacyText || !ui) return;
    engine::Vector2 local;
    // The point is converted to the text's local space, the same space the click areas are built
    // in.
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(view->PrivacyText->GetRectTransform(),
                                                                          eventData.position, ui->UICamera(), local)) {
        return;
    }
    if (InAny(_termsClickAreas, local)) {
        ClickServiceButton();
    } else if (InAny(_privacyClickAreas, local)) {
        ClickPrivacyButton();
    }
}

void UIPrivacyView::UIPrivacy::GetCharInfo() {
    // Reset on each pass, so a name that is no longer found keeps no old range. GetClickAreas
    // gives no areas for a negative start.
    _termStartIdx = _termEndIdx = _privacyStartIdx = _privacyEndIdx = -1;
    auto* view = View();
    if (!view || !view->PrivacyText) return;
    const std::string& text = view->PrivacyText->GetText();
    constexpr auto npos = std::string::npos;
    // Byte offsets to the layout's UTF-16 indexes.
    auto index = [&text](std::size_t offset) { return engine::Utf8::Utf16Length(std::string_view(text).substr(0, offset)); };
    // The name inside the first colour tag from `from`: [start, end] as
    // indexes, and the offset of the "<" after it; npos when there is none.
    auto name = [&](std::size_t from, int& start, int& end) -> std::size_t {
        const std::size_t tag = text.find("<color", from);
        if (tag == npos) return npos;
        const std::size_t open = text.find('>', tag);
        if (open == npos) return npos;
        const std::size_t close = text.find('<', open);
        if (close == npos) return npos;
        // In "Read <color=red>Terms</color>" the ">" is at 15 and the next "<" at 21, so the range
        // is 16 to 20, both included. An empty tag gives an end below its start, which
        // GetClickAreas rejects.
        start = index(open) + 1;
        end = index(close) - 1;
        return close;
    };
    int termStart = -1, termEnd = -1, privacyStart = -1, privacyEnd = -1;
    // The order in the text decides: the first coloured name is the terms, the second the privacy
    // policy. The second search starts at the "<" of "</color>", which "<color" does not match
    // because of the slash.
    const std::size_t after = name(0, termStart, termEnd);
    if (after == npos) return;
    _termStartIdx = termStart;
    _termEndIdx = termEnd;
    // The terms range is already stored, so that link works even when the second name is missing.
    if (name(after, privacyStart, privacyEnd) == npos) return;
    _privacyStartIdx = privacyStart;
    _privacyEndIdx = privacyEnd;
}

std::vector<engine::Rect> UIPrivacyView::UIPrivacy::GetClickAreas(int startIdx, int endIdx) const {
    std::vector<engine::Rect> areas;
    auto* view = View();
    if (!view || !view->PrivacyText || startIdx < 0 || endIdx < startIdx) return areas;
    auto* ui = UI::UIManager::Instance();
    const engine::Canvas* canvas = ui ? ui->UIRootCanvas() : nullptr;
    // Layout sizes are divided by the canvas scale: at a factor of 2, a width of 40 becomes 20
    // local units. Without a canvas the factor is 1.
    const float s = 1.0f / (canvas ? canvas->ScaleFactor() : 1.0f);
    const auto& generator = view->PrivacyText->CachedTextGenerator();
    const auto& chars = generator.Characters();
    const auto& lines = generator.Lines();
    // Sums the widths of from..to, both included, within the characters that exist. When `to` lies
    // before `from` the sum is 0, as for a name that begins its line.
    auto widths = [&chars](int from, int to) {
        float sum = 0;
        for (int i = std::max(from, 0); i <= to && i < static_cast<int>(chars.size()); ++i) sum += chars[i].charWidth;
        return sum;
    };
    // Goes from the last line up, shortening the range as it goes. With lines starting at 0 and 20
    // and a range of 16 to 24, the second line gives an area for 20 to 24 from its left edge. The
    // end then becomes 19, and the first line gives 16 to 19, placed after the widths of 0 to 15.
    for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i) {
        const auto& line = lines[i];
        if (line.startCharIdx > endIdx) continue;
        const float height = s * line.height;
        // Local y grows upward, so the bottom is the line's top less its height.
        const float bottom = s * line.topY - s * line.height;
        if (startIdx >= line.startCharIdx) {
            areas.emplace_back(s * widths(line.startCharIdx, startIdx - 1), bottom, s * widths(startIdx, endIdx), height);
            break;
        }
        areas.emplace_back(0.0f, bottom, s * widths(line.startCharIdx, endIdx), height);
        endIdx = line.startCharIdx - 1;
    }
    return areas;
}

void UIPrivacyView::UIPrivacy::Tick() {
    auto* view = View();
    if (!view || !view->PrivacyText) return;
    // With fewer than six characters laid out, the earlier areas stay as they are.
    if (view->PrivacyText->CachedTextGenerator().CharacterCount() < 6) return;
    GetCharInfo();
    _termsClickAreas = GetClickAreas(_termStartIdx, _termEndIdx);
    _privacyClickAreas = GetClickAreas(_privacyStartIdx, _privacyEndIdx);
    // Says that a measuring pass has run, not that both names were found.
    _isInit = true;
}
