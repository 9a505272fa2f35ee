/*
 * Builds the mediation page of the debug box and keeps its widgets in step with the switches they
 * control. OnCreateView creates the widgets, stores references to those that change later and
 * attaches handlers that call MediationDebugger or the placement control. Refresh goes the other
 * way and copies the current state into the widgets. The placement buttons refresh the page
 * themselves, while the log and mode fields only pass their new value on.
 */
#include "mediation/api/debugger/MediationDebugPanel.h"

#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "debugbox/UIFactory.h"
#include "engine/core/Json.h"
#include "engine/scene/GameObject.h"
#include "mediation/api/debugger/AdMonitorHelper.h"
#include "mediation/api/debugger/MediationDebugger.h"

namespace Tarnwick::Core::Debugger {
namespace {

using Pryglass::Box::DebugWidget;
using Pryglass::Box::UIFactory;
using Placements = MediationDebugger::PlacementRequestStateControl;

// The order must follow the values of AdMonitorMode, since a position in this list is cast to the
// enum and back: "NormalAd" stands at 2, as in the enum.
const std::vector<std::string> kModes = {"None", "PrefabAd", "NormalAd"};

const char* StateName(Placements::State state) {
    switch (state) {
        case Placements::State::Pause: return "Pause";
        case Placements::State::ResumeOnce: return "ResumeOnce";
        case Placements::State::ResumeForever: return "ResumeForever";
    }
    return "?";
}

// The label also becomes the game object's name, so renaming a button changes both.
DebugWidget* Button(DebugWidget* parent, const std::string& text) {
    auto* button = UIFactory::Add(parent, UIFactory::CreateButton());
    button->GetGameObject()->SetName(text);
    button->text = text;
    button->marginTop = 12;
    button->marginRight = 12;
    return button;
}

}  // namespace

// The root is missing when no view was created, and then there is nothing to destroy.
MediationDebugPanel::~MediationDebugPanel() {
    // Its widgets' handlers point into this page: they go with it.
    if (auto* root = _root.Get()) engine::Object::Destroy(root->GetGameObject());
}

void MediationDebugPanel::OnCreateView(engine::RectTransform* parent) {
    // A second call replaces the view, so the page does not hold two sets of widgets.
    if (auto* old = _root.Get()) engine::Object::Destroy(old->GetGameObject());
    auto* root = UIFactory::Add(parent, UIFactory::CreateElement(DebugWidget::Kind::ScrollView, "MediationPanel"));
    root->flexGrow = 1;
    _root = root;

    auto* showLog = UIFactory::Add(root, UIFactory::CreateToggle());
    showLog->GetGameObject()->SetName("ForceShowLog");
    showLog->text = "Force show log";
    // Anything but "True", a missing value included, switches the forced log off.
    showLog->changed.Add([](const std::optional<std::string>& value) {
        MediationDebugger::SetForceShowLog(value && *value == "True");
    });
    _showLog = showLog;

    auto* mode = UIFactory::Add(root, UIFactory::CreateEnumField(kModes));
    mode->GetGameObject()->SetName("AdMonitorMode");
    mode->text = "Ad monitor mode";
    mode->marginTop = 12;
    // The matching position gives the mode: "PrefabAd" is found at i = 1 and cast to the mode of
    // value 1. A missing or unknown value changes nothing.
    mode->changed.Add([](const std::optional<std::string>& value) {
        for (std::size_t i = 0; i < kModes.size(); ++i) {
            if (value && *value == kModes[i]) MediationDebugger::ChangeAdMonitorMode(static_cast<AdMonitorMode>(i));
        }
    });
    _monitorMode = mode;

    auto* placement = UIFactory::Add(root, UIFactory::CreateTextField());
    placement->GetGameObject()->SetName("PlacementId");
    placement->text = "Placement id";
    placement->value = "";
    placement->marginTop = 12;
    _placementId = placement;
    auto* row = UIFactory::Add(root, UIFactory::CreateElement(DebugWidget::Kind::Element, "PlacementButtons"));
    row->row = true;
    // The numbers of the plug-in's command: 0 pause, 1 resume for ever, 2 once.
    const std::pair<const char*, int> actions[] = {{"Pause", 0}, {"Resume forever", 1}, {"Resume once", 2}};
    for (const auto& [text, state] : actions) {
        auto* button = Button(row, text);
        button->flexGrow = 1;  // the row's width shared, so each label fits
        // The number is copied into the handler because the loop's pair is gone by the time the
        // button is clicked.
        button->clicked.Add([this, state = state] { SetPlacementState(state); });
    }
    auto* states = UIFactory::Add(root, UIFactory::CreateLabel());
    states->GetGameObject()->SetName("PlacementStates");
    states->wrap = true;
    _states = states;

    Button(root, "Refresh")->clicked.Add([this] { Refresh(); });
    auto* dump = UIFactory::Add(root, UIFactory::CreateLabel());
    dump->GetGameObject()->SetName("ConfigDump");
    dump->wrap = true;
    dump->richText = false;
    dump->fontSize = 18;
    _dump = dump;
    // Comes last, since it fills the widgets through the references set above.
    Refresh();
}

// Applies a button's command to the placement typed into the field. With no field or an empty id
// it does nothing; command 1 resumes for ever (true) and command 2 resumes once (false).
void MediationDebugPanel::SetPlacementState(int commandState) {
    auto* field = _placementId.Get();
    if (!field || !field->value || field->value->empty()) return;
    switch (commandState) {
        case 0: Placements::ChangeToPauseState(*field->value); break;
        case 1: Placements::ChangeToResumeState(*field->value, true); break;
        case 2: Placements::ChangeToResumeState(*field->value, false); break;
        default: return;
    }
    Refresh();
}

// Each widget is checked by itself, so one that is gone does not stop the others from being
// updated.
void MediationDebugPanel::Refresh() {
    if (auto* showLog = _showLog.Get()) showLog->value = MediationDebugger::ForceShowLog() ? "True" : "False";
    if (auto* mode = _monitorMode.Get()) {
        // The cast to an unsigned type turns a negative mode into a huge index, so a single upper
        // check sends every unknown mode to "None".
        const auto index = static_cast<std::size_t>(AdMonitorHelper::AdMonitorMode());
        mode->value = index < kModes.size() ? kModes[index] : kModes[0];
    }
    if (auto* states = _states.Get()) {
        std::string text;
        // Gives one line for each placement that has a state, such as "home: Pause".
        for (const auto& [id, state] : Placements::States()) text += id + ": " + StateName(state) + "\n";
        states->text = text.empty() ? "Every placement loads." : text;
    }
    if (auto* dump = _dump.Get()) {
        dump->text = engine::ToJson(MediationDebugger::ReadMediationConfigInfo()).dump(2);
    }
}

}  // namespace Tarnwick::Core::Debugger
