/*
 * Places the openings in the guide's mask over parts of the level screen: a word's line, a
 * prompted word, the title or the twister flag. Each Show first runs ShowBase, which checks the
 * level and settles which word is meant, then fits its own rectangle and registers it with the
 * step's SoftMask. BigHole differs in that it borrows a line from the board's pool and changes it,
 * so its PutBack has to undo each change before the board uses the line again.
 */
#include "game/features/guide/Hole.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TemplateSprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Masks.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/common/Wired.h"
#include "game/features/guide/GuideMgr.h"
#include "game/features/guide/IGuideTargets.h"
#include "game/features/guide/TipAdapt.h"
#include "game/features/guide/UIGuideView.h"
#include "game/puzzle/board/WordBoardRenderer.h"
#include "game/puzzle/board/WordLineRenderer.h"
#include "game/puzzle/prompter/WordPrompterRenderer.h"
#include "game/puzzle/session/LevelManager.h"
#include "game/services/ABTestManager.h"
#include "game/ui/window/UIManager.h"

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

IGuideTargets* Targets() { return Wired<IGuideTargets>::Get(); }

// The mask is searched for from the hole's parent downwards, inactive objects included, so it must
// sit within the same step as the hole.
engine::SoftMask* StepMask(const engine::Component* hole) {
    auto* parent = hole->GetTransform()->Parent();
    return parent ? parent->GetGameObject()->GetComponentInChildren<engine::SoftMask>(true) : nullptr;
}

void AddHole(const engine::Component* hole, RectTransform* target, float radius) {
    if (auto* mask = StepMask(hole)) {
        engine::SoftMask::Hole h;
        h.target = engine::Ref<RectTransform>(target);
        // The radius also picks the shape: above 0 gives rounded corners, 0 a plain rectangle.
        // Without a mask no hole is cut and the caller carries on.
        h.shape = radius > 0 ? engine::DrawHole::Shape::RoundedRect : engine::DrawHole::Shape::Rect;
        h.cornerRadius = radius;
        mask->AddHole(h);
    }
}

void SetPicture(engine::Component* hole, const std::string& address) {
    auto* image = hole->GetGameObject()->GetComponent<engine::Image>();
    if (!image) image = hole->GetGameObject()->AddComponent<engine::Image>();
    image->SetSprite(engine::LoadTemplateSprite(address));
    // The picture is only for show; as a raycast target it would catch presses meant for what lies
    // below.
    image->SetRaycastTarget(false);
}

}  // namespace

WordBoardRenderer* Hole::Board() { return Targets() ? Targets()->LevelBoard() : nullptr; }
WordPrompterRenderer* Hole::Prompter() { return Targets() ? Targets()->LevelPrompter() : nullptr; }
RectTransform* Hole::BoardContainer() { return Targets() ? Targets()->LevelBoardContainer() : nullptr; }
Vector3 Hole::Scale(RectTransform* rect) { return rect ? rect->LocalScale() : Vector3{1, 1, 1}; }

UIGuideView* Hole::GuideView() const { return GetComponentInParent<UIGuideView>(true); }

void Hole::Show() { ShowBase(); }

// Closes the guide itself when the level screen or its word map is missing. A caller that gets
// false must return at once, since the guide has already ended.
bool Hole::ShowBase() {
    UIMain = Targets() && Targets()->IsLevelMainOpen();
    auto* level = LevelManager::Instance();
    WordMap = level ? level->GetWordMap() : nullptr;
    if (!UIMain || !WordMap) {
        GuideMgr::Instance().CloseGuide(true);
        return false;
    }
    const auto& words = WordMap->PromptWords;
    // A word that is empty or not among the prompts is replaced by the first prompt: with CAT and
    // DOG, SUN becomes CAT. With no prompts, Word stays as it was.
    if (!words.empty() && (Word.empty() || std::find(words.begin(), words.end(), Word) == words.end())) Word = words.front();
    return true;
}

void BigHole::Show() {
    if (!ShowBase()) return;
    auto* board = Board();
    const auto& words = WordMap->PromptWords;
    // Prompt words and lines are paired by position, so the word at index 2 uses Lines[2]. An
    // index past the lines returns before anything is borrowed.
    const auto index = static_cast<std::size_t>(std::find(words.begin(), words.end(), Word) - words.begin());
    if (!board || index >= WordMap->Lines.size()) return;
    const auto& wordLine = WordMap->Lines[index];
    auto* line = board->GetWordLineRendererForPool(wordLine);
    _line = engine::Ref<WordLineRenderer>(line);
    auto* rect = line->lineTransform();
    // Both places and the colour are saved before the first change, as PutBack has nothing else to
    // restore them from.
    _linePlace = LiftedRect(rect);
    _imagePlace = LiftedRect(line->lineImageTransform());
    _imageColor = line->GetColor();
    rect->SetParent(GetTransform(), true);
    // Centred anchors and pivot, the rectangle staying where it is.
    const Vector3 before = rect->Position();
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetPosition(before);

    auto* image = line->lineImageTransform();
    // CheckGuideClick looks for this exact name among the raycast hits, so both the name and the
    // raycast flag below are needed for a swipe to count as on the hole.
    image->GetGameObject()->SetName("ray_Donk");
    if (auto* picture = image->GetGameObject()->GetComponent<engine::Image>()) {
        picture->SetRaycastTarget(true);
        picture->SetColor({1, 1, 1, 0.25f});
    }
    AddHole(this, image, line->Thickness() / 2);
    image->SetSizeDelta(image->SizeDelta() - Vector2{1, 2});

    // The sides follow the order of the line's end points, not their place on screen: LeftScreen
    // is EndPoint1 even when the word runs from right to left.
    LeftScreen = board->ContentToScreen(board->CellCenter(wordLine.EndPoint1));
    RightScreen = board->ContentToScreen(board->CellCenter(wordLine.EndPoint2));

    auto* parent = GetTransform()->Parent();
    auto* tipObject = parent ? parent->Find("TipContent") : nullptr;
    auto* tip = tipObject ? tipObject->GetGameObject()->GetComponent<TipAdapt>() : nullptr;
    if (!tip || tip->Type != TipAdapt::TipType::Shou) return;
    auto* container = BoardContainer();
    // The hand is lowered by a quarter of the scaled hotpot size: a container at 0.8 and a size of
    // 100 give 20 units.
    const float d = (container ? container->LocalScale().x : 1.0f) * board->CurrentHotpotSize() * 0.25f;
    auto* space = tipObject->GetGameObject()->GetRectTransform();
    auto* ui = UI::UIManager::Instance();
    const engine::Camera* camera = ui ? ui->UICamera() : nullptr;
    // Takes a cell's centre from the board to the screen and from there into the tip's own space,
    // because the board and the tip do not share a parent.
    auto toSpace = [&](Gridquest::LevelDataStructure::MapPosition cell) {
        Vector2 local;
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            space, board->ContentToScreen(board->CellCenter(cell)), camera, local);
        return Vector2{local.x, local.y - d};
    };
    const Vector2 start = toSpace(wordLine.EndPoint1);
    const Vector2 end = toSpace(wordLine.EndPoint2);
    tip->SetFromShou(start.x, start.y, end.x, end.y);
}

void BigHole::PutBack() {
    auto* line = _line.Get();
    // Cleared first, so a second call finds no line and leaves the pooled object alone.
    _line = {};
    auto* board = Board();
    if (!line) return;
    auto* image = line->lineImageTransform();
    // Taking the name back stops CheckGuideClick from treating this line as the hole when the
    // board uses it again.
    image->GetGameObject()->SetName("LineImage");
    if (auto* picture = image->GetGameObject()->GetComponent<engine::Image>()) picture->SetRaycastTarget(false);
    line->SetColor(_imageColor);
    _imagePlace.Restore();
    // The board owns the line (its pool frees it): it goes home as it was
    // lent, hidden; its next use places it from scratch.
    _linePlace.Restore();
    // Covers a restore that did not end under the line panel: the line is moved there, so the
    // board still finds it among its own.
    if (board && board->LinePanel() && line->lineTransform()->Parent() != board->LinePanel()) {
        line->lineTransform()->SetParent(board->LinePanel(), false);
    }
    line->GetGameObject()->SetActive(false);
}

void SmallHole::Show() {
    if (!ShowBase()) return;
    auto* prompter = Prompter();
    auto* word = prompter ? prompter->GetPromptRenderRect(Word) : nullptr;
    if (!word) return;
    auto* rect = GetRectTransform();
    auto* level = LevelManager::Instance();
    const bool daily = level && level->LevelMode() == LevelMode::DailyChallenge;
    // Only the width follows the word, plus a margin that depends on the mode; the height stays as
    // the hole was laid out.
    rect->SetSizeDelta({word->SizeDelta().x + (daily ? ADD_DAILY_WIDTH : ADD_WIDTH), rect->SizeDelta().y});
    rect->SetPosition(word->Position());
    const Vector3 local = rect->LocalPosition();
    rect->SetLocalPosition({local.x, local.y - 4.5f, local.z});
    rect->SetLocalScale(Scale(BoardContainer()));
    // Half the height as radius makes the ends full half circles: a hole 60 high gets a radius of
    // 30.
    AddHole(this, rect, rect->SizeDelta().y / 2);
    GetGameObject()->SetActive(true);
}

void TitleHole::Show() {
    if (!ShowBase()) return;
    auto* prompter = Prompter();
    if (!prompter) return;
    auto* rect = GetRectTransform();
    auto* container = BoardContainer();
    auto* containerParent = container && container->Parent() ? container->Parent() : nullptr;
    // With twister plus and both anchors present, the hole hangs from GuidePos by its top centre,
    // so its 130 units extend downwards. Otherwise it keeps its own size and is set half a title
    // height below the title's position, 40 units for a title 80 high.
    if (ABTestManager::Instance().IsTwisterPlus() && prompter->GuidePos && prompter->PrompterRootTrans) {
        rect->SetAnchorMin({0.5f, 1});
        rect->SetAnchorMax({0.5f, 1});
        rect->SetPivot({0.5f, 1});
        rect->SetPosition(prompter->GuidePos->Position());
        if (auto* view = GuideView()) SetPicture(this, view->UIABTestSprite);
        rect->SetSizeDelta({prompter->PrompterRootTrans->SizeDelta().x - 2, 130});
    } else if (auto* title = prompter->TitleText.Get()) {
        auto* titleRect = title->GetRectTransform();
        rect->SetPosition(titleRect->Position());
        const Vector3 local = rect->LocalPosition();
        rect->SetLocalPosition({local.x, local.y - titleRect->SizeDelta().y * 0.5f, local.z});
    }
    // The scale comes from the container's parent, not from the container as in SmallHole; without
    // a parent it stays at 1.
    rect->SetLocalScale(containerParent ? containerParent->LocalScale() : Vector3{1, 1, 1});
    AddHole(this, rect, 24);
}

void TwisterHole::Show() {
    if (!ShowBase()) return;
    auto* prompter = Prompter();
    auto* flag = prompter ? prompter->GetTwisterFlagImageTrans() : nullptr;
    if (!flag) return;
    if (auto* view = GuideView()) {
        SetPicture(this, ABTestManager::Instance().IsTwisterPlus() ? view->UITwisterBSprite : view->UITwisterSprite);
    }
    auto* rect = GetRectTransform();
    auto* flagRect = flag->GetRectTransform();
    auto* container = BoardContainer();
    auto* containerParent = container && container->Parent() ? container->Parent() : nullptr;
    // Size, rotation and position are all copied from the flag, so a tilted flag gets an equally
    // tilted hole. The radius of 0 below keeps its corners square.
    if (flagRect) {
        rect->SetSizeDelta(flagRect->SizeDelta());
        rect->SetEulerAngles(flagRect->EulerAngles());
        rect->SetPosition(flagRect->Position());
    }
    rect->SetLocalScale(containerParent ? containerParent->LocalScale() : Vector3{1, 1, 1});
    AddHole(this, rect, 0);
}
