/*
 * Implements small components that each work on their own object and the references set on them:
 * buttons, input callbacks, text vertex modifiers, a following shadow, a generated gradient,
 * string-table labels, a settings switch and a delayed effect. They share no state with one
 * another. Those that hold pointers to other scene objects pass them through RemapReferences, so
 * that a clone follows the clone map instead of keeping the source's pointers.
 */
#include "game/ui/widgets/SharedWidgets.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <span>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/tasks/Waits.h"
#include "game/ui/audio/AudioManager.h"
#include "game/data/config/ConfigTables.h"

// ButtonAnimator

void ButtonAnimator::Awake() {
    engine::Button::Awake();
    _animator = GetComponent<engine::Animator>();
    // A missing animator is reported but not fatal: the press and release handlers test the
    // pointer, and clicks do not use it.
    if (!_animator) engine::Debug::LogError("Animator component is missing on the button.");
}

void ButtonAnimator::OnPointerDown(engine::PointerEventData& data) {
    engine::Button::OnPointerDown(data);
    // A button that is not interactable still gets the base handling above, but no animation.
    if (IsInteractable() && _animator) _animator->Play(_pressAnimationTrigger);
}

void ButtonAnimator::OnPointerUp(engine::PointerEventData& data) {
    engine::Button::OnPointerUp(data);
    if (IsInteractable() && _animator) _animator->Play(_upliftAnimationTrigger);
}

void ButtonAnimator::OnPointerClick(engine::PointerEventData& data) {
    // Leaving here keeps a button that is not interactable silent as well as inert. For the others
    // the sound is requested before the base class handles the click.
    if (!IsInteractable()) return;
    AudioManager::Instance().PlaySound("se_button_click", true);
    engine::Button::OnPointerClick(data);
}

// CuntomInputField

void CuntomInputField::OnPointerUp(engine::PointerEventData& data) {
    engine::InputField::OnPointerUp(data);
    // The callback runs after the base field has handled the event. It is optional, and calling an
    // empty std::function would throw.
    if (OnSelectAction) OnSelectAction();
}

void CuntomInputField::OnDeselect(engine::BaseEventData& data) {
    engine::InputField::OnDeselect(data);
    if (OnDeselectAction) OnDeselectAction();
}

// GradientText

namespace {

// The tolerance is a millionth of the larger magnitude, with a floor of eight denormal steps.
// Compared with 0, a height of 0.001 is allowed only 1e-9, so just a practically zero height
// counts as equal.
bool Approximately(float a, float b) {
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::denorm_min() * 8);
}

}  // namespace

void GradientText::ModifyVertices(std::vector<engine::TextVertex>& vertices, const engine::TextGenerator&) {
    if (!IsActiveAndEnabled() || vertices.empty()) return;
    float lowest = vertices.front().position.y;
    float highest = lowest;
    for (const auto& v : vertices) {
        lowest = std::min(lowest, v.position.y);
        highest = std::max(highest, v.position.y);
    }
    float height = highest - lowest;
    if (Approximately(height, 0)) height = 1;
    for (auto& v : vertices) {
        // With y running from -40 to 10 the height is 50, and a vertex at -15 gets t = 25 / 50 =
        // 0.5, halfway between the two colours.
        float t = std::clamp((v.position.y - lowest) / height, 0.0f, 1.0f);
        v.color = engine::Color32::From(engine::Color::Lerp(bottomColor, topColor, t));
    }
}

// TextSpacing

void UITools::TextSpacing::ModifyVertices(std::vector<engine::TextVertex>& vertices, const engine::TextGenerator&) {
    if (!IsActiveAndEnabled() || vertices.size() <= 3 || Spacing == 0) return;
    // Right alignment is the starting value, so an object without a Text is spaced as if
    // right-aligned.
    int alignment = 2;
    if (auto* text = GetComponent<engine::Text>()) {
        using A = engine::TextAnchor;
        switch (text->Alignment()) {
            case A::UpperLeft:
            case A::MiddleLeft:
            case A::LowerLeft: alignment = 0; break;
            case A::UpperCenter:
            case A::MiddleCenter:
            case A::LowerCenter: alignment = 1; break;
            default: alignment = 2; break;
        }
    }
    // Four vertices make one quad; up to three left over at the end are not moved.
    const std::size_t quads = vertices.size() / 4;
    const float n = static_cast<float>(quads);
    for (std::size_t q = 0; q < quads; ++q) {
        // With Spacing 2 and 5 quads the left-aligned offsets are 0, 2, 4, 6, 8. Centre subtracts
        // 4 and gives -4 to 4, right subtracts 8 and gives -8 to 0, so the aligned edge or middle
        // stays in place.
        float offset = Spacing * static_cast<float>(q);
        if (alignment == 1) offset -= Spacing * (n - 1) * 0.5f;
        if (alignment == 2) offset -= Spacing * (n - 1);
        for (std::size_t k = 0; k < 4; ++k) vertices[q * 4 + k].position.x += offset;
    }
}

// VectorShadow

void UITools::VectorShadow::Start() { _Rect = GetRectTransform(); }

void UITools::VectorShadow::LateUpdate() {
    if (!Target) return;
    auto* own = GetTransform();
    // The offset is added in local space, so it holds on screen only while both objects' parents
    // share the same frame. Of the rotation only z is taken over; x and y are set to 0.
    own->SetLocalPosition(Target->LocalPosition() + _Distance);
    own->SetLocalEulerAngles({0, 0, Target->EulerAngles().z});
}

void UITools::VectorShadow::RemapReferences(const engine::CloneMap& map) { Target = map.Remap(Target); }

// GradientImage

GradientImage::GradientImage(const GradientImage& other)
    : engine::Component(other),
      Direction(other.Direction),
      GradientCurve(other.GradientCurve),
      Color1(other.Color1),
      Color2(other.Color2),
      _samplingSize(other._samplingSize),
      _targetImage(other._targetImage) {}  // the copy makes its own texture

// One pixel is enough along the axis where the colour does not change. At 256 samples a straight
// gradient takes 256 pixels, a diagonal one 65536.
void GradientImage::UpdateTextureSize() {
    switch (Direction) {
        case GradientDirection::Vertical:
            _textureWidth = 1;
            _textureHeight = _samplingSize;
            break;
        case GradientDirection::Horizontal:
            _textureWidth = _samplingSize;
            _textureHeight = 1;
            break;
        default:
            _textureWidth = _textureHeight = _samplingSize;
            break;
    }
}

void GradientImage::SetSamplingSize(int size) {
    _samplingSize = std::clamp(size, 16, 2048);
    // The sizes must be set before Apply, because Generate recomputes them only when one is still
    // 0 and would otherwise keep the old size.
    UpdateTextureSize();
    Apply();
}

void GradientImage::OnEnable() {
    UpdateTextureSize();
    Apply();
}

void GradientImage::Apply() {
    if (!_targetImage) _targetImage = GetComponent<engine::Image>();
    if (!_targetImage) return;
    // White keeps the image's own colour from tinting the gradient.
    _targetImage->SetColor(engine::Color::White());
    Generate();
}

// Needs _targetImage to be set, which Apply checks before calling.
void GradientImage::Generate() {
    _gradientTexture.reset();
    if (_textureWidth <= 0 || _textureHeight <= 0) UpdateTextureSize();
    const int w = _textureWidth;
    const int h = _textureHeight;
    auto texture = std::make_shared<engine::Texture>(w, h);
    texture->SetName("GradientImage");
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float t = 0;
            switch (Direction) {
                case GradientDirection::Vertical: t = h > 1 ? static_cast<float>(y) / static_cast<float>(h - 1) : 0; break;
                case GradientDirection::Horizontal: t = w > 1 ? static_cast<float>(x) / static_cast<float>(w - 1) : 0; break;
                case GradientDirection::DiagonalLeft:
                    // Runs from the bottom left to the top right corner. At 256 by 256 the last
                    // pixel gives (255 + 255) / 510 = 1; the max with 1 rules out a zero divisor.
                    t = static_cast<float>(x + y) / static_cast<float>(std::max(1, w + h - 2));
                    break;
                case GradientDirection::DiagonalRight:
                    // Mirrors x, so t is 0 at the bottom right corner and 1 at the top left.
                    t = static_cast<float>((w - 1 - x) + y) / static_cast<float>(std::max(1, w + h - 2));
                    break;
            }
            // A curve may overshoot its end values, so the result is clamped before it is used as
            // a blend factor.
            float curved = std::clamp(GradientCurve.Evaluate(t), 0.0f, 1.0f);
            // Rows are counted from the bottom; the texture's row 0 is its top.
            texture->SetPixel(x, h - 1 - y, engine::Color32::From(engine::Color::Lerp(Color1, Color2, curved)));
        }
    }
    _gradientTexture = texture;
    _targetImage->SetSprite(engine::Sprite::Create(texture, "GradientImage"));
}

// Drops this component's own reference only; the sprite already set on the image is left alone.
void GradientImage::OnDestroy() { _gradientTexture.reset(); }

void GradientImage::RemapReferences(const engine::CloneMap& map) { _targetImage = map.Remap(_targetImage); }

// LanguagesText

std::optional<std::string> LanguagesText::LookUp() const {
    const auto& strings = GameFramework::Config::ConfigTables::Instance().StringTableDict();
    if (strings.empty()) return std::nullopt;  // not loaded yet
    auto it = strings.find(LanguageID);
    if (it == strings.end()) {
        engine::Debug::LogError(engine::Format("StringTableDict字典中没有 id == {0} 的键值对", LanguageID));
        return std::nullopt;
    }
    // The caller gets its own copy of the string, not a reference into the table.
    return it->second.description;
}

void LanguagesText::Show(const std::string& text) {
    if (auto* label = GetComponent<engine::Text>()) label->SetText(text);
}

void LanguagesText::Awake() {
    if (auto text = LookUp()) Show(*text);
}

void LanguagesFormatText::Awake() {
    auto text = LookUp();
    if (!text) return;
    if (FormatArgs.empty()) {
        Show(*text);
        return;
    }
    try {
        std::vector<engine::detail::FormatArg> args;
        args.reserve(FormatArgs.size());
        // These entries hold pointers to the strings in the FormatArgs member, not copies.
        for (const auto& a : FormatArgs) args.push_back({&a, &engine::detail::FormatOne<std::string>});
        Show(engine::detail::FormatArgs(*text, std::span<const engine::detail::FormatArg>(args)));
    } catch (const std::exception& e) {
        engine::Debug::LogError(engine::Format("LanguagesFormat failed for text ID {0}: {1}", LanguageID, std::string(e.what())));
        // After a failed format the label still shows the entry, with its placeholders unfilled.
        Show(*text);
    }
}

// SettingCtrl

void SettingCtrl::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        // The listener holds a Ref and not a bare this, so a click that comes after the component
        // is gone does nothing.
        engine::Ref<SettingCtrl> self(this);
        button->onClick.AddListener([self] {
            if (self) self->ChangeStatus();
        });
    }
}

void SettingCtrl::Init(UISettingView::UISetting* ctrl, UISettingView::SettingType key, bool isOn) {
    _Ctrl = ctrl;
    _Key = key;
    _IsOn = isOn;
    // Infinity asks for the end of the clip, so a freshly filled row appears in its pose without
    // sliding. Init also saves nothing; only ChangeStatus does.
    const float end = std::numeric_limits<float>::infinity();
    if (isOn) {
        Open(end);
    } else {
        Close(end);
    }
}

// Plays the state in the first layer that has it and stops there. With no animator, or no such
// state in any layer, nothing happens.
void SettingCtrl::PlayState(const char* state, float nor) {
    if (!_Animator) return;
    for (int layer = 0; layer < _Animator->LayerCount(); ++layer) {
        if (_Animator->HasState(layer, state)) {
            _Animator->Play(state, layer, nor);
            return;
        }
    }
}

void SettingCtrl::Open(float nor) {
    if (_Icon) {
        _Icon->SetSprite(_On);
        // The native size comes from the sprite, so it has to be applied after the sprite is
        // swapped.
        _Icon->SetNativeSize();
    }
    PlayState("btn_slides", nor);
}

void SettingCtrl::Close(float nor) {
    if (_Icon) {
        _Icon->SetSprite(_Off);
        _Icon->SetNativeSize();
    }
    PlayState("btn_slides_close", nor);
}

void SettingCtrl::ChangeStatus() {
    const float start = -std::numeric_limits<float>::infinity();
    // _IsOn still holds the old value here, so an open switch closes. It is flipped afterwards,
    // and Save receives the new value.
    if (_IsOn) {
        Close(start);
    } else {
        Open(start);
    }
    _IsOn = !_IsOn;
    if (_Ctrl) _Ctrl->Save(_Key, _IsOn);
}

// _Ctrl is not remapped; Init supplies it.
void SettingCtrl::RemapReferences(const engine::CloneMap& map) {
    _Icon = map.Remap(_Icon);
    _Animator = map.Remap(_Animator);
}

// WinStreakTitle

void WinStreakTitle::RemapReferences(const engine::CloneMap& map) {
    IsWinObj = map.Remap(IsWinObj);
    WeekTxt = map.Remap(WeekTxt);
}

// EffectDelay

void EffectDelay::OnEnable() {
    if (_isAuto) StartDelay();
}

void EffectDelay::OnDisable() {
    if (TargetObject) TargetObject->SetActive(false);
}

void EffectDelay::StartDelay() { Run(engine::Ref<engine::GameObject>(TargetObject), _delayTime, _delayType).Forget(); }

// The coroutine goes on after StartDelay has returned, so it is static and takes its settings by
// value: it never touches the component, which may be gone by then.
engine::Task<> EffectDelay::Run(engine::Ref<engine::GameObject> target, int delayTime, DelayType type) {
    // A delayTime of 15 waits 30 frames for Frame30, 15 frames for frame60 and 15 milliseconds for
    // MilliSeconds.
    switch (type) {
        // Counted in frames of 30 a second while the game runs at 60.
        case DelayType::Frame30: co_await engine::DelayFrame(delayTime * 2); break;
        case DelayType::frame60: co_await engine::DelayFrame(delayTime); break;
        case DelayType::MilliSeconds: co_await engine::Delay(delayTime, engine::DelayType::DeltaTime); break;
    }
    // The target may have been destroyed during the wait, so the Ref is tested again.
    if (target) target->SetActive(true);
}

void EffectDelay::RemapReferences(const engine::CloneMap& map) { TargetObject = map.Remap(TargetObject); }
