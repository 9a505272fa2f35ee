#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/text/IVertexModifier.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/screens/UISettingView.h"

// Small components that the view templates of many screens carry. Each acts
// only on its own object and the references set on its template.

// A button that plays "Press" and "Uplift" on its animator and clicks with a
// sound.
class ButtonAnimator : public engine::Button {
public:
    std::string _pressAnimationTrigger = "Press";
    std::string _upliftAnimationTrigger = "Uplift";

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;

protected:
    void Awake() override;

private:
    engine::Animator* _animator = nullptr;
};

// An input field that tells when it is tapped and when it loses the focus.
class CuntomInputField : public engine::InputField {
public:
    std::function<void()> OnSelectAction;
    std::function<void()> OnDeselectAction;

    void OnPointerUp(engine::PointerEventData& data) override;
    void OnDeselect(engine::BaseEventData& data) override;
};

// A vertical colour gradient over a text's glyphs.
class GradientText : public engine::Component, public engine::IVertexModifier {
public:
    engine::Color topColor = engine::Color::White();
    engine::Color bottomColor = engine::Color::Black();

    void ModifyVertices(std::vector<engine::TextVertex>& vertices, const engine::TextGenerator& text) override;
};

namespace UITools {

// Extra horizontal distance between a text's characters, kept about the
// alignment; lines are not told apart.
class TextSpacing : public engine::Component, public engine::IVertexModifier {
public:
    float Spacing = 1;

    void ModifyVertices(std::vector<engine::TextVertex>& vertices, const engine::TextGenerator& text) override;
};

// A shadow that follows another element at a fixed distance.
class VectorShadow : public engine::Component {
public:
    static constexpr bool kRequiresRectTransform = true;

    engine::Transform* Target = nullptr;
    engine::Vector3 _Distance{11, -11, 0};

protected:
    void Start() override;
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::RectTransform* _Rect = nullptr;
};

}  // namespace UITools

// Fills an image with a generated gradient texture.
class GradientImage : public engine::Component {
public:
    enum class GradientDirection { Vertical = 0, Horizontal = 1, DiagonalLeft = 2, DiagonalRight = 3 };

    GradientImage() = default;
    GradientImage(const GradientImage& other);

    GradientDirection Direction = GradientDirection::Vertical;
    engine::AnimationCurve GradientCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::Color Color1 = engine::Color::White();
    engine::Color Color2 = engine::Color::Black();

    int SamplingSize() const { return _samplingSize; }
    // Clamped to 16 .. 2048; regenerates.
    void SetSamplingSize(int size);
    const engine::TexturePtr& GradientTexture() const { return _gradientTexture; }
    int TextureWidth() const { return _textureWidth; }
    int TextureHeight() const { return _textureHeight; }

    void Apply();

protected:
    void OnEnable() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void UpdateTextureSize();
    void Generate();

    int _samplingSize = 256;
    int _textureWidth = 0;
    int _textureHeight = 0;
    engine::Image* _targetImage = nullptr;
    engine::TexturePtr _gradientTexture;
};

// A label showing a string-table entry.
class LanguagesText : public engine::Component {
public:
    std::int16_t LanguageID = 0;

protected:
    void Awake() override;
    // The entry's description, or none (after one error line) when missing;
    // none without a loaded string table.
    std::optional<std::string> LookUp() const;
    void Show(const std::string& text);
};

// A string-table entry formatted with its arguments.
class LanguagesFormatText : public LanguagesText {
public:
    std::vector<std::string> FormatArgs;

protected:
    void Awake() override;
};

// One switch row of the settings screen: an icon that slides between its on
// and off poses.
class SettingCtrl : public engine::Component {
public:
    engine::Image* _Icon = nullptr;
    engine::Animator* _Animator = nullptr;
    engine::SpritePtr _On;
    engine::SpritePtr _Off;
    UISettingView::UISetting* _Ctrl = nullptr;
    UISettingView::SettingType _Key = UISettingView::SettingType::Music;
    bool _IsOn = false;

    // Shows the switch's end pose at once.
    void Init(UISettingView::UISetting* ctrl, UISettingView::SettingType key, bool isOn);
    void Open(float nor);
    void Close(float nor);
    // The switch's click: flips, animates and, with its window, saves.
    void ChangeStatus();

protected:
    // The template binds the switch's click to ChangeStatus: the button on
    // this object, when there is one.
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void PlayState(const char* state, float nor);
};

// The title cell of the winning-streak screen; that screen reads and sets it.
class WinStreakTitle : public engine::Component {
public:
    engine::GameObject* IsWinObj = nullptr;
    engine::Text* WeekTxt = nullptr;

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};

// Switches an effect object on a while after this object is enabled.
class EffectDelay : public engine::Component {
public:
    enum class DelayType { Frame30 = 0, frame60 = 1, MilliSeconds = 2 };

    engine::GameObject* TargetObject = nullptr;
    int _delayTime = 0;
    DelayType _delayType = DelayType::Frame30;
    bool _isAuto = true;

    void StartDelay();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    static engine::Task<> Run(engine::Ref<engine::GameObject> target, int delayTime, DelayType type);
};
