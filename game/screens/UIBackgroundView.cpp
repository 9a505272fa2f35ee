#include "game/screens/UIBackgroundView.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/data/DataCenter.h"
#include "game/ui/pictures/TextureCache.h"

void UIBackgroundView::OnBind() {
    auto* image = GetGameObject()->GetComponentInChildren<engine::RawImage>(true);
    if (!image) return;
    const std::string name = DataCenter::Instance().GetBgPath(DataCenter::Instance().CurrentBgSetId);
    if (name.empty()) return;
    TextureCache::LoadWebpTexture(name, [target = engine::Ref<engine::RawImage>(image)](engine::TexturePtr texture) {
        if (!target || !texture) return;
        target->SetTexture(std::move(texture));
        target->SetColor(engine::Color::White());
    });
}
