/*
 * Places the tutorial's pointer and bubble beside a target. Each SetFrom method sets the pointer's
 * end points first, then puts the bubble at a spot worked out from the target's and pointer's
 * sizes. That spot and, where there are any, fallback heights go to KeepTipClear, which takes the
 * first that is on the screen and overlaps nothing it must avoid. The first placement reads the
 * target's own anchored and local positions unconverted, so it relies on the target sharing this
 * object's space; the clearance test converts through world space instead.
 */
#include "game/features/guide/TipAdapt.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/common/Wired.h"
#include "game/features/guide/GuideMgr.h"
#include "game/features/guide/HandCtrl.h"
#include "game/features/guide/IGuideTargets.h"
#include "game/features/guide/JianTouCtrl.h"
#include "game/puzzle/board/WordBoardRenderer.h"
#include "game/puzzle/prompter/WordPrompterRenderer.h"
#include "game/ui/window/UIManager.h"

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

// The size before any scale; a caller that needs the scaled size multiplies by LocalScale itself.
float Height(const RectTransform* rect) { return rect->SizeDelta().y; }
float Width(const RectTransform* rect) { return rect->SizeDelta().x; }

// Room kept between the bubble and what it keeps clear of, and the screen's edge.
constexpr float kTipGap = 16;

const engine::Camera* UICamera() {
    auto* ui = UI::UIManager::Instance();
    return ui ? ui->UICamera() : nullptr;
}

}  // namespace

// Going through world corners lets the rectangle have any parent. A rotated one yields the upright
// box around its four corners; the huge starting values give way to the first corner.
engine::Rect TipAdapt::LocalBounds(const RectTransform* rect) const {
    Vector3 world[4];
    rect->GetWorldCorners(world);
    auto* self = GetTransform();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& w : world) {
        const Vector3 p = self->InverseTransformPoint(w);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return engine::Rect::MinMax(x0, y0, x1, y1);
}

// Converts two opposite screen corners. They are sorted by min and max because a mirrored scale
// would swap them.
std::optional<engine::Rect> TipAdapt::ScreenBounds() const {
    if (!GetComponentInParent<engine::Canvas>()) return std::nullopt;
    Vector2 a, b;
    auto* self = GetRectTransform();
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(self, {0, 0}, UICamera(), a) ||
        !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(self, {w, h}, UICamera(), b)) {
        return std::nullopt;
    }
    return engine::Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

std::vector<engine::Rect> TipAdapt::LevelKeepClear(std::optional<float>& bandMiddle) const {
    std::vector<engine::Rect> out;
    auto* targets = Wired<IGuideTargets>::Get();
    if (!targets || !targets->IsLevelMainOpen()) return out;
    auto* board = targets->LevelBoard();
    auto* prompter = targets->LevelPrompter();
    // The board is added before the word panel, and the band below relies on it: with both
    // present, out[0] is the board and out[1] the panel. A board top at 200 and a panel bottom at
    // 320 give a band middle of 260. With either absent, bandMiddle stays unset.
    if (board) out.push_back(LocalBounds(board->GetRectTransform()));
    if (prompter) out.push_back(LocalBounds(prompter->GetRectTransform()));
    // Between the word panel and the board the bubble covers nothing of the level.
    if (board && prompter) bandMiddle = (out[0].yMax() + out[1].y) / 2;
    return out;
}

// When no candidate fits, or the screen's bounds are unknown, the bubble stays exactly where the
// caller put it, its x included.
void TipAdapt::KeepTipClear(RectTransform* tip, std::vector<float> candidates, const std::vector<engine::Rect>& keepClear) const {
    const auto screen = ScreenBounds();
    if (!screen || candidates.empty()) return;
    const Vector3 placed = tip->LocalPosition();
    const Vector2 size{Width(tip) * tip->LocalScale().x, Height(tip) * tip->LocalScale().y};
    const float lo = screen->x + kTipGap + size.x / 2, hi = screen->xMax() - kTipGap - size.x / 2;
    // A bubble too wide for the screen has lo above hi, which std::clamp does not allow, so its x
    // is kept. On a screen from -540 to 540, a bubble 400 wide may range from -324 to 324, so a
    // placed x of 400 becomes 324.
    const float x = lo <= hi ? std::clamp(placed.x, lo, hi) : placed.x;
    for (const float y : candidates) {
        // The box is centred on the local position, which takes the bubble's pivot to be its
        // middle.
        const engine::Rect box(x - size.x / 2, y - size.y / 2, size.x, size.y);
        const bool onScreen = box.y >= screen->y + kTipGap && box.yMax() <= screen->yMax() - kTipGap;
        const bool clear = std::none_of(keepClear.begin(), keepClear.end(), [&](const engine::Rect& r) { return r.Overlaps(box); });
        if (onScreen && clear) {
            tip->SetLocalPosition({x, y, placed.z});
            return;
        }
    }
}

RectTransform* TipAdapt::ChildRect(const char* name) const {
    auto* child = GetTransform()->Find(name);
    return child ? child->GetGameObject()->GetRectTransform() : nullptr;
}

// Left and Right line up the same-side edges, with the bubble 8.5 further out. For a target 600
// wide at x 0, scale 1, and a bubble 200 wide, Left gives -300 + 100 - 8.5 = -208.5, so the
// bubble's left edge is at -308.5. Zero, or a null rectangle, gives 0.
float TipAdapt::CaucleXValue(TipAlign align, RectTransform* rect, RectTransform* target, float s) {
    if (!rect || !target) return 0;
    float x = target->LocalPosition().x;
    float w = Width(target);
    float r = Width(rect);
    switch (align) {
        case TipAlign::Left:
            return x * s - w * 0.5f * s + r * 0.5f - 8.5f;
        case TipAlign::Center:
            return x * s;
        case TipAlign::Right:
            return x * s + w * 0.5f * s - r * 0.5f + 8.5f;
        default:
            return 0;
    }
}

void TipAdapt::SetFromLevelJianTou(RectTransform* target, RectTransform* alignRect, float s) {
    auto* arrowRect = ChildRect("JianTou");
    auto* arrow = arrowRect ? arrowRect->GetComponent<JianTouCtrl>() : nullptr;
    if (!arrow || !target) return;
    Vector2 p = target->AnchoredPosition();
    float H = Height(target) * target->LocalScale().y;
    float a = Height(arrowRect);
    // With centre pivots this leaves 25 between target and arrow: a target 100 high at y 0 and an
    // arrow 60 high give 105. Both ends must be set before SetData, which reads them.
    arrow->StartPos = {p.x, p.y + (H + a) * 0.5f + 25};
    arrow->EndPos = arrow->StartPos + JianTouCtrl::Move;
    arrow->SetData();

    auto* tip = ChildRect("Tip");
    if (!tip) return;
    float y = target->LocalPosition().y;
    float t = Height(tip);
    // Continuing those numbers, a bubble 80 high goes to 60 + 90 + 50 = 200. Its lower edge at 160
    // clears the arrow's top, which reaches 153 at the height of its bob.
    tip->SetLocalPosition({CaucleXValue(Align, tip, alignRect, s), a + (y + (H + t) * 0.5f) + 50, 0});
    // Clear of the board and the word panel, the target and its arrow.
    std::optional<float> band;
    auto keep = LevelKeepClear(band);
    const engine::Rect aim = LocalBounds(target);
    // The target's box is stretched upwards to take in the arrow at the top of its bob.
    keep.push_back(engine::Rect::MinMax(aim.x, aim.y, aim.xMax(), aim.yMax() + a + 25 + JianTouCtrl::Move.y));
    // In order of preference: as placed, between board and word panel, then just below the target.
    std::vector<float> candidates{tip->LocalPosition().y};
    if (band) candidates.push_back(*band);
    candidates.push_back(aim.y - kTipGap - t / 2);
    KeepTipClear(tip, candidates, keep);
}

void TipAdapt::SetFromOtherJianTou(RectTransform* target, RectTransform* alignRect, float s) {
    auto* arrowRect = ChildRect("JianTou");
    auto* arrow = arrowRect ? arrowRect->GetComponent<JianTouCtrl>() : nullptr;
    if (!arrow || !target) return;
    Vector2 p = target->AnchoredPosition();
    float H = Height(target) * target->LocalScale().y;
    float a = Height(arrowRect);
    // The mirror of the level layout, except that the gap to the target is the arrow's own
    // Offest.y rather than a fixed 25.
    arrow->StartPos = {p.x, p.y - ((H + a) * 0.5f + arrow->Offest.y)};
    arrow->EndPos = arrow->StartPos - JianTouCtrl::Move;
    arrow->SetData();

    auto* tip = ChildRect("Tip");
    if (!tip) return;
    float y = target->LocalPosition().y;
    float t = Height(tip);
    float tipY = y - (H + t) * 0.5f - a - 50;
    auto guide = GuideMgr::Instance().Type();
    // For these two guides the bubble's top is the arrow's height plus 28 below the target,
    // instead of plus 50.
    if (guide == GuideMgr::GuideType::DailyTask || guide == GuideMgr::GuideType::WordBrain) tipY += 22;
    tip->SetLocalPosition({CaucleXValue(Align, tip, alignRect, s), tipY, 0});
    // A target near the screen's foot leaves no room below: then above it.
    const engine::Rect aim = LocalBounds(target);
    // Here the box reaches down to the lowest point of the arrow's bob.
    const engine::Rect pointer = engine::Rect::MinMax(aim.x, aim.y - a - arrow->Offest.y - JianTouCtrl::Move.y, aim.xMax(), aim.yMax());
    KeepTipClear(tip, {tipY, aim.yMax() + 50 + t / 2}, {pointer});
}

void TipAdapt::SetFromShou(float sx, float sy, float ex, float ey) {
    auto* handRect = ChildRect("Shou");
    auto* hand = handRect ? handRect->GetComponent<HandCtrl>() : nullptr;
    if (!hand) return;
    // Only the end points are handed over; this method does not start the swipe.
    hand->StartPos = {sx, sy};
    hand->EndPos = {ex, ey};

    auto* tip = ChildRect("Tip");
    if (!tip) return;
    float h = hand->Shou ? Height(hand->Shou->GetRectTransform()) : 0;
    float t = Height(tip);
    // The bubble aligns on the open level screen's board container; without
    // that screen it cannot be placed and stays where it is.
    auto* targets = Wired<IGuideTargets>::Get();
    RectTransform* board = targets ? targets->LevelBoardContainer() : nullptr;
    if (!board) return;
    float x = CaucleXValue(Align, tip, board, 1);
    // A hand without a picture counts as height 0. With the start at y 0, a hand 120 high and a
    // bubble 80 high, the centre goes to -170 and the top edge to -130.
    tip->SetLocalPosition({x, sy - h - t * 0.5f - 10, 0});
    // Below the start it covers the rest of the word: clear of the board.
    std::optional<float> band;
    const auto keep = LevelKeepClear(band);
    std::vector<float> candidates{tip->LocalPosition().y};
    if (band) candidates.push_back(*band);
    KeepTipClear(tip, candidates, keep);
}
