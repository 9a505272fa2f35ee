#include <gtest/gtest.h>

#include "game/LevelFixture.h"
#include "game/features/guide/GuideMgr.h"
#include "game/screens/UILevelMainView.h"

namespace {

class GuideMgrTest : public qmtest::LevelFixture {};

TEST_F(GuideMgrTest, Words) {
    auto& level = Enter(1);
    for (auto& w : level.GetWordMap()->PromptWords) printf("WORD %s\n", w.c_str());
    Step(1.0);
    auto guide = manager_->GetWindow<UIGuide>();
    ASSERT_TRUE(guide);
    printf("PATH %s\n", manager_->GetWindow<UILevelMain>()->WindowObject()->GetTransform()->Parent()->GetGameObject()->Name().c_str());
}

}  // namespace
