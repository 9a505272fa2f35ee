#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/haptics/AndroidLevel.h"
#include "debugbox/ISubPanel.h"

namespace Pryglass::Box {
class DebugWidget;
}

namespace Plinthar::Kit::Vibrate {

// The Android page of the haptics panel: what the device offers, the three
// haptics, a level of the table, and a free-form vibration editor that goes
// straight to the plug-in, bypassing the module and the level table.
class AndroidDebugPanel : public Pryglass::Box::ISubPanel {
public:
    static constexpr const char* AmplitudesAlert = "解析振动强度失败,请值为int数组，数组间请用,隔开";
    static constexpr const char* TimingsAlert = "解析振幅序列失败,请值为long数组，数组间请用,隔开";

    std::string Title() const override { return "Android平台"; }
    void DrawGUI(engine::RectTransform* parent) override;

    // Which editor fields the type turns on; throws std::out_of_range for a
    // type outside the enumeration.
    struct Fields {
        bool duration, amplitudes, timings, repeat, effect;
        bool operator==(const Fields&) const = default;
    };
    static Fields FieldsFor(AndroidVibrationType type);

    // An editor list: trimmed, split at every ",", each part a number or 0;
    // an empty text is the single value 0. None for no text at all.
    static std::optional<std::vector<std::int32_t>> ParseInts(const std::optional<std::string>& text);
    static std::optional<std::vector<std::int64_t>> ParseLongs(const std::optional<std::string>& text);

    // The editor's widgets, once drawn.
    Pryglass::Box::DebugWidget* Find(const std::string& name) const;
    const std::vector<Pryglass::Box::DebugWidget*>& Widgets() const { return widgets_; }

private:
    void SetType(AndroidVibrationType type);
    void DebugVibrate();

    std::vector<Pryglass::Box::DebugWidget*> widgets_;
    Pryglass::Box::DebugWidget *type_ = nullptr, *duration_ = nullptr, *amplitudes_ = nullptr, *timings_ = nullptr,
                               *repeat_ = nullptr, *effect_ = nullptr, *level_ = nullptr;
};

}  // namespace Plinthar::Kit::Vibrate
