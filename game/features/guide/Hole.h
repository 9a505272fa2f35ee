#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/features/guide/LiftedRect.h"
#include "game/data/levels/WordMap.h"

class WordBoardRenderer;
class WordPrompterRenderer;
class WordLineRenderer;
class UIGuideView;
namespace engine {
class RectTransform;
}

// A window cut into a guide step's shade over what the step is about; it
// places itself when its step first starts.
class Hole : public engine::Component {
public:
    static constexpr bool kRequiresRectTransform = true;

    std::string Word;  // the prompt word the hole is about
    bool UIMain = false;  // the level screen was open when shown
    const Gridquest::LevelDataStructure::WordMap* WordMap = nullptr;

    virtual void Show();

protected:
    void Start() override { Show(); }
    // False (the guide ended) when there is no level screen to point at.
    bool ShowBase();
    static WordBoardRenderer* Board();
    static WordPrompterRenderer* Prompter();
    static engine::RectTransform* BoardContainer();
    static engine::Vector3 Scale(engine::RectTransform* rect);
    // The guide window's view, for its hole pictures.
    UIGuideView* GuideView() const;
};

// Over a word line on the board, which the player must swipe.
class BigHole : public Hole {
public:
    static inline engine::Vector2 LeftScreen;
    static inline engine::Vector2 RightScreen;
    void Show() override;

protected:
    void OnDisable() override { PutBack(); }
    void OnDestroy() override { PutBack(); }

private:
    // The board's line, lent while the step shows and given back as it was.
    void PutBack();
    engine::Ref<WordLineRenderer> _line;
    LiftedRect _linePlace;
    LiftedRect _imagePlace;
    engine::Color _imageColor;
};

// Over a prompt word.
class SmallHole : public Hole {
public:
    static constexpr float ADD_WIDTH = 48;
    static constexpr float ADD_DAILY_WIDTH = 28;
    void Show() override;
};

// Over the prompt area's title.
class TitleHole : public Hole {
public:
    void Show() override;
};

// Over the twister flag.
class TwisterHole : public Hole {
public:
    void Show() override;
};
