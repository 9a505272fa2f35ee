/*
 * Runs the loading screen: OnBind finds the parts by name, OnVisible requests the picture and
 * empties the bar, and Load starts the timed fill and sets the quote. The bar follows a clock, not
 * real work, and the fill's end sets the flag behind IsLoadingComplete. The view owns the tween
 * and kills it when destroyed.
 */
#include "game/ui/shell/UILoadingView.h"

#include <memory>

#include "engine/anim/Tweens.h"
#include "engine/ui/Image.h"
#include "game/ui/pictures/TextureCache.h"
#include "game/ui/window/UIAdapter.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/DataCenter.h"
#include "game/data/records/UserData.h"

void UILoadingView::OnBind() {
    auto* root = GetTransform();
    if (auto* bg = root->FindDeep("Bg")) Bg = dynamic_cast<engine::RectTransform*>(bg);
    if (auto* tip = root->FindDeep("TipTxt")) TipTxt = tip->GetGameObject()->GetComponent<engine::Text>();
    if (auto* sld = root->FindDeep("ProgressSld")) ProgressSld = sld->GetGameObject()->GetComponent<engine::Slider>();
}

void UILoadingView::OnDestroy() {
    if (_progress) _progress.Kill();
    UIView::OnDestroy();
}

void UILoadingView::TweenProgress(std::function<void()> callback) {
    // Only one fill may drive the bar, so an earlier one is stopped first.
    if (_progress) _progress.Kill();
    engine::Ref<engine::Slider> slider(ProgressSld);
    // The fill starts at the bar's present value and takes the full time from there; without a
    // slider it still runs, so the callback still comes.
    const float from = ProgressSld ? ProgressSld->Value() : 0.0f;
    _progress = engine::Tweens::Float(from, 1.0f, ProgressSeconds, [slider](float value) {
        if (slider) slider->SetValue(value);
    });
    _progress.OnComplete([callback = std::move(callback)] {
        if (callback) callback();
    });
}

UILoadingView::UILoading::UILoading() {
    WindowType = UI::UIWindowType::Loading;
}

void UILoadingView::UILoading::OnVisible() {
    auto* view = View();
    if (!view) return;
    engine::Ref<UILoadingView> ref(view);
    TextureCache::LoadWebpTexture(BackgroundName, [ref](engine::TexturePtr texture) {
        // The picture arrives frames later, when the view may be gone, or is null after a failed
        // load.
        if (!ref || !texture || !ref->Bg) return;
        if (auto* image = ref->Bg->GetGameObject()->GetComponent<engine::RawImage>()) image->SetTexture(texture);
    });
    UIAdapter::Init();
    UIAdapter::AdaptingBg(view->Bg);
    if (view->ProgressSld) view->ProgressSld->SetValue(0.0f);
}

void UILoadingView::UILoading::Load() {
    auto* view = View();
    if (!view) return;
    std::weak_ptr<UI::UIWindow> weak = weak_from_this();
    view->TweenProgress([this, weak] {
        // The window may have been freed during the fill; the flag is set only while the weak
        // pointer still locks.
        if (weak.lock()) _isComplete = true;
    });
    SetText();
}

void UILoadingView::UILoading::SetText() {
    const auto& tables = GameFramework::Config::ConfigTables::Instance();
    const auto& quotes = tables.LoadingQuoteTable();
    if (quotes.empty()) return;
    auto& user = DataCenter::Instance().UserData();
    int index = user.LoadingIndex;
    // A saved index beyond a shorter table starts over.
    if (index < 0 || index >= static_cast<int>(quotes.size())) index = 0;
    const auto& strings = tables.StringTableDict();
    auto it = strings.find(quotes[static_cast<std::size_t>(index)].ContentKey);
    if (View() && View()->TipTxt && it != strings.end()) View()->TipTxt->SetText(it->second.Description());
    // With 5 quotes, index 4 is followed by 0; a saved 7 shows quote 0 and stores 1. The index
    // moves on even when the text was not found.
    user.SetLoadingIndex(index + 1 >= static_cast<int>(quotes.size()) ? 0 : index + 1);
}

void UILoadingView::UILoading::SetTopMost() {
    if (auto* root = WindowRoot()) root->SetAsLastSibling();
}
