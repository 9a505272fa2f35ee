/*
 * Splits the enlarged place in two: the view holds the wired controls and the opening tweens, and
 * the nested window holds the place's data and its actions. The window is given its data through
 * SetData before it shows, passes start position and shadow state on to the view, and receives the
 * view's button clicks by name.
 */
#pragma once
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tasks/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

// One place of the collection enlarged, grown out of its photo, with the
// two ways to save it: the picture alone or a card with badge and text.
class UIBadgeCheckView : public UI::UIView {
public:
    engine::Button* PhotoBtn = nullptr;
    engine::Button* CardBtn = nullptr;
    engine::Image* Badge = nullptr;
    engine::Image* BadgeShadow = nullptr;
    // Gets the same sprite as Badge and BadgeShadow.
    engine::Image* BadgeWhile = nullptr;
    engine::Text* BadgeTxt = nullptr;
    engine::Text* ContentTxt = nullptr;
    engine::Text* CountryTxt = nullptr;
    engine::GameObject* FullObj = nullptr;
    // Kept at alpha 0 until the body has finished scaling up.
    engine::CanvasGroup* ButtonCG = nullptr;
    engine::RawImage* BgImg = nullptr;
    // Placed at the row's vertical offset; the full card reuses this position.
    engine::RectTransform* BgRect = nullptr;
    engine::RectTransform* Body = nullptr;
    // Seconds before the collection behind starts to fade.
    float BadgeTimeDelay = 0.2f;
    float MoveTime = 0.2f;
    engine::AnimationCurve MoveCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float ScaleTime = 0.4f;
    float ScaleTimeDelay = 0;
    engine::AnimationCurve ScaleCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

    void OnButtonClick(const std::string& buttonName) override;
    void OpenAnimation(engine::Vector2 startPos, engine::CanvasGroup* cg);
    void OnUnbind() override;

    class UIBadgeCheck : public UI::UIViewWindow<UIBadgeCheckView> {
    public:
        // Longest wait for the picture, in seconds; after it the view opens regardless.
        static constexpr double PictureWaitSeconds = 5.0;

        void SetData(int id, engine::Vector2 startPos, bool isShadow);
        void CloseHandle();
        void PhotoOnClick();
        void CardOnClick();

        int Id() const { return _id; }
        bool IsShadow() const { return _isShadow; }

    protected:
        void OnVisible() override;

    private:
        engine::Task<> ShowContent();

        int _id = 0;
        std::string _bgName;
        std::string _country;
        std::string _description;
        std::string _badgeTitle;
        std::string _badge;
        // Null until the load completes, which is what ShowContent waits on.
        engine::TexturePtr _bgImg;
        engine::Vector2 _startPos;
        // Chooses the shadow badge over FullObj; reports receive the negated value.
        bool _isShadow = false;
        float _offestY = 0;
    };

private:
    // Kept as members so that OnUnbind can stop them while they still run.
    engine::Tween _fade, _fade1, _move, _scale;
};

using UIBadgeCheck = UIBadgeCheckView::UIBadgeCheck;
