/*
 * Plays the game by pressing its buttons and swiping its words on a manual clock, and records
 * findings, screenshots, a journal and a timed input script. Run boots the game, then repeats
 * Frame (one step), Observe (note windows, run the checks that are due) and Act (at most one press
 * or swipe). These share `level_`, `pendingClose_`, `nextActAt_` and `lastProgress_`; when the
 * last stands still too long the run stops as stuck. Boot must come first, and the destructor's
 * Shutdown undoes it.
 */
#include "support/playthrough/Playthrough.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/runtime/GameContext.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/AppInfo.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Player.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/tasks/BackgroundWork.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScreenPresenter.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/data/DataCenter.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/levels/LevelDataManager.h"
#include "game/data/records/DailyChallengeData.h"
#include "game/data/records/GuideSaveData.h"
#include "game/data/records/UserData.h"
#include "game/features/guide/GuideButtonCtrl.h"
#include "game/features/guide/GuideMgr.h"
#include "game/features/guide/Hole.h"
#include "game/features/guide/UIGuideView.h"
#include "game/puzzle/board/WordBoardLayoutMetricsData.h"
#include "game/puzzle/board/WordBoardRenderer.h"
#include "game/puzzle/board/WordLineRenderer.h"
#include "game/puzzle/prompter/WordPrompterRenderer.h"
#include "game/puzzle/session/LevelManager.h"
#include "game/root/GameApp.h"
#include "engine/core/Random.h"
#include "game/root/StartScene.h"
#include "game/screens/UILevelMainView.h"
#include "game/screens/UISettleView.h"
#include "game/services/BiReport.h"
#include "game/ui/window/UIManager.h"
#include "startup/Startup.h"

namespace qmplay {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using MapPosition = Gridquest::LevelDataStructure::MapPosition;
using WordLine = Gridquest::LevelDataStructure::WordLine;
using WordMap = Gridquest::LevelDataStructure::WordMap;

// The player's clock and `time_` both advance by this much, and WindowScript divides by it to turn
// a time back into a frame number, so all three must use the same value.
constexpr double kFrame = 1.0 / 60.0;
// The units of the level template and of the script's swipes. The renderer is made at this size
// too; DesignToScreen still scales by whatever size Screen reports.
constexpr float kDesignWidth = 1080;
constexpr float kDesignHeight = 2135;
// A player who finds no way on for this long is stuck.
constexpr double kStuckSeconds = 30;
// A pop-up's way on has this long to close it.
constexpr double kCloseSeconds = 6;
// A press with nothing to show for it this long is pressed again.
constexpr double kPressAgainSeconds = 2;
// Frames each script line waits beyond this run's timing: a window's
// frames are never shorter than this run's, but its first frames and its
// background work may come later.
constexpr int kScriptSlackFrames = 3;

// Windows that only show something over the screen below and take nothing.
const std::set<std::string>& Overlays() {
    // TopWindow skips these, so the tool acts on the window beneath them, and Observe takes no
    // pop-up picture of them. A passing effect window missing from this set would be taken for a
    // screen, and ActWindow would stop the run for want of a way on.
    static const std::set<std::string> names{"UIBackground", "UIToast",        "UICoinEffect", "UIAnswerWordFound",
                                             "UIAdLoad",     "UILoading",      "UIGameStartEffect",
                                             "UIGameStartEffect1"};
    return names;
}

// How a new player gets on from each screen: the first of these buttons
// that can be pressed. Each closes its screen, but those named in `again`,
// which do something on it (open a box): pressed, they are pressed again
// only when a few seconds showed nothing new.
struct WayOn {
    WayOn(std::vector<std::string> b, std::set<std::string> a = {}) : buttons(std::move(b)), again(std::move(a)) {}
    std::vector<std::string> buttons;
    // A name here must be in `buttons` as well, since ActWindow walks that list and merely looks
    // each name up in this one.
    std::set<std::string> again;
};
const std::map<std::string, WayOn>& WaysOn() {
    // Order within a list matters, as ActWindow takes the first button that can be pressed: on
    // UIWinningStreak the box is opened only while btn_Continue cannot be pressed. A window that
    // has no entry ends the run with a finding. Two entries are refined in ActWindow: UIDaily is
    // cut down to one button, and UISettle first looks for its btn_Collect.
    static const std::map<std::string, WayOn> ways{
        {"UIPrivacy", {{"btn_Close"}}},
        {"UISettle", {{"btn_Play"}}},
        {"UIHome", {{"btn_Play"}}},
        {"UIDailyTask", {{"btn_Return"}}},
        {"UIBonusWord", {{"btn_Return"}}},
        {"UIWinningStreak", {{"btn_Continue", "btn_Box01"}, {"btn_Box01"}}},
        {"UITravelReward", {{"btn_Claim", "btn_GetCoin"}}},
        {"UIBgCheck", {{"btn_Go"}}},
        {"UIBadgeCheck", {{"btn_Close"}}},
        {"UINewBadge", {{"btn_Return"}}},
        {"UIScore", {{"btn_Close"}}},
        {"UIMega", {{"btn_Return"}}},
        {"UIMegaHelp", {{"btn_Next"}}},
        {"UIMegaLogin", {{"btn_Close", "btn_Return"}}},
        {"UIMegaItemCheck", {{"btn_Close"}}},
        {"UIWordBrain", {{"btn_Close"}}},
        {"UIWordBrainHelp", {{"btn_Next"}}},
        {"UIAdCoin", {{"btn_Return"}}},
        {"UIDaily", {{"btn_Play", "btn_Return"}}},
        {"UIQuote", {{"btn_Return"}}},
        {"UITwisterTip", {{"btn_Next"}}},
        {"UIPermission", {{"btn_Close"}}},
        {"UIStreak", {{"btn_Close"}}},
        {"UISetting", {{"btn_Return"}}},
        {"UIAbout", {{"btn_Return"}}},
        {"UIStatistics", {{"btn_Return"}}},
        {"UIFeedback", {{"btn_Return"}}},
    };
    return ways;
}

// Faults this tool knows of that other work mends; each is reported but
// does not fail the run. Match: the check and a piece of its detail.
struct KnownFault {
    const char* check;
    const char* detailPart;
};
const std::vector<KnownFault>& KnownFaults() {
    static const std::vector<KnownFault> known{
        // Long words of the word panel run past their places ("JUDGE").
        {"no text runs past its rectangle", "/PromptPanel/PromptContent/PromptWord(Clone)/Text"},
    };
    return known;
}

// Rounds to a whole number, so 12.6 prints as 13. Swipe ends in the script go through here, so a
// replayed swipe can start up to half a design unit from where this run made it.
std::string Fixed(float v) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(0);
    out << v;
    return out.str();
}

std::string PointText(Vector2 p) { return "(" + Fixed(p.x) + ", " + Fixed(p.y) + ")"; }

// A rectangle's placement as its template sets it.
struct Placement {
    // These defaults stand for whatever a template leaves out: ReadTemplate passes each as the
    // fallback of ReadPair.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pos{0, 0};
    Vector2 size{100, 100};
    Vector3 scale{1, 1, 1};
    std::string parentPath;  // under the template's root, "" for the root
    bool active = true;
};

// A missing key arrives here as null and, like any value that is not an array of two or more,
// gives the fallback. Entries after the second are ignored.
Vector2 ReadPair(const nlohmann::json& v, Vector2 fallback) {
    if (!v.is_array() || v.size() < 2) return fallback;
    return {v[0].get<float>(), v[1].get<float>()};
}

// Each object of a template by its path under the root ("Bottom/Hint").
std::map<std::string, Placement> ReadTemplate(const std::filesystem::path& file) {
    std::ifstream in(file);
    // A missing or malformed file makes parse throw, so it cannot pass for a template with no
    // objects in it.
    const nlohmann::json root = nlohmann::json::parse(in);
    std::map<std::string, Placement> out;
    // A std::function, because the lambda has to call itself for the children.
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& node,
                                                                            const std::string& parent) {
        for (const auto& child : node.value("children", nlohmann::json::array())) {
            const std::string name = child.value("name", "");
            const std::string path = parent.empty() ? name : parent + "/" + name;
            Placement p;
            p.parentPath = parent;
            p.active = child.value("active", true);
            if (auto r = child.find("rect"); r != child.end()) {
                p.anchorMin = ReadPair(r->value("anchorMin", nlohmann::json()), p.anchorMin);
                p.anchorMax = ReadPair(r->value("anchorMax", nlohmann::json()), p.anchorMax);
                p.pos = ReadPair(r->value("pos", nlohmann::json()), p.pos);
                p.size = ReadPair(r->value("size", nlohmann::json()), p.size);
                if (auto s = r->find("scale"); s != r->end() && s->is_array() && s->size() >= 2) {
                    p.scale = {(*s)[0].get<float>(), (*s)[1].get<float>(), s->size() > 2 ? (*s)[2].get<float>() : 1.0f};
                }
            }
            // Of two siblings with the same name the later one's placement is kept, since both
            // have the same path.
            out[path] = p;
            walk(child, path);
        }
    };
    walk(root, "");
    return out;
}

// The path of `t` under `root` ("" for the root itself), or none when `t`
// is not below it.
std::optional<std::string> PathUnder(const engine::Transform* t, const engine::Transform* root) {
    // Names are gathered from `t` upwards and read back in reverse: for Hint below Bottom below
    // the root the list is {Hint, Bottom} and the result "Bottom/Hint". CheckHud relies on the
    // empty path and no path being different answers: the first means directly under the view, the
    // second means moved out of it.
    std::vector<std::string> names;
    for (auto* at = t; at; at = at->Parent()) {
        if (at == root) {
            std::string path;
            for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
            return path;
        }
        names.push_back(at->GetGameObject()->Name());
    }
    return std::nullopt;
}

std::string FullPath(const engine::Transform* t) {
    std::string path;
    for (auto* at = t; at; at = at->Parent()) path = at->GetGameObject()->Name() + (path.empty() ? "" : "/" + path);
    return path;
}

// Depth first, each object before its children, and the first match wins. Whether an object is
// active is not looked at, so a caller that cares asks for ActiveInHierarchy itself.
engine::Transform* FindNamed(engine::Transform* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->GetGameObject()->Name() == name) return root;
    for (int i = 0; i < root->ChildCount(); ++i) {
        if (auto* found = FindNamed(root->GetChild(i), name)) return found;
    }
    return nullptr;
}

// Design units (y down) to screen points (y up), as the input script maps them.
Vector2 DesignToScreen(Vector2 d) {
    // On a 2160x4270 screen both factors are 2, so design point (100, 35) becomes (200, 4270 - 70)
    // = (200, 4200).
    const float sx = static_cast<float>(engine::Screen::Width()) / kDesignWidth;
    const float sy = static_cast<float>(engine::Screen::Height()) / kDesignHeight;
    return {d.x * sx, static_cast<float>(engine::Screen::Height()) - d.y * sy};
}

// The screen-space quad of a rectangle, corners in order.
std::array<Vector2, 4> ScreenCorners(const RectTransform* rect) {
    // Callers count on the corner order: OnScreen takes 0 to 1 as the height and 1 to 2 as the
    // width, and 0 and 2 are used throughout as opposite corners.
    Vector3 world[4];
    rect->GetWorldCorners(world);
    auto* ui = UI::UIManager::Instance();
    const engine::Camera* camera = ui ? ui->UICamera() : nullptr;
    std::array<Vector2, 4> out;
    for (int i = 0; i < 4; ++i) out[static_cast<std::size_t>(i)] = engine::RectTransformUtility::WorldToScreenPoint(camera, world[i]);
    return out;
}

// Whether screen point `p` lies in the rectangle (in its own plane), with
// `margin` units of slack.
bool RectContains(const RectTransform* rect, Vector2 p, float margin = 0.5f) {
    // Testing in the rectangle's own plane keeps a slanted capsule honest: a point beside a
    // diagonal one may lie inside its upright bounding box, yet it is outside here. A point that
    // cannot be brought into the plane counts as outside.
    auto* ui = UI::UIManager::Instance();
    const engine::Camera* camera = ui ? ui->UICamera() : nullptr;
    Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(const_cast<RectTransform*>(rect), p, camera, local)) {
        return false;
    }
    const engine::Rect r = rect->GetRect();
    return local.x >= r.x - margin && local.x <= r.xMax() + margin && local.y >= r.y - margin && local.y <= r.yMax() + margin;
}

std::string LevelName(LevelMode mode, int id) {
    return (mode == LevelMode::DailyChallenge ? "daily level " : "classic level ") + std::to_string(id);
}

// The headless picture, drawn only for the frames a screenshot keeps: the
// rest of the run needs no pixels, and drawing each frame would be most of
// its time.
class OnDemandRenderer final : public engine::RenderBackend {
public:
    OnDemandRenderer(int width, int height) : inner_(width, height) {}
    int Width() const override { return inner_.Width(); }
    int Height() const override { return inner_.Height(); }
    void Present(const engine::DrawList& list) override {
        // One Want pays for one Present: the flag drops before the drawing, so the frames after it
        // are skipped again.
        if (!wanted_) return;
        wanted_ = false;
        inner_.Invalidate();  // frames went by undrawn
        inner_.Present(list);
    }
    bool FrameChanged() const override { return false; }
    engine::TexturePtr FrameTexture() const override { return inner_.FrameTexture(); }
    // The next frame is drawn.
    void Want() { wanted_ = true; }

private:
    engine::HeadlessRenderer inner_;
    bool wanted_ = false;
};

}  // namespace

// Holds the whole run. The members before the first `private` are its results, which Playthrough
// reads straight off; they outlast Run, because the game is shut down only by the destructor.
class Playthrough::Impl {
public:
    explicit Impl(PlaythroughOptions options) : options_(std::move(options)) {}
    ~Impl() { Shutdown(); }

    void Run();

    PlaythroughOptions options_;
    std::vector<Finding> findings_;
    std::vector<std::filesystem::path> shots_;
    std::vector<std::string> journal_;
    struct Line {
        double time;
        std::string text;
    };
    std::vector<Line> script_;
    // Set together with the script's "quit" line. From then on Click and SwipeCells add no more
    // lines, although play may go on to the last level asked for.
    bool scriptClosed_ = false;
    int wins_ = 0;
    bool finished_ = false;

private:
    // Replaced as a whole when the level manager, mode or id changes, so no check, picture or
    // bonus attempt of one level counts for the next.
    struct LevelState {
        const LevelManager* manager = nullptr;
        LevelMode mode = LevelMode::Classic;
        int id = 0;
        double runSince = -1;    // when it was first seen in play
        bool startChecked = false;
        bool startShot = false;
        // How many found words the checks have covered. While `foundAt` is not -1, a newer word is
        // waiting for its check and ActLevel makes no swipe.
        std::size_t foundChecked = 0;
        double foundAt = -1;     // when the newest found word was seen
        bool bonusTried = false;
        bool tutorial = false;   // a tutorial showed at its start
    };
    // The window is held weakly, so waiting for it to close does not keep it alive; an expired
    // pointer counts as closed.
    struct PendingClose {
        std::weak_ptr<UI::UIWindow> window;
        std::string name;
        double since = 0;
        bool late = false;  // reported as not closing
        bool flew = false;  // coins flew in meanwhile
        double pressed = 0;  // this press; `since` is the first unanswered one
    };

    double Now() const { return time_; }
    void Boot();
    void Shutdown();
    void Frame();
    void Observe();
    void Act();
    bool ActGuide();
    bool ActLevel();
    bool ActWindow(const std::shared_ptr<UI::UIWindow>& window);

    // Presses and swipes, as the input script does them.
    engine::Button* ScriptButton(const std::string& name) const;
    engine::Button* FindButton(const std::string& name, const UI::UIWindow* on = nullptr) const;
    bool Click(const std::string& name, const std::string& why, const UI::UIWindow* on = nullptr);
    void SwipeCells(const WordMap& map, MapPosition from, MapPosition to, const std::string& why);

    std::shared_ptr<UI::UIWindow> TopWindow() const;
    UILevelMainView* LevelView() const;
    Vector2 CellDesignPoint(const WordMap& map, MapPosition cell) const;
    std::optional<WordLine> FindBonusLine(const LevelManager& level) const;

    // Checks.
    void CheckLevelStart();
    void CheckFoundWords();
    void CheckHud(const std::string& where, bool duringGuide);
    void CheckCapsules(const std::string& where);
    void CheckTexts(const std::string& where);
    void CheckBubble(const std::string& where);
    void Fail(const std::string& check, const std::string& where, const std::string& detail);
    void Shot(const std::string& what);
    void Note(const std::string& line);
    void SkipEmptyLevel();
    std::string Where() const;

    // Seconds since the run began, moved by Frame alone. A screenshot runs a frame and so moves it
    // too.
    double time_ = 0;
    // Run does not call Act before this time. Click and SwipeCells push it past their own effect,
    // and Observe pushes it on after a coin flight.
    double nextActAt_ = 0;
    double lastProgress_ = 0;
    bool booted_ = false;
    bool stopped_ = false;
    // The daily level of today is won (however the player got to it).
    static bool DailyDone() { return DataCenter::Instance().DailyChallengeData().CompletedToday; }
    bool classicDone_ = false;
    int bonusFound_ = 0;
    // The presenter is built on this backend, so the backend is declared first, and Shutdown
    // releases the presenter before it.
    std::unique_ptr<OnDemandRenderer> backend_;
    std::unique_ptr<engine::ScreenPresenter> presenter_;
    // Held for the run, as the game holds its own.
    std::optional<engine::DataFolder> dataFolder_;
    engine::EventHandle reportHandle_ = 0;
    std::map<std::string, Placement> levelTemplate_;
    LevelState level_;
    // Weak pointers rather than addresses: an expired entry locks to null and so never matches a
    // new window that was given a closed one's address.
    std::vector<std::weak_ptr<UI::UIWindow>> seenWindows_;
    std::vector<std::pair<double, std::string>> pendingShots_;  // due time, what
    std::optional<PendingClose> pendingClose_;
    // A pop-up pressed again after ignoring a press, and when it was first pressed.
    std::weak_ptr<UI::UIWindow> pressAgain_;
    double pressAgainSince_ = 0;
    std::map<std::pair<const UI::UIWindow*, std::string>, double> pressedAt_;
    std::set<std::string> reported_;
    std::string lastStack_;
    std::weak_ptr<UI::UIWindow> topWindow_;
    double topSince_ = 0;
    int shotCount_ = 0;
    double pendingQuitAt_ = -1;
    std::ofstream journalFile_;
    std::map<std::string, int> swipes_;
    bool emptyLevel_ = false;
    std::set<std::pair<int, int>> shotSteps_;  // tutorial steps shown, by guide and step
    std::set<const UI::UIWindow*> settleShots_;
};

void Playthrough::Impl::Note(const std::string& line) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(2);
    out << "[" << time_ << "] " << line;
    journal_.push_back(out.str());
    // Written as it goes, so a run that hangs or is killed still tells.
    if (journalFile_) journalFile_ << journal_.back() << std::endl;
}

void Playthrough::Impl::Fail(const std::string& check, const std::string& where, const std::string& detail) {
    const std::string key = check + "|" + where + "|" + detail;
    // The same checks run after every found word and picture, so an exact repeat is dropped. The
    // detail is part of the key, so two different texts that overrun at the same place are both
    // reported.
    if (!reported_.insert(key).second) return;
    Finding f{check, where, detail, false};
    for (const auto& k : KnownFaults()) {
        // A known fault still goes into the findings, marked as such; it is left to the reader of
        // the list to tell the two kinds apart.
        if (check == k.check && detail.find(k.detailPart) != std::string::npos) f.known = true;
    }
    Note(std::string(f.known ? "known fault: " : "FAILED: ") + check + " at " + where + ": " + detail);
    findings_.push_back(std::move(f));
}

std::string Playthrough::Impl::Where() const {
    auto* level = GameApp::Instance().Level();
    // `level_` is updated by Observe and may still describe the previous level, so it is used only
    // when its manager is the one now in play. Otherwise the front window names the place.
    if (level && level->LevelStatus() != LevelStatus::None && level_.manager == level) {
        return LevelName(level_.mode, level_.id);
    }
    auto top = TopWindow();
    return top ? top->ClassName() : "no window";
}

void Playthrough::Impl::Boot() {
    std::filesystem::create_directories(options_.artefacts);
    journalFile_.open(options_.artefacts / "journal.txt");
    auto& player = engine::Player::Instance();
    player.Reset();
    engine::Scene::Instance().Reset();
    engine::Input::Reset();
    // The path is set before the folder is prepared and the preferences are reloaded, so that the
    // run begins with what its own folder holds and not with values left in memory by an earlier
    // test.
    engine::AppInfo::SetPersistentDataPath(options_.dataDir.string());
    dataFolder_.emplace(engine::DataFolder::Prepare(options_.dataDir));
    engine::PlayerPrefs::Reload();
    // WindowScript writes the same seed into its header; a replay with another seed could draw
    // differently and fall out of step with the recorded lines.
    engine::Random::InitState(options_.seed);
    player.UseManualClock(kFrame);
    backend_ = std::make_unique<OnDemandRenderer>(static_cast<int>(kDesignWidth), static_cast<int>(kDesignHeight));
    presenter_ = std::make_unique<engine::ScreenPresenter>(*backend_);
    engine::AssetCatalog::Instance().Initialize(engine::AppInfo::AssetsPath());
    levelTemplate_ = ReadTemplate(std::filesystem::path(engine::AppInfo::AssetsPath()) / "UI" / "UILevelMain.json");
    Plinthar::Initializer::Startup::Install();
    player.RunStartupHooks();
    BuildStartScene();
    reportHandle_ = BiReport::Instance().OnEvent.Add([this](const std::string& name, const BiParams& params) {
        // Stays 0 when the event carries no integer "levelid"; for game_new_start that is reported
        // just like an id of 0.
        std::int64_t levelID = 0;
        for (const auto& [key, value] : params) {
            if (key == "levelid") {
                if (const auto* n = std::get_if<std::int64_t>(&value)) levelID = *n;
            }
        }
        if (name == "game_win") {
            ++wins_;
            Note("game_win, level " + std::to_string(levelID) + " (" + std::to_string(wins_) + " wins)");
            // The script runs on for two seconds after the last win it is to show; Observe then
            // writes its "quit". Testing for -1 makes sure this time is set once.
            if (wins_ == options_.scriptWins && pendingQuitAt_ < 0) pendingQuitAt_ = time_ + 2.0;
        } else if (name == "game_new_start") {
            Note("game_new_start, level " + std::to_string(levelID));
            if (levelID < 1) {
                Fail("a level starts with an id", Where(), "game_new_start with level id " + std::to_string(levelID));
                // Only a mark: this handler runs while the game is still starting the level, and
                // SkipEmptyLevel leaves it later, once it is in play.
                emptyLevel_ = true;
            }
        }
    });
    booted_ = true;
}

void Playthrough::Impl::Shutdown() {
    // The flag is cleared first, so a second call does nothing, and neither does a call when Boot
    // never ran.
    if (!booted_) return;
    booted_ = false;
    // The listener captures `this`, so it must go before this object does; it also keeps reports
    // made during the teardown out of the results.
    BiReport::Instance().OnEvent.Remove(reportHandle_);
    auto& player = engine::Player::Instance();
    player.SendQuit();
    // Background work is settled while the scene still stands, so that work finishing late does
    // not meet objects that are already gone.
    engine::SettleBackgroundWork();
    engine::Scene::Instance().Reset();
    player.RunFrame();
    presenter_.reset();
    backend_.reset();
    dataFolder_.reset();
    player.Reset();
    engine::Input::Reset();
    DataCenter::Instance().Deinit();
    Plinthar::GameServices::GameContext::Reset();
    engine::AssetCatalog::Instance().Reset();
    engine::PlayerPrefs::Reload();
}

void Playthrough::Impl::Frame() {
    // Between Boot and Shutdown the player is stepped nowhere else, which keeps `time_` level with
    // its clock and the script's frame numbers true.
    engine::Player::Instance().Step(kFrame);
    time_ += kFrame;
}

std::shared_ptr<UI::UIWindow> Playthrough::Impl::TopWindow() const {
    auto* ui = UI::UIManager::Instance();
    if (!ui) return nullptr;
    const auto& windows = ui->Windows();
    // Searched from the back of the list, where the front window is. The result may be shown but
    // not yet visible, that is still loading, so Act asks for IsVisible before using it.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (!(*it)->IsShown() || Overlays().count((*it)->ClassName())) continue;
        return *it;
    }
    return nullptr;
}

// Null until the level window is visible, so a caller that gets a view knows the level screen is
// up.
UILevelMainView* Playthrough::Impl::LevelView() const {
    auto* ui = UI::UIManager::Instance();
    auto window = ui ? ui->GetWindow<UILevelMainView::UILevelMain>() : nullptr;
    return window && window->IsVisible() ? window->View() : nullptr;
}

// A button a player can see and press: shown, not faded out or shrunk
// away (a screen's entrance still playing), and on the screen.
bool OnScreen(const engine::Button* b) {
    if (!b->IsInteractable() || engine::CanvasGroup::EffectiveAlpha(b->GetGameObject()) < 0.95f) return false;
    const auto* rect = b->GetRectTransform();
    // The corners give the size as drawn, with every parent's scale in it, and the test below
    // compares it with the rectangle's own size. At a screen width of 1080 a 200x100 button must
    // measure at least 180x90, so one still growing in its entrance is not pressed yet.
    const auto c = ScreenCorners(rect);
    const float w = Vector2::Distance(c[1], c[2]), h = Vector2::Distance(c[0], c[1]);
    const Vector2 size = rect->GetRect().size();
    const float k = static_cast<float>(engine::Screen::Width()) / kDesignWidth;
    if (w < 0.9f * size.x * k || h < 0.9f * size.y * k) return false;
    const Vector2 centre = (c[0] + c[2]) * 0.5f;
    return centre.x >= 0 && centre.y >= 0 && centre.x <= static_cast<float>(engine::Screen::Width()) &&
           centre.y <= static_cast<float>(engine::Screen::Height());
}

engine::Button* Playthrough::Impl::ScriptButton(const std::string& name) const {
    // As the input script finds it: the first that can be pressed.
    for (auto* b : engine::Scene::Instance().FindObjectsOfType<engine::Button>()) {
        if (b->Name() == name && b->IsInteractable()) return b;
    }
    return nullptr;
}

engine::Button* Playthrough::Impl::FindButton(const std::string& name, const UI::UIWindow* on) const {
    // A player presses the one on the screen in front.
    if (on && on->WindowObject()) {
        // The first pressable button of this name in the window decides. If it is not on the
        // screen the answer is null, not a namesake from another window; the search of the whole
        // scene is used only when the window has none.
        for (auto* b : on->WindowObject()->GetComponentsInChildren<engine::Button>()) {
            if (b->Name() == name && b->IsInteractable()) return OnScreen(b) ? b : nullptr;
        }
    }
    auto* b = ScriptButton(name);
    return b && OnScreen(b) ? b : nullptr;
}

bool Playthrough::Impl::Click(const std::string& name, const std::string& why, const UI::UIWindow* on) {
    if (!engine::EventSystem::Instance().InputEnabled()) return false;
    auto* button = FindButton(name, on);
    if (!button) return false;
    // A script line holds nothing but the button's name, and its player presses the first
    // pressable one in the scene. If that is another button than the one pressed here, the replay
    // would take a different way, so it is reported for as long as the script is being written.
    if (!scriptClosed_ && ScriptButton(name) != button) {
        Fail("the window script presses what the player pressed", why,
             "\"" + name + "\" names " + FullPath(ScriptButton(name)->GetTransform()) + " first, not " +
                 FullPath(button->GetTransform()));
    }
    Note("click " + name + " (" + why + ", " + FullPath(button->GetTransform()) + ")");
    engine::EventSystem::Instance().Click(button->GetGameObject());
    if (!scriptClosed_) script_.push_back({time_, "click " + name});
    // A press counts as progress whether or not anything comes of it; a pop-up that ignores its
    // presses is caught by the closing time in Observe instead.
    lastProgress_ = time_;
    nextActAt_ = time_ + 0.55;  // past the screens' click gates
    return true;
}

Vector2 Playthrough::Impl::CellDesignPoint(const WordMap& map, MapPosition cell) const {
    // The board's container sits where the level screen's template puts it,
    // the board in its middle, the grid inset by the metrics' paddings.
    const auto metrics = WordBoardLayoutMetricsData::CreateLayoutMetricsData(map.Row, map.Column);
    const Placement& container = levelTemplate_.at("WordBoardContainer");
    // Template positions count upwards from the middle and design units downwards from the top,
    // hence the minus: a container at (0, 100) has its centre at (540, 967.5).
    const Vector2 boardCentre{kDesignWidth / 2 + container.pos.x, kDesignHeight / 2 - container.pos.y};
    // Unequal paddings shift the grid by half their difference: 30 on the left and 10 on the right
    // move it 10 to the right.
    const Vector2 gridCentre{boardCentre.x + (metrics.LeftPadding - metrics.RightPadding) / 2,
                             boardCentre.y - (metrics.BottomPadding - metrics.TopPadding) / 2};
    const float g = metrics.GridSize;
    // Content coordinates from the grid's top-left corner, y down.
    Vector2 offset{g * (static_cast<float>(cell.x) + 0.5f) - metrics.ContentArea.width / 2,
                   g * (static_cast<float>(cell.y) + 0.5f) - metrics.ContentArea.height / 2};
    auto* level = GameApp::Instance().Level();
    // A reversed board is turned half round about its centre, so the cell at (-450, -450) is now
    // at (450, 450).
    if (level && level->IsWordBoardReversed()) offset = {-offset.x, -offset.y};
    return gridCentre + offset;
}

void Playthrough::Impl::SwipeCells(const WordMap& map, MapPosition from, MapPosition to, const std::string& why) {
    const Vector2 a = CellDesignPoint(map, from);
    const Vector2 b = CellDesignPoint(map, to);
    // The longer side counts, so a diagonal word takes as long as a straight one: from (0, 0) to
    // (4, 4) is 5 cells, which gives 150 + 200 = 350 ms.
    const int cells = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) + 1;
    const int ms = 150 + 40 * cells;
    // The board must be where its metrics say.
    if (auto* view = LevelView()) {
        if (auto* board = view->Board()) {
            // The swipe follows the planned point, since that is what the script records. The live
            // position of the first cell only confirms it, to within two screen points.
            const Vector2 live = board->ContentToScreen(board->CellCenter(from));
            const Vector2 planned = DesignToScreen(a);
            if (Vector2::Distance(live, planned) > 2) {
                Fail("the board lies where its metrics put it", Where(),
                     "cell " + std::to_string(from.x) + "," + std::to_string(from.y) + " is at " + PointText(live) +
                         ", the metrics say " + PointText(planned));
            }
        }
    }
    const std::string key = LevelName(level_.mode, level_.id) + " " + why;
    // Counted per level and word. The fourth attempt is not made: three swipes without a find mean
    // that repeating it would go on for ever, so the run stops here.
    if (++swipes_[key] > 3) {
        Fail("each word is found where its level file puts it", Where(), why + " swiped three times without being found");
        stopped_ = true;
        return;
    }
    Note("swipe " + why + " from " + PointText(a) + " to " + PointText(b));
    engine::ScriptedInput::Swipe(DesignToScreen(a), DesignToScreen(b), ms / 1000.0);
    if (!scriptClosed_) {
        script_.push_back({time_, "swipe " + Fixed(a.x) + " " + Fixed(a.y) + " " + Fixed(b.x) + " " + Fixed(b.y) + " " +
                                      std::to_string(ms)});
    }
    lastProgress_ = time_;
    // Past the end of the swipe, with a little to spare; Act also holds back for as long as the
    // scripted input is busy.
    nextActAt_ = time_ + ms / 1000.0 + 0.1;
}

std::optional<WordLine> Playthrough::Impl::FindBonusLine(const LevelManager& level) const {
    const WordMap* map = level.GetWordMap();
    if (!map) return std::nullopt;
    const auto& lexicon = GameFramework::Config::ConfigTables::Instance().BonusWordDictionary();
    const int dirs[8][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}, {-1, 0}, {0, -1}, {-1, -1}, {-1, 1}};
    for (int y = 0; y < map->Row; ++y) {
        for (int x = 0; x < map->Column; ++x) {
            for (const auto& d : dirs) {
                for (int len = 3; len <= 7; ++len) {
                    MapPosition end{x + d[0] * (len - 1), y + d[1] * (len - 1)};
                    // A longer word in this direction ends further off the board still, so the
                    // next direction is tried. On 10 columns, from x = 7 to the right, length 3
                    // ends at 9 and length 4 at 10, off the board.
                    if (end.x < 0 || end.y < 0 || end.x >= map->Column || end.y >= map->Row) break;
                    WordLine line({x, y}, end);
                    if (map->ContainWordLine(line)) continue;
                    const std::string word = map->GetMapCharsByWordLine(line);
                    // The length is in bytes, so a line on which some cell gives no letter, or
                    // more than one byte, does not match and is passed over.
                    if (word.size() != static_cast<std::size_t>(len)) continue;
                    // An answer word may be spelled a second time elsewhere on the board. It is
                    // not a bonus word there either, so it is skipped by its letters as well as by
                    // its line.
                    if (std::find(map->AnswerWords.begin(), map->AnswerWords.end(), word) != map->AnswerWords.end()) continue;
                    if (map->IsHiddenWord(word)) continue;
                    // The first match in a fixed scan order is taken, so the same board always
                    // gives the same swipe.
                    if (lexicon.Contains(word)) return line;
                }
            }
        }
    }
    return std::nullopt;
}

void Playthrough::Impl::Shot(const std::string& what) {
    if (!options_.screenshots) return;
    char prefix[16];
    // The running number keeps the files in the order they were taken: the seventh picture,
    // "classic level 3 start", becomes 007_classic_level_3_start.png.
    std::snprintf(prefix, sizeof prefix, "%03d_", ++shotCount_);
    std::string name = prefix + what;
    std::replace(name.begin(), name.end(), ' ', '_');
    const auto file = options_.artefacts / (name + ".png");
    // Asked for before the frame runs, because that frame is the one drawn. The game moves on by a
    // step here, so a caller should fetch again any object it found before the call.
    backend_->Want();
    Frame();
    try {
        presenter_->SaveScreenshot(file);
        shots_.push_back(file);
        Note("screenshot " + file.filename().string());
    } catch (const std::exception& e) {
        Fail("screenshots are kept", what, e.what());
    }
}

// A level started without an id has nothing to play and no way back: it is
// reported, and once it is up the tool leaves it for the newest classic
// level, as quitting and starting again does, to play on.
void Playthrough::Impl::SkipEmptyLevel() {
    auto* level = GameApp::Instance().Level();
    // Until the level is in play `emptyLevel_` stays set, and Observe calls this again on each
    // frame.
    if (!level || level->LevelStatus() != LevelStatus::Run) return;
    emptyLevel_ = false;
    Note("the level without an id is left for the newest classic level");
    GameApp::Instance().ExitLevel();
    GameApp::Instance().GotoNewestClassicLevel();
    lastProgress_ = time_;
}

void Playthrough::Impl::Run() {
    Boot();
    lastProgress_ = 0;
    while (!finished_ && !stopped_) {
        // A run told to end (a signal) ends, as the game does.
        if (engine::Player::Instance().QuitRequested()) {
            Fail("the run ends on its own", Where(), "it was told to quit");
            break;
        }
        Frame();
        Observe();
        if (finished_ || stopped_) break;
        if (Now() >= nextActAt_) Act();
        // Presses, swipes and flying coins move `lastProgress_` up to now; a change of windows
        // moves it only part of the way.
        if (Now() - lastProgress_ > kStuckSeconds) {
            // What the screen in front offers, and why none of it can be pressed.
            std::string offers;
            if (auto top = TopWindow(); top && top->WindowObject()) {
                for (auto* b : top->WindowObject()->GetComponentsInChildren<engine::Button>()) {
                    const auto c = ScreenCorners(b->GetRectTransform());
                    offers += " " + b->Name() + (b->IsInteractable() ? "" : "(not interactable)") + "(alpha " +
                              Fixed(100 * engine::CanvasGroup::EffectiveAlpha(b->GetGameObject())) + "%, at " +
                              PointText(c[0]) + "-" + PointText(c[2]) + (OnScreen(b) ? "" : ", not on the screen") + ")";
                }
            }
            Fail("every screen has a way on", Where(), "nothing to press or swipe for " + Fixed(kStuckSeconds) +
                                                          " s; windows: " + lastStack_ + "; in front:" + offers +
                                                          (engine::EventSystem::Instance().InputEnabled() ? "" : "; input is off") +
                                                          (GuideMgr::Instance().IsGuiding() ? "; a tutorial is on" : ""));
            Shot("stuck");
            stopped_ = true;
        }
    }
    if (!scriptClosed_) {
        // A run that ended before its last scripted win still gets a script that ends in "quit",
        // so a replay of it does not run on.
        script_.push_back({time_, "quit"});
        scriptClosed_ = true;
    }
}

void Playthrough::Impl::Observe() {
    // The window stack, as a person sees it change.
    if (auto* ui = UI::UIManager::Instance()) {
        std::string stack;
        for (const auto& w : ui->Windows()) {
            if (!w->IsShown()) continue;
            // A window that is shown but not yet visible is marked as loading, so its becoming
            // visible is a change of the stack too and goes into the journal.
            stack += (stack.empty() ? "" : " ") + w->ClassName() + (w->IsVisible() ? "" : "(loading)");
        }
        if (stack != lastStack_) {
            lastStack_ = stack;
            // A window change buys time, but less than a press. After 25 s without a press it
            // leaves the count at 15 s; after 5 s the larger value wins and nothing changes.
            lastProgress_ = std::max(lastProgress_, time_ - kStuckSeconds / 2);
            Note("windows: " + stack);
        }
        for (const auto& w : ui->Windows()) {
            if (!w->IsVisible()) continue;
            const bool seen = std::any_of(seenWindows_.begin(), seenWindows_.end(),
                                          [&](const std::weak_ptr<UI::UIWindow>& s) { return s.lock() == w; });
            if (seen) continue;
            seenWindows_.push_back(w);
            const std::string name = w->ClassName();
            // These have pictures of their own: the level's start, each tutorial step and the
            // settle screen. Any other window is taken 0.8 s after it is first seen, to let it
            // finish opening.
            if (Overlays().count(name) || name == "UILevelMain" || name == "UIGuide" || name == "UISettle") continue;
            pendingShots_.push_back({time_ + 0.8, "popup " + name});
        }
    }
    for (auto it = pendingShots_.begin(); it != pendingShots_.end();) {
        if (time_ >= it->first) {
            // Copied before the erase destroys it. The entry is gone before Shot runs, and Shot
            // does not touch this list, so `it` stays valid.
            const std::string what = it->second;
            it = pendingShots_.erase(it);
            Shot(what);
            CheckTexts(what);
        } else {
            ++it;
        }
    }

    // A pop-up left by its way on closes. One whose coins still fly in is
    // waited for, not pressed again; a press during its reward may have been
    // ignored, so once they have landed a player presses again.
    if (pendingClose_) {
        auto window = pendingClose_->window.lock();
        auto* ui = UI::UIManager::Instance();
        auto flight = ui ? ui->GetWindow("UICoinEffect") : nullptr;
        // A flight excuses the pop-up only for the first 30 s after the press, so a coin window
        // that never goes away cannot hold up the run for good.
        const bool coins = flight && flight->IsShown() && time_ - pendingClose_->since < kStuckSeconds;
        if (!window || !window->IsShown()) {
            pendingClose_.reset();
        } else if (time_ - pendingClose_->since > kCloseSeconds && !pendingClose_->late) {
            Fail("every pop-up closes", pendingClose_->name,
                 "still open " + Fixed(kCloseSeconds) + " s after its way on" + (coins ? " while its coins fly in" : ""));
            pendingClose_->late = true;
        }
        if (pendingClose_ && coins) pendingClose_->flew = true;
        // Reached when the pop-up was late or coins have flown, and none fly now. Dropping the
        // wait lets Act press again a second later, this time as a fresh first press.
        if (pendingClose_ && (pendingClose_->late || pendingClose_->flew) && !coins) {
            // The flight is over: a player looks again, then presses again.
            pendingClose_.reset();
            nextActAt_ = std::max(nextActAt_, time_ + 1.0);
        }
        // Waiting for coins is not being stuck.
        if (pendingClose_ && coins) lastProgress_ = time_;
        // With a press at 10 s that is ignored, the wait is dropped at about 12 s and the button
        // pressed again, then once more at about 14 s. Since `pressAgainSince_` carries the 10 s
        // along, the pop-up is reported soon after 16 s, however many presses it had.
        if (pendingClose_ && !coins && !pendingClose_->flew && !pendingClose_->late &&
            time_ - pendingClose_->pressed >= kPressAgainSeconds) {
            // Nothing came of the press: it fell while the pop-up still played
            // and was ignored. A player presses again; the time to close still
            // counts from the first press.
            pressAgain_ = pendingClose_->window;
            pressAgainSince_ = pendingClose_->since;
            pendingClose_.reset();
        }
    }

    if (emptyLevel_) SkipEmptyLevel();

    // The level in play.
    auto* level = GameApp::Instance().Level();
    // The view is asked for as well as the status, so the start counts from when the level can be
    // seen and not from when its data was ready.
    if (level && level->LevelStatus() == LevelStatus::Run && LevelView()) {
        const LevelMode mode = level->LevelMode();
        const int id = level->LevelID();
        if (level_.manager != level || level_.mode != mode || level_.id != id) {
            level_ = LevelState{};
            level_.manager = level;
            level_.mode = mode;
            level_.id = id;
            level_.runSince = time_;
            Note("in play: " + LevelName(mode, id));
        }
    }
    // Does not ask for the Run status: finding the last word may end the level before that word's
    // check falls due.
    if (level && level_.manager == level && level_.runSince >= 0) {
        auto* view = LevelView();
        const float open = view ? view->GetUIOpenAnimationDuration() : 0.0f;
        // CheckHud compares resting positions, so it waits until the opening animation is over;
        // earlier, controls still sliding in would be reported as out of place.
        if (!level_.startChecked && view && time_ - level_.runSince >= open + 0.1) {
            level_.startChecked = true;
            CheckLevelStart();
        }
        auto& guide = GuideMgr::Instance();
        auto* guideView = guide.GuideUI() ? guide.GuideUI()->View() : nullptr;
        // A tutorial counts as up when it has all but finished fading in, so that the picture does
        // not show it half transparent.
        const bool guideUp = guide.IsGuiding() && guide.GuideUI() && guide.GuideUI()->IsShowGuide && guideView &&
                             (!guideView->Group || guideView->Group->Alpha() >= 0.99f);
        // With a tutorial the picture is taken as soon as that is fully up, otherwise 1.2 s after
        // the opening animation. ActLevel makes no swipe before this picture.
        if (!level_.startShot && level_.startChecked &&
            (guideUp || time_ - level_.runSince >= open + 1.2)) {
            level_.startShot = true;
            if (guideUp) level_.tutorial = true;
            Shot(LevelName(level_.mode, level_.id) + " start");
        }
        const std::size_t found = level->GetFoundAnswerLines().size();
        if (found > level_.foundChecked && level_.foundAt < 0) level_.foundAt = time_;
        // A word first seen at 20.00 s is checked at about 20.35 s, when its capsule has had time
        // to settle. A second word found in between is covered by the same check, since
        // `foundChecked` takes the whole count.
        if (found > level_.foundChecked && time_ - level_.foundAt >= 0.35) {
            level_.foundChecked = found;
            level_.foundAt = -1;
            CheckFoundWords();
            // What the tutorial left behind, for a person to look at.
            if (level_.tutorial && found == 1) Shot(LevelName(level_.mode, level_.id) + " after its tutorial");
        }
    }

    // Only the script ends here; the run plays on until ActWindow finds that the last level is
    // done.
    if (pendingQuitAt_ >= 0 && time_ >= pendingQuitAt_ && !scriptClosed_) {
        script_.push_back({time_, "quit"});
        scriptClosed_ = true;
        Note("the window script ends here");
    }
}

void Playthrough::Impl::Act() {
    if (!engine::EventSystem::Instance().InputEnabled() || engine::ScriptedInput::Busy()) return;
    auto top = TopWindow();
    if (!top || !top->IsVisible()) return;
    // A player reads a screen before pressing on it.
    if (top != topWindow_.lock()) {
        topWindow_ = top;
        // The reading time starts afresh whenever another window comes to the front, also when an
        // earlier one comes back.
        topSince_ = time_;
    }
    if (time_ - topSince_ < options_.readSeconds) return;
    // Pressed once, a way on is given its time to close its screen.
    if (pendingClose_ && pendingClose_->window.lock() == top) return;
    const std::string name = top->ClassName();
    if (std::getenv("QM_PLAYTHROUGH_DEBUG")) Note("act on " + name);
    if (name == "UIGuide") {
        ActGuide();
        return;
    }
    if (name == "UILevelMain") {
        ActLevel();
        return;
    }
    ActWindow(top);
}

bool Playthrough::Impl::ActGuide() {
    auto& guides = GuideMgr::Instance();
    auto guide = guides.GuideUI();
    if (!guide || !guide->IsShowGuide || !guide->IsVisible()) return false;
    auto* step = guide->CurrentStep();
    if (!step || !step->ActiveInHierarchy()) return false;
    auto* view = guide->View();
    if (view && view->Group && view->Group->Alpha() < 0.99f) return false;  // still fading in
    const std::string what = "tutorial " + std::to_string(guide->ShowId) + " step " + std::to_string(guide->Step);
    // Each step as the player sees it, and its bubble clear of what it teaches.
    if (shotSteps_.insert({guide->ShowId, guide->Step}).second) {
        CheckBubble(what);
        Shot(what);
        return false;
    }
    // Tried in order of how plainly the step says what to do: a button lifted out of the screen, a
    // word to swipe, and last a next button or the mask.
    if (auto* lift = step->GetComponentInChildren<GuideButtonCtrl>()) {
        if (auto* button = lift->LiftedButton()) return Click(button->Name(), what);
        return false;
    }
    if (auto* hole = step->GetComponentInChildren<BigHole>()) {
        auto* level = GameApp::Instance().Level();
        const WordMap* map = level ? level->GetWordMap() : nullptr;
        if (!map || !LevelView()) return false;
        const auto& words = map->PromptWords;
        // Prompt words and lines run in parallel, so the word's index is also that of its line. A
        // word not in the list gives the list's size, which is past the lines when both have the
        // same length and is reported below.
        const auto index = static_cast<std::size_t>(std::find(words.begin(), words.end(), hole->Word) - words.begin());
        if (index >= map->Lines.size()) {
            Fail("a tutorial points at a word of its level", what, "\"" + hole->Word + "\" is not one");
            return false;
        }
        SwipeCells(*map, map->Lines[index].EndPoint1, map->Lines[index].EndPoint2, what + " " + hole->Word);
        return true;
    }
    for (const char* name : {"btn_Next", "btn_Mask"}) {
        if (auto* t = FindNamed(step->GetTransform(), name); t && t->GetGameObject()->ActiveInHierarchy()) {
            return Click(name, what);
        }
    }
    Fail("a tutorial step says what to do", what, "no lifted button, word or next button");
    return false;
}

bool Playthrough::Impl::ActLevel() {
    auto* level = GameApp::Instance().Level();
    auto* view = LevelView();
    if (!level || !view || level->LevelStatus() != LevelStatus::Run) return false;
    auto window = UI::UIManager::Instance()->GetWindow<UILevelMainView::UILevelMain>();
    auto* board = view->Board();
    // The board takes no swipe while its window's input is off or it is turning round. Swiping now
    // would use up one of the word's three attempts.
    if (!window || !window->IsInputEnabled() || !board || !board->IsSearchEnabled() || board->IsReversing()) return false;
    if (GuideMgr::Instance().IsGuiding()) return false;  // its window is on its way
    if (level_.foundAt >= 0 || !level_.startShot) return false;  // the checks and the picture first
    const WordMap* map = level->GetWordMap();
    if (!map) return false;
    const auto found = level->GetFoundAnswerLines();
    // One bonus word as soon as a level without a tutorial has one, for the
    // jar's tutorial.
    if (!DataCenter::Instance().GuideSaveData().IsBonusWords && !level_.bonusTried && !found.empty() &&
        !GuideMgr::Instance().IsGuideLevel(level_.id, level_.mode)) {
        // Set before the search, so a board without a bonus word is scanned once and not on every
        // call.
        level_.bonusTried = true;
        if (auto line = FindBonusLine(*level)) {
            SwipeCells(*map, line->EndPoint1, line->EndPoint2, "bonus word " + map->GetMapCharsByWordLine(*line));
            return true;
        }
        Note("no bonus word on this board");
    }
    // One word per call, in the order of the level's list. The `foundAt` test above holds the next
    // swipe back until the word just found has been checked.
    for (std::size_t i = 0; i < map->Lines.size(); ++i) {
        const WordLine& line = map->Lines[i];
        const bool done = std::any_of(found.begin(), found.end(), [&](const WordLine& f) { return f.IsSameLine(line); });
        if (done) continue;
        // Where the list has no prompt word for a line, the letters are read off the board. The
        // text only serves the journal and the count of attempts; the swipe goes by the line.
        const std::string word = i < map->PromptWords.size() ? map->PromptWords[i] : map->GetMapCharsByWordLine(line);
        SwipeCells(*map, line.EndPoint1, line.EndPoint2, word);
        return true;
    }
    return false;
}

bool Playthrough::Impl::ActWindow(const std::shared_ptr<UI::UIWindow>& window) {
    const std::string name = window->ClassName();
    auto way = WaysOn().find(name);
    if (way == WaysOn().end()) {
        Fail("every screen has a way on", name, "this tool knows no way on from it");
        stopped_ = true;
        return false;
    }
    std::vector<std::string> buttons = way->second.buttons;
    if (name == "UIDaily") {
        // One daily level, then back home.
        buttons = {DailyDone() || !options_.playDaily ? "btn_Return" : "btn_Play"};
    }
    if (name == "UISettle" && !settleShots_.count(window.get())) {
        // The screen once its reward has played, or its buttons are up.
        auto settle = std::dynamic_pointer_cast<UISettleView::UISettle>(window);
        // Waits for the level buttons, but four seconds at most, so that the picture is taken even
        // if they never come up.
        if (time_ - topSince_ < 4 && settle && !settle->LevelButtonsShown()) return false;
        settleShots_.insert(window.get());
        Shot(LevelName(level_.mode, level_.id) + " settle");
        CheckTexts("the settle screen after " + LevelName(level_.mode, level_.id));
        return false;
    }
    if (name == "UISettle") {
        // Its badge-gained panel first; the level buttons once they are up.
        if (FindButton("btn_Collect", window.get())) return Click("btn_Collect", "the badge-gained panel", window.get());
        auto settle = std::dynamic_pointer_cast<UISettleView::UISettle>(window);
        if (settle && !settle->LevelButtonsShown()) return false;
    }
    if (name == "UISettle" || name == "UIHome") {
        auto& data = DataCenter::Instance();
        // The daily level is due only once the newest classic level is 25 or later; until then it
        // does not keep the run from finishing.
        const bool dailyDue = options_.playDaily && !DailyDone() && data.GetNewestClassicLevelID() >= 25;
        // Three things must agree: the level last played is a classic one at or past the goal, the
        // saved record has it as passed, and no daily level is due. With a goal of 30, level 30
        // being in play does not finish the run before the record says 30. Right after a daily
        // level the run does not finish either, as `level_` then holds the daily mode.
        if (level_.mode == LevelMode::Classic && level_.id >= options_.lastClassicLevel &&
            data.UserData().PassedClassicLevelID >= options_.lastClassicLevel && !dailyDue) {
            if (name == "UISettle" && !FindButton("btn_Play", window.get())) return false;
            Shot(LevelName(level_.mode, level_.id) + " settle");
            CheckTexts("the settle screen");
            finished_ = true;
            return true;
        }
    }
    for (const auto& b : buttons) {
        const bool again = way->second.again.count(b) > 0;
        // A button that stays on its screen rests for three seconds after a press, and meanwhile
        // the next one in the list gets its turn.
        if (auto at = pressedAt_.find({window.get(), b}); again && at != pressedAt_.end() && time_ - at->second < 3) continue;
        if (!FindButton(b, window.get())) continue;
        // Shot runs a frame, so the button found above may have changed; Click looks it up by name
        // again and may then decline.
        if (name == "UISettle") Shot(LevelName(level_.mode, level_.id) + " settle, its way on");
        if (Click(b, name, window.get())) {
            if (again) {
                pressedAt_[{window.get(), b}] = time_;
            } else {
                // Not the outer `again`: this one says whether the window has ignored an earlier
                // press. If so, the time to close goes on counting from that first press, while
                // `pressed` restarts with this one.
                const bool again = pressAgain_.lock() == window;
                pendingClose_ = PendingClose{window, name, again ? pressAgainSince_ : time_, false, false, time_};
                pressAgain_.reset();
            }
            return true;
        }
    }
    return false;
}

// Checks --------------------------------------------------------------------

void Playthrough::Impl::CheckLevelStart() {
    const std::string where = LevelName(level_.mode, level_.id) + " start";
    auto* level = GameApp::Instance().Level();
    auto* view = LevelView();
    if (!level || !view) return;
    if (level->LevelID() < 1) Fail("the level has a title, letters and words", where, "level id " + std::to_string(level->LevelID()));
    if (!view->LevelTitleText || view->LevelTitleText->GetText().empty()) {
        Fail("the level has a title, letters and words", where, "no title");
    }
    const WordMap* map = level->GetWordMap();
    auto* board = view->Board();
    if (!map || map->Row * map->Column == 0 || map->PromptWords.empty()) {
        Fail("the level has a title, letters and words", where, "no word map or no words");
    } else if (board) {
        int letters = 0;
        for (int y = 0; y < map->Row; ++y) {
            // Counts the cells that have a letter object, so a gap in the board shows as a number
            // smaller than rows times columns.
            for (int x = 0; x < map->Column; ++x) letters += board->GetGridRenderer({x, y}) ? 1 : 0;
        }
        if (letters != map->Row * map->Column) {
            Fail("the level has a title, letters and words", where,
                 std::to_string(letters) + " letters on a " + std::to_string(map->Column) + "x" + std::to_string(map->Row) + " board");
        }
        // The shipped file holds what is played.
        try {
            const WordMap shipped = LevelDataManager::LoadWordMapConfig(level_.id, level_.mode);
            // Size and words are compared, not where the words lie; a wrong line shows later, as a
            // word that is swiped and not found.
            if (shipped.Row != map->Row || shipped.Column != map->Column || shipped.PromptWords != map->PromptWords) {
                Fail("the level plays its shipped file", where, "the level in play differs from its file");
            }
        } catch (const std::exception& e) {
            Fail("the level plays its shipped file", where, e.what());
        }
    }
    // Only for levels without a sentence, and the first word stands for the whole panel.
    if (auto* prompter = view->Prompter(); prompter && map && !map->PromptWords.empty() && map->Sentence.empty()) {
        if (!prompter->GetPromptRenderRect(map->PromptWords.front())) {
            Fail("the level has a title, letters and words", where, "the word panel shows no \"" + map->PromptWords.front() + "\"");
        }
    }
    // True because a tutorial may have moved a control into its own window at the start; such a
    // control is passed over here.
    CheckHud(where, true);
    CheckTexts(where);
}

void Playthrough::Impl::CheckFoundWords() {
    const std::string where = LevelName(level_.mode, level_.id) + " after word " + std::to_string(level_.foundChecked);
    CheckCapsules(where);
    CheckHud(where, false);
    CheckTexts(where);
}

void Playthrough::Impl::CheckHud(const std::string& where, bool duringGuide) {
    auto* view = LevelView();
    auto* level = GameApp::Instance().Level();
    if (!view || !level) return;
    const bool daily = level->LevelMode() == LevelMode::DailyChallenge;
    const int id = level->LevelID();
    // The jar shows once its tutorial is saved as done, and also while that tutorial is running.
    const bool jar = DataCenter::Instance().GuideSaveData().IsBonusWords ||
                     (GuideMgr::Instance().IsGuiding() && GuideMgr::Instance().Type() == GuideMgr::GuideType::BonusWords);
    // What the level's table shows.
    const std::vector<std::pair<std::string, bool>> table{
        {"Top/LevelTitleText", true},
        {"Top/Coin", daily || id != 1},
        {"Top/SkinnedButton", daily || id != 1},
        {"Bottom/Rotate", daily || id != 1},
        {"Bottom/Hint", daily || id > 3},
        {"Bottom/AdCoin", daily || id > 3},
        {"Bottom/Fan", daily || id > 6},
        {"Bottom/Dian", daily || id > 14},
        {"Top/BonusWord", jar},
    };
    auto* root = view->GetTransform();
    auto* uiRoot = UI::UIManager::Instance()->UIRoot();
    auto lifted = [&](const engine::Transform* t) {
        auto guide = GuideMgr::Instance().GuideUI();
        return duringGuide && guide && guide->WindowObject() && t->IsChildOf(guide->WindowObject()->GetTransform());
    };
    for (const auto& [path, shown] : table) {
        // `at` throws for a path the template does not have, so each path in the table must be
        // spelled as it is there.
        const Placement& want = levelTemplate_.at(path);
        const std::string name = path.substr(path.rfind('/') + 1);
        // The search widens from the expected path to the view and then to the whole interface, so
        // a control that was moved is reported with the parent it has now and not as gone.
        engine::Transform* t = root->Find(path);
        if (!t) t = FindNamed(root, name);
        if (!t) t = FindNamed(uiRoot, name);
        if (!t) {
            // A control that should be hidden may just as well not exist.
            if (shown) Fail("the level's controls are where its table shows them", where, name + " is gone");
            continue;
        }
        if (lifted(t)) continue;  // the tutorial shows it through its hole
        const bool active = t->GetGameObject()->ActiveInHierarchy();
        if (!shown) {
            if (active) Fail("the level's controls are where its table shows them", where, name + " shows, the table hides it");
            continue;
        }
        if (!active) {
            Fail("the level's controls are where its table shows them", where, name + " is hidden");
            continue;
        }
        const auto under = PathUnder(t->Parent(), root);
        if (!under || *under != want.parentPath) {
            Fail("the level's controls are where its table shows them", where,
                 name + " is under " + FullPath(t->Parent()) + ", not " + (want.parentPath.empty() ? "the view" : want.parentPath));
            continue;
        }
        auto* rect = t->GetGameObject()->GetRectTransform();
        const Vector2 pos = rect->AnchoredPosition();
        const Vector3 scale = rect->LocalScale();
        // Half a unit of position and one percent of scale are let pass; the anchors must match
        // exactly, since with other anchors the same position would mean another place.
        if (Vector2::Distance(pos, want.pos) > 0.5f || std::abs(scale.x - want.scale.x) > 0.01f ||
            std::abs(scale.y - want.scale.y) > 0.01f || rect->AnchorMin() != want.anchorMin || rect->AnchorMax() != want.anchorMax) {
            Fail("the level's controls are where its table shows them", where,
                 name + " is at " + PointText(pos) + " scale " + Fixed(scale.x * 100) + "%, its template says " +
                     PointText(want.pos) + " scale " + Fixed(want.scale.x * 100) + "%");
            continue;
        }
        const float w = static_cast<float>(engine::Screen::Width());
        const float h = static_cast<float>(engine::Screen::Height());
        // Also needed when the placement matches the template, because where the anchors put a
        // control depends on its parent's size. One finding per control is enough, hence the
        // break.
        for (const Vector2& c : ScreenCorners(rect)) {
            if (c.x < -1 || c.y < -1 || c.x > w + 1 || c.y > h + 1) {
                Fail("the level's controls are where its table shows them", where, name + " reaches off the screen at " + PointText(c));
                break;
            }
        }
    }
}

void Playthrough::Impl::CheckCapsules(const std::string& where) {
    auto* level = GameApp::Instance().Level();
    auto* view = LevelView();
    auto* board = view ? view->Board() : nullptr;
    const WordMap* map = level ? level->GetWordMap() : nullptr;
    if (!board || !map) return;
    for (const WordLine& line : level->GetFoundAnswerLines()) {
        const Vector2 first = DesignToScreen(CellDesignPoint(*map, line.EndPoint1));
        const Vector2 last = DesignToScreen(CellDesignPoint(*map, line.EndPoint2));
        bool covered = false;
        for (int i = 0; i < board->FoundLineCount() && !covered; ++i) {
            auto* capsule = board->FoundLineRenderer(i);
            if (!capsule || !capsule->GetGameObject()->ActiveInHierarchy()) continue;
            auto* image = capsule->lineImageTransform();
            // One capsule must hold both ends. Two capsules with one end each do not count, as
            // neither would mark the word.
            covered = RectContains(image, first) && RectContains(image, last);
        }
        if (!covered) {
            std::string nearest;
            for (int i = 0; i < board->FoundLineCount(); ++i) {
                auto* capsule = board->FoundLineRenderer(i);
                if (!capsule) continue;
                const auto corners = ScreenCorners(capsule->lineImageTransform());
                // For the message: opposite corners of every capsule, the inactive ones too, so
                // that a reader can tell a misplaced capsule from a missing one.
                nearest += " " + PointText(corners[0]) + "-" + PointText(corners[2]);
            }
            Fail("each found word's capsule covers its first and last cells", where,
                 "\"" + map->GetMapCharsByWordLine(line) + "\" from " + PointText(first) + " to " + PointText(last) +
                     "; capsules:" + nearest);
        }
    }
}

void Playthrough::Impl::CheckTexts(const std::string& where) {
    auto* ui = UI::UIManager::Instance();
    if (!ui) return;
    for (const auto& window : ui->Windows()) {
        if (!window->IsVisible() || !window->WindowObject()) continue;
        for (auto* text : window->WindowObject()->GetComponentsInChildren<engine::Text>()) {
            if (!text->Enabled() || text->GetText().empty() || text->GetColor().a <= 0.01f) continue;
            auto* rect = text->GetRectTransform();
            const engine::Rect r = rect->GetRect();
            // A rectangle without area says nothing about where its text belongs.
            if (r.width <= 0 || r.height <= 0) continue;
            const auto& gen = text->CachedTextGenerator();
            const std::string label = window->ClassName() + ": " + FullPath(text->GetTransform()) + " \"" + text->GetText() + "\"";
            if (gen.CharacterCountVisible() < gen.CharacterCount()) {
                Fail("no text runs past its rectangle", where, label + " is cut");
                continue;
            }
            const float ppu = text->PixelsPerUnit();
            if (ppu <= 0 || gen.Verts().empty()) continue;
            // Text space: scaled pixels from the rectangle's pivot, y up.
            float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
            for (const auto& v : gen.Verts()) {
                minX = std::min(minX, v.position.x);
                maxX = std::max(maxX, v.position.x);
                minY = std::min(minY, v.position.y);
                maxY = std::max(maxY, v.position.y);
            }
            const Vector2 pivot = rect->Pivot();
            // Two interface units, in the text's scaled pixels. For a width of 200, pivot 0.5 and
            // 2 pixels per unit the edges are at -200 and 200 and the slack is 4, so a vertex at
            // 203 passes and one at 205 is reported.
            const float slack = 2 * ppu;
            const float left = -pivot.x * r.width * ppu, right = (1 - pivot.x) * r.width * ppu;
            const float bottom = -pivot.y * r.height * ppu, top = (1 - pivot.y) * r.height * ppu;
            if (minX < left - slack || maxX > right + slack || minY < bottom - slack || maxY > top + slack) {
                Fail("no text runs past its rectangle", where, label + " runs past its " + Fixed(r.width) + "x" + Fixed(r.height));
            }
        }
    }
}

void Playthrough::Impl::CheckBubble(const std::string& where) {
    auto guide = GuideMgr::Instance().GuideUI();
    auto* step = guide ? guide->CurrentStep() : nullptr;
    if (!step) return;
    auto* tip = FindNamed(step->GetTransform(), "Tip");
    if (!tip || !tip->GetGameObject()->ActiveInHierarchy()) return;
    const auto bubble = ScreenCorners(tip->GetGameObject()->GetRectTransform());
    // The upright box around the four corners, because the overlap test below works on upright
    // rectangles; for a turned object it is larger than the object itself.
    auto box = [](const std::array<Vector2, 4>& c) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& p : c) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        return engine::Rect::MinMax(x0, y0, x1, y1);
    };
    const engine::Rect b = box(bubble);
    // What the step is about: its word line or its lifted button, and for a
    // word the whole row of its letters.
    std::vector<std::pair<std::string, engine::Rect>> holes;
    if (auto* hole = step->GetComponentInChildren<BigHole>()) {
        auto* level = GameApp::Instance().Level();
        const WordMap* map = level ? level->GetWordMap() : nullptr;
        auto* view = LevelView();
        auto* board = view ? view->Board() : nullptr;
        if (map && board) {
            const auto& words = map->PromptWords;
            const auto index = static_cast<std::size_t>(std::find(words.begin(), words.end(), hole->Word) - words.begin());
            if (index < map->Lines.size()) {
                const float half = board->CurrentHotpotSize() / 2;
                // One box per letter and not one around the word: the box around a diagonal word
                // would take in corners where none of its letters are, and a bubble there would be
                // reported wrongly.
                for (const auto& cell : map->Lines[index].GetPoints()) {
                    const Vector2 p = DesignToScreen(CellDesignPoint(*map, cell));
                    holes.push_back({"the letter " + map->GetMapCharsByMapPositions({cell}) + " of " + hole->Word,
                                     engine::Rect(p.x - half, p.y - half, 2 * half, 2 * half)});
                }
            }
        }
    }
    if (auto* lift = step->GetComponentInChildren<GuideButtonCtrl>(); lift && lift->LiftedButton()) {
        holes.push_back({"the lifted " + lift->LiftedButton()->Name(), box(ScreenCorners(lift->LiftedButton()->GetRectTransform()))});
    }
    // A hole over a prompt word or the title shows what it is about.
    for (auto* hole : step->GetComponentsInChildren<Hole>()) {
        // The search for Hole finds these as well, and their letters are already in the list.
        if (dynamic_cast<BigHole*>(hole)) continue;
        holes.push_back({"its hole over " + hole->GetGameObject()->Name(), box(ScreenCorners(hole->GetRectTransform()))});
    }
    // A lifted booster acts on the board and the words: all of it in view.
    auto* lifted = step->GetComponentInChildren<GuideButtonCtrl>();
    if (auto* view = LevelView(); view && lifted && lifted->LiftedButton()) {
        if (auto* board = view->Board()) holes.push_back({"the board's letters", box(ScreenCorners(board->GetRectTransform()))});
        if (auto* prompter = view->Prompter()) holes.push_back({"the words to find", box(ScreenCorners(prompter->GetRectTransform()))});
    }
    const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
    if (b.x < 0 || b.y < 0 || b.xMax() > w || b.yMax() > h) {
        Fail("a tutorial's bubble leaves what it teaches in view", where, "the bubble runs off the screen at " + PointText(b.min()) +
                                                                           "-" + PointText(b.max()));
    }
    // The first overlap is enough: one finding for each step, naming the first thing that is
    // covered.
    for (const auto& [what, rect] : holes) {
        if (rect.Overlaps(b)) {
            Fail("a tutorial's bubble leaves what it teaches in view", where, "the bubble covers " + what);
            break;
        }
    }
}

// ---------------------------------------------------------------------------

Playthrough::Playthrough(PlaythroughOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}
// Defined here, where Impl is complete; the unique_ptr could not destroy it from the header.
Playthrough::~Playthrough() = default;
void Playthrough::Run() { impl_->Run(); }
// False after a run that was stopped as stuck, was told to quit or met a screen it did not know,
// whatever the number of wins.
bool Playthrough::Finished() const { return impl_->finished_; }
int Playthrough::Wins() const { return impl_->wins_; }
const std::vector<Finding>& Playthrough::Findings() const { return impl_->findings_; }
const std::vector<std::filesystem::path>& Playthrough::Screenshots() const { return impl_->shots_; }
const std::vector<std::string>& Playthrough::Journal() const { return impl_->journal_; }

std::string Playthrough::WindowScript() const {
    std::ostringstream out;
    out << "# Written by the playthrough test: a new player's first " << impl_->options_.scriptWins << " wins.\n";
    // Played with this --seed, the game draws what this run drew.
    out << "# seed " << impl_->options_.seed << "\n";
    // The slack adds up from line to line, so each gap grows by three frames and not just the
    // start. Lines at 2.0 s and 3.0 s go to frames 120 + 1 + 3 = 124 and 180 + 1 + 6 = 187: 63
    // frames apart instead of 60.
    int slack = 0;
    for (const auto& line : impl_->script_) {
        slack += kScriptSlackFrames;
        // Rounded to the nearest frame because `time_` is the sum of many small steps and may fall
        // a hair short of a whole one; cutting it off would then give the frame before.
        const int frame = static_cast<int>(std::floor(line.time / kFrame + 0.5)) + 1 + slack;
        out << frame << " " << line.text << "\n";
    }
    return out.str();
}

}  // namespace qmplay
