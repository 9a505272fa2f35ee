#include "core/haptics/AndroidDebugPanel.h"

#include <stdexcept>

#include "core/haptics/AndroidService.h"
#include "core/haptics/IVibration.h"
#include "core/runtime/GameContext.h"
#include "debugbox/DebugBox.h"
#include "debugbox/UIFactory.h"
#include "engine/core/Format.h"
#include "engine/core/Number.h"

namespace Plinthar::Kit::Vibrate {
namespace {

using Pryglass::Box::DebugWidget;
using Pryglass::Box::UIFactory;

const std::vector<std::string> kTypeNames = {"Default", "OneShot", "DefaultWaveForm", "WaveForm", "PredefineEffect"};

struct EffectName {
    PredefineEffect effect;
    const char* name;
};
const EffectName kEffects[] = {{PredefineEffect::Click, "Click"},
                               {PredefineEffect::DoubleClick, "DoubleClick"},
                               {PredefineEffect::Tick, "Tick"},
                               {PredefineEffect::HeavyClick, "HeavyClick"}};

AndroidVibrationType TypeNamed(const std::optional<std::string>& name) {
    for (std::size_t i = 0; i < kTypeNames.size(); ++i) {
        if (name && *name == kTypeNames[i]) return static_cast<AndroidVibrationType>(i);
    }
    return static_cast<AndroidVibrationType>(-1);
}

PredefineEffect EffectNamed(const std::optional<std::string>& name) {
    for (const auto& e : kEffects) {
        if (name && *name == e.name) return e.effect;
    }
    return PredefineEffect::Click;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

template <typename T, typename Parse>
std::optional<std::vector<T>> ParseList(const std::optional<std::string>& text, Parse parse) {
    if (!text) return std::nullopt;
    std::vector<T> values;
    const std::string trimmed = Trim(*text);
    std::size_t start = 0;
    for (;;) {
        const auto comma = trimmed.find(',', start);
        const auto part = trimmed.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        T value{};
        if (!parse(part, value)) value = 0;
        values.push_back(value);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return values;
}

// A field with its label in white at size 24, named after its label.
DebugWidget* Field(DebugWidget::Kind kind, const std::string& label) {
    auto* w = UIFactory::CreateElement(kind, label);
    w->text = label;
    w->fontSize = 24;
    w->color = {1, 1, 1, 1};
    return w;
}

}  // namespace

AndroidDebugPanel::Fields AndroidDebugPanel::FieldsFor(AndroidVibrationType type) {
    switch (type) {
        case AndroidVibrationType::Default: return {true, false, false, false, false};
        case AndroidVibrationType::OneShot: return {true, true, false, false, false};
        case AndroidVibrationType::DefaultWaveForm: return {false, false, true, true, false};
        case AndroidVibrationType::WaveForm: return {false, true, true, true, false};
        case AndroidVibrationType::PredefineEffect: return {false, false, false, false, true};
    }
    throw std::out_of_range("type");
}

std::optional<std::vector<std::int32_t>> AndroidDebugPanel::ParseInts(const std::optional<std::string>& text) {
    return ParseList<std::int32_t>(text, [](const std::string& s, std::int32_t& v) { return engine::TryParseInt(s, v); });
}

std::optional<std::vector<std::int64_t>> AndroidDebugPanel::ParseLongs(const std::optional<std::string>& text) {
    return ParseList<std::int64_t>(text, [](const std::string& s, std::int64_t& v) { return engine::TryParseLong(s, v); });
}

Pryglass::Box::DebugWidget* AndroidDebugPanel::Find(const std::string& name) const {
    for (auto* w : widgets_) {
        if (w->Name() == name || (w->kind == DebugWidget::Kind::Button && w->text == name)) return w;
    }
    return nullptr;
}

void AndroidDebugPanel::DrawGUI(engine::RectTransform* parent) {
    widgets_.clear();
    auto* vibration = GameServices::GameContext::Resolve<IVibration>();
    auto keep = [this](DebugWidget* w) {
        widgets_.push_back(w);
        return w;
    };
    auto* scroll = keep(UIFactory::Add(parent, UIFactory::CreateElement(DebugWidget::Kind::ScrollView, "ScrollView")));
    scroll->flexGrow = 1;
    scroll->flexShrink = 1;

    for (auto [format, answer] : {std::pair{"是否含有振动器:{0}", vibration && vibration->HasVibrator()},
                                  std::pair{"是否支持线性马达:{0}", vibration && vibration->HasAmplitudeControl()}}) {
        auto* label = keep(UIFactory::Add(scroll, UIFactory::CreateLabel()));
        label->text = engine::Format(format, answer);
    }

    auto* haptics = keep(UIFactory::Add(scroll, UIFactory::CreateElement(DebugWidget::Kind::Element, "HapticRow")));
    haptics->row = true;
    haptics->justifyContent = "flex-start";
    for (auto [text, mode] : {std::pair{"轻度振动", HapticMode::Light}, std::pair{"中度振动", HapticMode::Medium},
                              std::pair{"重度振动", HapticMode::Heavy}}) {
        auto* button = keep(UIFactory::Add(haptics, UIFactory::CreateButton()));
        button->text = text;
        button->marginTop = 16;
        button->clicked.Add([vibration, mode = mode] {
            if (vibration) vibration->Haptic(mode);
        });
    }

    auto* custom = keep(UIFactory::Add(scroll, UIFactory::CreateElement(DebugWidget::Kind::Element, "CustomRow")));
    custom->row = true;
    custom->justifyContent = "space-between";
    custom->marginTop = custom->marginBottom = 24;
    level_ = keep(UIFactory::Add(custom, Field(DebugWidget::Kind::IntegerField, "自定义振动级数")));
    level_->value = "0";
    auto* start = keep(UIFactory::Add(custom, UIFactory::CreateButton()));
    start->text = "开始自定义振动";
    start->clicked.Add([this, vibration] {
        if (vibration) vibration->VibrateCustomLevel(level_->IntValue());
    });

    std::vector<std::string> effects;
    for (const auto& e : kEffects) effects.emplace_back(e.name);
    type_ = keep(UIFactory::Add(scroll, UIFactory::CreateEnumField(kTypeNames)));
    type_->GetGameObject()->SetName("振动类型");
    type_->text = "振动类型";
    type_->value = "OneShot";
    duration_ = keep(UIFactory::Add(scroll, Field(DebugWidget::Kind::FloatField, "振动时长")));
    duration_->value = "0";
    amplitudes_ = keep(UIFactory::Add(scroll, Field(DebugWidget::Kind::TextField, "振动强度(,隔开)")));
    amplitudes_->value = "";
    timings_ = keep(UIFactory::Add(scroll, Field(DebugWidget::Kind::TextField, "振幅序列(,隔开)")));
    timings_->value = "";
    repeat_ = keep(UIFactory::Add(scroll, Field(DebugWidget::Kind::IntegerField, "重复次数(-1不重复)")));
    repeat_->value = "0";
    effect_ = keep(UIFactory::Add(scroll, UIFactory::CreateEnumField(effects)));
    effect_->GetGameObject()->SetName("预设效果");
    effect_->text = "预设效果";
    effect_->value = "Tick";
    SetType(AndroidVibrationType::OneShot);
    type_->changed.Add([this](const std::optional<std::string>& name) { SetType(TypeNamed(name)); });

    auto* debug = keep(UIFactory::Add(scroll, UIFactory::CreateButton()));
    debug->text = "调试振动";
    debug->clicked.Add([this] { DebugVibrate(); });
    auto* cancel = keep(UIFactory::Add(scroll, UIFactory::CreateElement(DebugWidget::Kind::Button, "Button")));
    cancel->text = "取消振动";
    cancel->clicked.Add([vibration] {
        if (vibration) vibration->Cancel();
    });
}

void AndroidDebugPanel::SetType(AndroidVibrationType type) {
    const auto fields = FieldsFor(type);
    duration_->enabled = fields.duration;
    amplitudes_->enabled = fields.amplitudes;
    timings_->enabled = fields.timings;
    repeat_->enabled = fields.repeat;
    effect_->enabled = fields.effect;
}

void AndroidDebugPanel::DebugVibrate() {
    AndroidLevel level;
    if (amplitudes_->enabled) {
        auto amplitudes = ParseInts(amplitudes_->value);
        if (!amplitudes) {
            Pryglass::DebugBox::Alert(AmplitudesAlert, Pryglass::MessageType::Info);
            return;
        }
        level.Amplitudes = std::move(*amplitudes);
    }
    if (timings_->enabled) {
        auto timings = ParseLongs(timings_->value);
        if (!timings) {
            Pryglass::DebugBox::Alert(TimingsAlert, Pryglass::MessageType::Info);
            return;
        }
        level.Timings = std::move(*timings);
    }
    level.Type = TypeNamed(type_->value);
    level.Repeat = repeat_->IntValue();
    level.Duration = duration_->FloatValue();
    level.Effect = EffectNamed(effect_->value);
    AndroidService::VibrateCustom(level);
}

}  // namespace Plinthar::Kit::Vibrate
