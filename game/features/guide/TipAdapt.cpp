#include "game/features/guide/TipAdapt.h"

#include "engine/scene/GameObject.h"
#include "game/common/Wired.h"
#include "game/features/guide/GuideMgr.h"
#include "game/features/guide/HandCtrl.h"
#include "game/features/guide/IGuideTargets.h"
#include "game/features/guide/JianTouCtrl.h"

using engine::RectTransform;
using engine::Vector2;

namespace {

float Height(const RectTransform* rect) { return rect->SizeDelta().y; }
float Width(const RectTransform* rect) { return rect->SizeDelta().x; }

}  // namespace

RectTransform* TipAdapt::ChildRect(const char* name) const {
    auto* child = GetTransform()->Find(name);
    return child ? child->GetGameObject()->GetRectTransform() : nullptr;
}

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
    arrow->StartPos = {p.x, p.y + (H + a) * 0.5f + 25};
    arrow->EndPos = arrow->StartPos + JianTouCtrl::Move;
    arrow->SetData();

    auto* tip = ChildRect("Tip");
    if (!tip) return;
    float y = target->LocalPosition().y;
    float t = Height(tip);
    tip->SetLocalPosition({CaucleXValue(Align, tip, alignRect, s), a + (y + (H + t) * 0.5f) + 50, 0});
}

void TipAdapt::SetFromOtherJianTou(RectTransform* target, RectTransform* alignRect, float s) {
    auto* arrowRect = ChildRect("JianTou");
    auto* arrow = arrowRect ? arrowRect->GetComponent<JianTouCtrl>() : nullptr;
    if (!arrow || !target) return;
    Vector2 p = target->AnchoredPosition();
    float H = Height(target) * target->LocalScale().y;
    float a = Height(arrowRect);
    arrow->StartPos = {p.x, p.y - ((H + a) * 0.5f + arrow->Offest.y)};
    arrow->EndPos = arrow->StartPos - JianTouCtrl::Move;
    arrow->SetData();

    auto* tip = ChildRect("Tip");
    if (!tip) return;
    float y = target->LocalPosition().y;
    float t = Height(tip);
    float tipY = y - (H + t) * 0.5f - a - 50;
    auto guide = GuideMgr::Instance().Type();
    if (guide == GuideMgr::GuideType::DailyTask || guide == GuideMgr::GuideType::WordBrain) tipY += 22;
    tip->SetLocalPosition({CaucleXValue(Align, tip, alignRect, s), tipY, 0});
}

void TipAdapt::SetFromShou(float sx, float sy, float ex, float ey) {
    auto* handRect = ChildRect("Shou");
    auto* hand = handRect ? handRect->GetComponent<HandCtrl>() : nullptr;
    if (!hand) return;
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
    tip->SetLocalPosition({x, sy - h - t * 0.5f - 10, 0});
}
