/*
 * Makes the app's own components available to view templates by name, giving some of them a reader
 * for their JSON properties. RegisterAppComponents must run before a template using these names is
 * instantiated, or the build fails with an unknown component type.
 */
#include "game/app/AppComponents.h"

#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateProps.h"
#include "game/app/IntervalButtonComponent.h"
#include "game/app/UIAdapter.h"
#include "game/app/UIToast.h"

namespace {

void ReadAdapterItems(UIAdapter& adapter, engine::TemplateProps& p) {
    const auto& json = p.Json();
    auto it = json.find("AdapterItems");
    if (it == json.end()) return;
    // The array is read straight from the JSON, so it must be marked by hand or it would be
    // reported as an unknown property.
    p.MarkRead("AdapterItems");
    if (!it->is_array()) p.Fail("property \"AdapterItems\": expected an array");
    // Sized in full before the loop, because the reference setters below address entries by index.
    adapter.AdapterItems.assign(it->size(), AdapterItem{});
    for (std::size_t i = 0; i < it->size(); ++i) {
        const auto& entry = (*it)[i];
        auto& item = adapter.AdapterItems[i];
        try {
            // Absent keys take the default given, while an entry that is not an object or a value
            // of the wrong type throws and is reported with its index.
            item.IsFitNotch = entry.value("IsFitNotch", false);
            item.IsFitStatusBar = entry.value("IsFitStatusBar", false);
            for (const auto& a : entry.value("Adapters", nlohmann::json::array())) {
                Adapter shift;
                shift.AdapterLevel = static_cast<AdapterLevel>(a.value("AdapterLevel", 0));
                auto offset = a.value("PositionOffest", std::vector<float>{0, 0});
                // An offset without exactly two numbers is ignored and the shift keeps its initial
                // one.
                if (offset.size() == 2) shift.PositionOffest = {offset[0], offset[1]};
                shift.SacleOffest = a.value("SacleOffest", 0.0f);
                item.Adapters.push_back(shift);
            }
        } catch (const std::exception& e) {
            p.Fail("property \"AdapterItems[" + std::to_string(i) + "]\": " + e.what());
        }
        auto target = entry.find("Item");
        if (target != entry.end() && target->is_string()) {
            // Captures the index and not a pointer to the entry, so the setter finds the right
            // element whenever the path is resolved.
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
    registry.Register<UIAdapter>("UIAdapter", ReadAdapterItems);
}
