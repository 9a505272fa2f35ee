#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"

// Aspect class of the screen: height / width up to 1.55 is a tablet, from
// 1.87 on a tall phone.
enum class AdapterLevel { Normal = 0, Pad = 1, Other = 2 };

// A shift of one target for one aspect class.
struct Adapter {
    ::AdapterLevel AdapterLevel = ::AdapterLevel::Normal;
    engine::Vector2 PositionOffest;
    float SacleOffest = 0;
};

// One target of a view's screen adaptation.
struct AdapterItem {
    engine::Ref<engine::RectTransform> Item;
    bool IsFitNotch = false;
    bool IsFitStatusBar = false;
    std::vector<Adapter> Adapters;
};

// Measures the screen once (aspect class, notch, status bar) and shifts the
// adaptation targets of views. The measurements are process-wide.
class UIAdapter : public engine::Component {
public:
    static constexpr engine::Vector2 BackgroundSize{1080, 2280};
    static constexpr float BackgroundMult = 2280.0f / 1080.0f;

    static inline ::AdapterLevel Level = ::AdapterLevel::Normal;
    static inline float AdapterNotch = 0;
    static inline engine::Vector2 AdapterNotchVec2;
    static inline float StatusBar = 0;
    static inline engine::Vector2 StatusBarVec2;

    std::vector<AdapterItem> AdapterItems;

    // Measures the screen; needs UIManager for the root canvas's scale.
    static void Init();
    // Shifts one item again (applying an item twice shifts twice).
    static void Adapting(const AdapterItem& item);
    // Sizes a full-screen background to cover the screen at 1080 : 2280.
    static void AdaptingBg(engine::RectTransform* rect);

    static ::AdapterLevel CacleLevel();
    // Height of the unsafe strip at the top, in pixels, less the status bar.
    static float CaculateAreaAndReturnBangHeigth();

    // Back to the values before any Init (tests).
    static void ResetMeasurements();
};
