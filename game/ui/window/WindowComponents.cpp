#include "game/ui/window/WindowComponents.h"

#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateProps.h"
#include "game/ui/window/AdaptiveContentScaler.h"
#include "game/ui/window/CovertAdapt.h"
#include "game/ui/effects/EffectComponents.h"
#include "game/ui/widgets/IntervalButtonComponent.h"
#include "game/features/guide/JianTouCtrl.h"
#include "game/screens/RectAutoSize.h"
#include "game/features/guide/TipAdapt.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/UIAdapter.h"
#include "game/ui/shell/UIToast.h"
#include "game/ui/widgets/WidgetComponents.h"

namespace {

// "AdapterItems": [{"Item": "Top/Title", "IsFitNotch": true, "IsFitStatusBar": false,
//                   "Adapters": [{"AdapterLevel": 1, "PositionOffest": [0, 40], "SacleOffest": -0.1}]}]
// (AdapterLevel: 0 Normal, 1 Pad, 2 Other).
void ReadAdapterItems(UIAdapter& adapter, engine::TemplateProps& p) {
    const auto& json = p.Json();
    auto it = json.find("AdapterItems");
    if (it == json.end()) return;
    p.MarkRead("AdapterItems");
    if (!it->is_array()) p.Fail("property \"AdapterItems\": expected an array");
    adapter.AdapterItems.assign(it->size(), AdapterItem{});
    for (std::size_t i = 0; i < it->size(); ++i) {
        const auto& entry = (*it)[i];
        auto& item = adapter.AdapterItems[i];
        try {
            item.IsFitNotch = entry.value("IsFitNotch", false);
            item.IsFitStatusBar = entry.value("IsFitStatusBar", false);
            for (const auto& a : entry.value("Adapters", nlohmann::json::array())) {
                Adapter shift;
                shift.AdapterLevel = static_cast<AdapterLevel>(a.value("AdapterLevel", 0));
                auto offset = a.value("PositionOffest", std::vector<float>{0, 0});
                if (offset.size() == 2) shift.PositionOffest = {offset[0], offset[1]};
                shift.SacleOffest = a.value("SacleOffest", 0.0f);
                item.Adapters.push_back(shift);
            }
        } catch (const std::exception& e) {
            p.Fail("property \"AdapterItems[" + std::to_string(i) + "]\": " + e.what());
        }
        auto target = entry.find("Item");
        if (target != entry.end() && target->is_string()) {
            p.ResolvePath<engine::RectTransform>(
                target->get<std::string>(), [&adapter, i](engine::RectTransform* rt) { adapter.AdapterItems[i].Item = rt; },
                "AdapterItems[" + std::to_string(i) + "].Item");
        }
    }
}

}  // namespace

void RegisterAppComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<UIToast>("UIToast", [](UIToast& t, engine::TemplateProps& p) { p.Reference("TipText", t.TipText); });
    registry.Register<IntervalButtonComponent>(
        "IntervalButtonComponent", [](IntervalButtonComponent& c, engine::TemplateProps& p) { p.Read("DelayTime", c.DelayTime); });
    registry.Register<SoundButtonComponent>("SoundButtonComponent");
    registry.Register<SkinnedButton>("SkinnedButton");
    // The scene's UI root: its references are read before the manager wakes.
    registry.Register<UI::UIManager>("UIManager", [](UI::UIManager& m, engine::TemplateProps& p) {
        p.Read("DontDestroyWhenLoad", m.DontDestroyWhenLoad);
        std::string root, camera, canvas;
        if (p.Read("UIRoot", root)) {
            p.ResolvePath<engine::RectTransform>(root, [&m](engine::RectTransform* r) { m.SetUIRoot(r); }, "UIRoot");
        }
        if (p.Read("UICamera", camera)) {
            p.ResolvePath<engine::Camera>(camera, [&m](engine::Camera* c) { m.SetUICamera(c); }, "UICamera");
        }
        if (p.Read("UIRootCanvas", canvas)) {
            p.ResolvePath<engine::Canvas>(canvas, [&m](engine::Canvas* c) { m.SetUIRootCanvas(c); }, "UIRootCanvas");
        }
    });
    registry.Register<UIAdapter>("UIAdapter", ReadAdapterItems);
    registry.Register<CovertAdapt>("CovertAdapt");
    registry.Register<AdaptiveContentScaler>("AdaptiveContentScaler", [](AdaptiveContentScaler& c, engine::TemplateProps& p) {
        using Mode = AdaptiveContentScaler::FitMode;
        p.ReadEnum("fitMode", c.fitMode, {{"Min", Mode::Min}, {"Width", Mode::Width}, {"Height", Mode::Height}});
        p.Read("PanddingWidth", c.PanddingWidth);
        p.Read("PanddingHeight", c.PanddingHeight);
        p.Reference("ShowTestRect", c.ShowTestRect);
    });
    registry.Register<JianTouCtrl>("JianTouCtrl", [](JianTouCtrl& c, engine::TemplateProps& p) {
        p.Read("StartPos", c.StartPos);
        p.Read("EndPos", c.EndPos);
        p.Read("Offest", c.Offest);
        p.Read("isAutoPlay", c.isAutoPlay);
    });
    registry.Register<RectAutoSize>("RectAutoSize");
    registry.Register<TipAdapt>("TipAdapt", [](TipAdapt& c, engine::TemplateProps& p) {
        using Align = TipAdapt::TipAlign;
        using Type = TipAdapt::TipType;
        p.ReadEnum("Type", c.Type, {{"None", Type::None}, {"Shou", Type::Shou}, {"JianTou", Type::JianTou}});
        p.ReadEnum("Align", c.Align,
                   {{"Zero", Align::Zero}, {"Left", Align::Left}, {"Center", Align::Center}, {"Right", Align::Right}});
    });
    registry.Register<PlayPS>("PlayPS");
    registry.Register<MaskAniTest>("MaskAniTest");
    registry.Register<MaskUITest>("MaskUITest");
    registry.Register<RotateAni>("RotateAni", [](RotateAni& c, engine::TemplateProps& p) { p.Read("Speed", c.Speed); });
    RegisterWidgetComponents();
}
