/*
 * Shows a word as coins borrowed from the handler, laid out by the measured boxes of its letters.
 * The normal state borrows them and the hint state gives them back. The found state keeps them in
 * _coins, where GetCoins and RemoveCoin can reach them, and Release returns what is left.
 */
#include "game/puzzle/prompter/CoinPromptWordRenderer.h"

#include <algorithm>

#include "engine/core/Utf8.h"
#include "engine/ui/Text.h"
#include "game/data/config/EffectManager.h"
#include "game/services/ABTestManager.h"

void CoinPromptWordRenderer::RemoveCoin(engine::RectTransform* coin) {
    // This only drops the coin from the list. ReturnCoins no longer hands it back, so the caller
    // takes over its return.
    _coins.erase(std::remove(_coins.begin(), _coins.end(), coin), _coins.end());
    if (_coins.empty()) _coins = {};
}

void CoinPromptWordRenderer::SetNormalStateInternal() {
    PromptWordRenderer::SetNormalStateInternal();
    ShowCoins();
}

void CoinPromptWordRenderer::ShowCoins() {
    auto* text = _text.Get();
    const auto* rects = _handler ? _handler->GetCharacterRects(_word) : nullptr;
    // Coins already on show also end the call, so setting the normal state twice does not borrow a
    // second set.
    if (!text || !rects || rects->empty() || !_coins.empty()) return;
    const bool hidden = ABTestManager::Instance().IsHiddenCoin();
    const engine::Rect r0 = (*rects)[0];
    auto* textRect = text->GetRectTransform();
    textRect->SetAnchorMin(LeftTopAnchorMin);
    textRect->SetAnchorMax(LeftTopAnchorMax);
    textRect->SetPivot({0, 1});
    textRect->SetAnchoredPosition({0, 0});
    textRect->SetSizeDelta({r0.width, r0.height});
    text->SetText(hidden ? std::string() : engine::Utf8::Substring(_word, 0, 1));

    const engine::Rect R = _handler->GetReplacementCharacterRect();
    const float k = EffectManager::Instance().Profile().Prompter_CoinScale;
    const engine::Vector2 size{R.width * k, R.height * k};
    // Unless coins are hidden, the first letter stays readable and the coins start at the second.
    for (std::size_t i = hidden ? 0 : 1; i < rects->size(); ++i) {
        // Letter offsets are taken from the first box. With R.x 5, R.width 30 and boxes at 10, 50
        // and 90, the centres are 20, 60 and 100.
        engine::Vector2 position{R.width * 0.5f + R.x + ((*rects)[i].x - r0.x), R.y + R.height * 0.5f};
        if (auto* coin = _handler->GetCoinEffect(size, position, RootRect())) _coins.push_back(coin);
    }
    // The first coin has no glyph of its own in the measuring text; it keeps
    // the others' spacing.
    if (hidden && _coins.size() >= 2) {
        auto* coin0 = _coins[0];
        auto* coin1 = _coins[1];
        engine::Vector2 p1 = coin1->AnchoredPosition();
        // With coins 1 and 2 at 58 and 100, coin 0 goes to 16, the same step of 42. With only two
        // coins it sits one coin width and a gap of 6 before the other.
        float x = _coins.size() >= 3 ? 2 * p1.x - _coins[2]->AnchoredPosition().x : p1.x - coin1->SizeDelta().x - 6;
        coin0->SetAnchoredPosition({x, p1.y});
    }
}

void CoinPromptWordRenderer::ReturnCoins() {
    if (_handler && !_coins.empty()) _handler->ReleaseCoinEffects(_coins);
    // The list must end up empty, or the coins could be returned twice and ShowCoins would refuse
    // to run.
    _coins.clear();
}

void CoinPromptWordRenderer::SetHintStateInternal(engine::Color bgColor, bool anim) {
    ReturnCoins();
    StretchText();
    if (auto* t = _text.Get()) t->SetText(_word);
    PromptWordRenderer::SetHintStateInternal(bgColor, anim);
}

void CoinPromptWordRenderer::SetFoundStateInternal(bool anim) {
    StretchText();
    if (auto* t = _text.Get()) t->SetText(_word);
    PromptWordRenderer::SetFoundStateInternal(anim);
}

void CoinPromptWordRenderer::Release() {
    ReturnCoins();
    StretchText();
    PromptWordRenderer::Release();
}
