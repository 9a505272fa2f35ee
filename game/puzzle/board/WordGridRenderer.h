#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Animation;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

struct WordBoardLayoutMetricsData;

// One letter cell of the board: its root, the round hotspot and the letter,
// with their animations, and the hint, lightning and fan effects it carries.
class WordGridRenderer : public engine::Component {
public:
    static constexpr bool kRequiresRectTransform = true;
    static constexpr bool kCloneable = false;

    // Serves the effects a cell shows, from the board's pools.
    class IGridRendererHandler {
    public:
        virtual engine::GameObject* GetHintEffect() = 0;
        virtual engine::GameObject* GetDianEffect() = 0;
        virtual engine::GameObject* GetFanEffect() = 0;
        virtual void ReleaseHintEffect(engine::GameObject* effect) = 0;
        virtual void ReleaseDianEffect(engine::GameObject* effect) = 0;
        virtual void ReleaseFanEffect(engine::GameObject* effect) = 0;

    protected:
        ~IGridRendererHandler() = default;
    };

    static constexpr engine::Color NormalColor{0, 0, 0, 1};
    static constexpr engine::Color SelectedColor{1, 1, 1, 1};
    static constexpr float ZoomInScale = 1.25f;
    static constexpr engine::Color DefaultHotpotColor{0, 0, 0, 0};
    static constexpr engine::Color FanedCharColor{0, 0, 0, 0.2f};
    static constexpr float HintEffectDefaultSize = 160;

    // Builds a cell object (hidden) under `parent`.
    static WordGridRenderer* Create(engine::RectTransform* parent, IGridRendererHandler* handler);

    // Places the cell of column x, row y on the panel and shows `letter`.
    void Setup(engine::RectTransform* parentPanel, int x, int y, int index, const std::string& letter,
               const WordBoardLayoutMetricsData& metrics);
    void SetVisible(bool visible);
    bool IsVisible() const { return _isVisible; }

    int Index() const { return _index; }
    const std::string& Letter() const { return _letter; }
    engine::RectTransform* Root() const;
    engine::RectTransform* HotPotRoot() const { return _hotpotRect; }
    engine::Text* LetterText() const { return _text; }
    engine::Image* Hotpot() const { return _hotpot; }
    engine::RectTransform* ParentPanel() const { return _parentPanel; }

    // Selection and zoom of the letter.
    void Select(bool anim);
    void Unselect(bool anim);
    bool IsSelected() const { return _isSelected; }
    void ZoomIn();
    void ZoomOut();
    void ResetZoom();
    bool IsZoomIn() const { return _isZoomIn; }

    // On the line being drawn, and back.
    void ShowCoveredColor();
    void RestoreColor();

    // Part of a found answer.
    void SetFound(bool anim);
    // First letter of a hinted (or lightning-struck) answer, in the line's colour.
    void SetHinted(engine::Color color, bool anim, bool dian = false);
    bool IsHinted() const { return _isHinted; }
    engine::Color HotpotColor() const { return _hotpotColor; }
    // The letter's colour over its hint mark: white where that reads, else dark.
    engine::Color HintedTextColor() const;
    // Blown off by the fan.
    void SetFaned(bool anim);
    bool IsFaned() const { return _isFaned; }

    // The letter disappears (level complete); returns the clip's length.
    float PlayWin();
    // Keeps the letter upright on a turned panel.
    void SetLetterRotation(float degrees);

    // Gives back every effect and hides the cell, ready for the pool.
    void Release();

private:
    void PlayLetter(const char* clip);
    void ReleaseEffects();

    IGridRendererHandler* _handler = nullptr;
    engine::RectTransform* _parentPanel = nullptr;
    engine::RectTransform* _hotpotRect = nullptr;
    engine::Image* _hotpot = nullptr;
    engine::Text* _text = nullptr;
    engine::RectTransform* _textTransform = nullptr;
    engine::Animation* _letterAnimation = nullptr;
    engine::Animation* _hotpotAnimation = nullptr;
    engine::GameObject* _hintEffect = nullptr;
    std::vector<engine::GameObject*> _dianEffects;
    std::vector<engine::GameObject*> _fanEffects;
    std::string _letter;
    int _index = -1;
    float _gridSize = 0;
    bool _isVisible = false;
    bool _isSelected = false;
    bool _isHinted = false;
    bool _isZoomIn = false;
    bool _isFaned = false;
    engine::Color _hotpotColor = DefaultHotpotColor;
};
