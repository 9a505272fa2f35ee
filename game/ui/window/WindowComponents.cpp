/*
 * Teaches the component registry how to build the window framework's components from template
 * JSON. Plain values are copied straight into the component, while paths to other objects go
 * through ResolvePath with a callback that stores the result. Those callbacks hold references to
 * the component, so it must still exist when they run.
 */
#include "game/ui/window/WindowComponents.h"

#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateProps.h"
#include "game/ui/window/AdaptiveContentScaler.h"
#include "game/ui/window/CovertAdapt.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/UIAdapter.h"

namespace {

// "AdapterItems": [{"Item": "Top/Title", "IsFitNotch": true, "IsFitStatusBar": false,
//                   "Adapters": [{"AdapterLevel": 1, "PositionOffest": [0, 40], "SacleOffest": -0.1}]}]
// (AdapterLevel: 0 Normal, 1 Pad, 2 Other).
void ReadAdapterItems(UIAdapter& adapter, engine::TemplateProps& p) {
    const auto& json = p.Json();
    auto it = json.find("AdapterItems");
    if (it == json.end()) return;
    // The array is taken from the raw JSON rather than through Read, so the key is marked by hand.
    p.MarkRead("AdapterItems");
    if (!it->is_array()) p.Fail("property \"AdapterItems\": expected an array");
    // Sized in full before any path is handed over. The callbacks below find their item by index,
    // so they don't depend on an element's address.
    adapter.AdapterItems.assign(it->size(), AdapterItem{});
    for (std::size_t i = 0; i < it->size(); ++i) {
        const auto& entry = (*it)[i];
        auto& item = adapter.AdapterItems[i];
        // The JSON library throws when an entry is no object or a value has the wrong type. The
        // catch adds the index: "IsFitNotch": "yes" in the second entry is reported under
        // AdapterItems[1].
        try {
            item.IsFitNotch = entry.value("IsFitNotch", false);
            item.IsFitStatusBar = entry.value("IsFitStatusBar", false);
            for (const auto& a : entry.value("Adapters", nlohmann::json::array())) {
                Adapter shift;
                shift.AdapterLevel = static_cast<AdapterLevel>(a.value("AdapterLevel", 0));
                auto offset = a.value("PositionOffest", std::vector<float>{0, 0});
                // An absent offset becomes (0, 0); a list of any length but two, such as [40],
                // leaves the field at its default.
                if (offset.size() == 2) shift.PositionOffest = {offset[0], offset[1]};
                shift.SacleOffest = a.value("SacleOffest", 0.0f);
                item.Adapters.push_back(shift);
            }
        } catch (const std::exception& e) {
            p.Fail("property \"AdapterItems[" + std::to_string(i) + "]\": " + e.what());
        }
        auto target = entry.find("Item");
        // Without a string here the target stays as AdapterItem{} made it, and no path is
        // resolved.
        if (target != entry.end() && target->is_string()) {
            p.ResolvePath<engine::RectTransform>(
                target->get<std::string>(), [&adapter, i](engine::RectTransform* rt) { adapter.AdapterItems[i].Item = rt; },
                "AdapterItems[" + std::to_string(i) + "].Item");
        }
    }
}

}  // namespace

void RegisterWindowComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    // The scene's UI root: its references are read before the manager wakes.
    registry.Register<UI::UIManager>("UIManager", [](UI::UIManager& m, engine::TemplateProps& p) {
        p.Read("DontDestroyWhenLoad", m.DontDestroyWhenLoad);
        std::string root, camera, canvas;
        // Each of the three references is optional: its setter is handed over only if Read returns
        // true for the key.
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
    // Has no reader, so it takes no properties from the template.
    registry.Register<CovertAdapt>("CovertAdapt");
    registry.Register<AdaptiveContentScaler>("AdaptiveContentScaler", [](AdaptiveContentScaler& c, engine::TemplateProps& p) {
        using Mode = AdaptiveContentScaler::FitMode;
        p.ReadEnum("fitMode", c.fitMode, {{"Min", Mode::Min}, {"Width", Mode::Width}, {"Height", Mode::Height}});
        p.Read("PanddingWidth", c.PanddingWidth);
        p.Read("PanddingHeight", c.PanddingHeight);
        p.Reference("ShowTestRect", c.ShowTestRect);
    });
}
