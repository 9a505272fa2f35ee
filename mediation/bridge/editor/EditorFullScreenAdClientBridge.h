#pragma once
#include <map>
#include <memory>
#include <string>

#include "mediation/bridge/editor/BaseEditorAdClientBridge.h"
#include "mediation/bridge/editor/EditorAdPageHost.h"
#include "mediation/bridge/editor/EditorFullScreenAdPage.h"

namespace Tarnwick::Plugins2::Editor {

// The in-game stand-in of an interstitial or rewarded unit: a load marks
// the unit ready, a show opens the page whose counter plays the
// impression, the revenue and the reward, one real second a step.
class EditorFullScreenAdClientBridge : public BaseEditorAdClientBridge {
public:
    using BaseEditorAdClientBridge::BaseEditorAdClientBridge;
    ~EditorFullScreenAdClientBridge() override;

    void LoadAd(const std::string& unitId, const Tarnwick::Core::AdSize& adSize, Tarnwick::Api::AdPosition adPosition) override;
    void LoadAd(const std::string& unitId) override;
    bool IsReady(const std::string& unitId) override;
    void Show(const std::string& unitId) override;
    // Not supported: a full-screen ad closes itself.
    void Hide(const std::string& unitId) override;
    void Destroy(const std::string& unitId) override;

    // The page while one is made (tests read and press it).
    std::shared_ptr<EditorFullScreenAdPage> FullScreenPage() const { return _fullScreenObject; }

protected:
    std::string ClassName() const override { return "EditorFullScreenAdClientBridge"; }
    void OnCreativeLoaded(const std::string& unitId) override;

private:
    // Makes the page when there is none, and points it at `unitId`.
    void BuildPage(const std::string& unitId);
    void ClosePage();
    static engine::Task<> Count(std::weak_ptr<BaseEditorAdClientBridge> weak, std::string unitId, int run);

    std::shared_ptr<EditorFullScreenAdPage> _fullScreenObject;
    EditorAdPageHost::Handle _hostPage = 0;
    std::map<std::string, bool> _readyMapping;
    // Which show the running counter belongs to; a closed page stops it.
    int _showRun = 0;
};

}  // namespace Tarnwick::Plugins2::Editor
