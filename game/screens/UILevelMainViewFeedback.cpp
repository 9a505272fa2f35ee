// The level screen's answers to judged swipes: letter flights, the combo,
// the travel-key counter, the found-word counter and the win's closing
// animation.
#include <cmath>
#include <exception>
#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Format.h"
#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Waits.h"
#include "engine/text/TextGenerator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/data/DataCenter.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/config/EffectManager.h"
#include "game/data/records/UserData.h"
#include "game/features/UIBonusWordView.h"
#include "game/features/guide/GuideMgr.h"
#include "game/puzzle/prompter/WordPrompterRenderer.h"
#include "game/puzzle/session/LevelManager.h"
#include "game/screens/UIAnswerWordFoundView.h"
#include "game/ui/widgets/StateLength.h"
#include "game/screens/UILevelMainView.h"
#include "game/services/ABTestManager.h"
#include "game/services/BiReport.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/audio/VibrationManager.h"
#include "game/ui/effects/UICoinComponent.h"
#include "game/ui/shell/ToastManager.h"
#include "game/ui/window/UIManager.h"

namespace {

// Durations, curves and scales are read through this at the moment of use, so nothing here keeps
// its own copy of a tuning value.
const EffectProfile& Profile() { return EffectManager::Instance().Profile(); }

// Seconds become whole milliseconds for engine::Delay. The cast cuts toward zero, so 1.2345 s
// becomes 1234 ms.
int Ms(float seconds) { return static_cast<int>(seconds * 1000.0f); }

bool IsDaily(const LevelManager& level) { return level.LevelMode() == LevelMode::DailyChallenge; }

void Unique(const std::string& sound) { AudioManager::Instance().PlaySound(sound, true); }

// Looks the id up with find, so an id missing from the string table gives an empty text and adds
// no entry.
std::string StringOf(int id) {
    const auto& strings = GameFramework::Config::ConfigTables::Instance().StringTableDict();
    auto it = strings.find(id);
    return it != strings.end() ? it->second.description : std::string();
}

// A count of letters, not of bytes.
int Letters(const std::string& word) {
    // In UTF-8 each byte after the first of a character has the form 10xxxxxx, and those bytes are
    // left out. "café" is five bytes long and counts as 4.
    int n = 0;
    for (unsigned char c : word) n += (c & 0xC0) != 0x80;
    return n;
}

// Cuts a UTF-8 word into one string per character, so that each flying letter gets a whole glyph.
// The lead byte gives the length: in "né", 0x6E is one byte and 0xC3 opens two, which gives "n"
// and "é". If the word ends in the middle of a character, substr returns the bytes that are left
// and the loop stops.
std::vector<std::string> Characters(const std::string& word) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < word.size();) {
        std::size_t len = 1;
        const auto c = static_cast<unsigned char>(word[i]);
        if (c >= 0xF0) len = 4;
        else if (c >= 0xE0) len = 3;
        else if (c >= 0xC0) len = 2;
        out.push_back(word.substr(i, len));
        i += len;
    }
    return out;
}

}  // namespace

// ---- the letter pool

UILevelMainView::AnimatedTextElementPool::AnimatedTextElementPool(engine::RectTransform* letterTemplate, engine::Transform* root)
    : _template(letterTemplate),
      _root(root),
      _pool(
          [this] {
              // The factory reads _template and _root through this, so both are declared and set
              // before _pool, and the pool object has to stay at one address. The view holds it by
              // unique_ptr, which keeps the address fixed.
              auto letter = std::make_shared<AnimatedText>();
              auto* go = engine::Instantiate(_template->GetGameObject(), _root);
              // The copy stays hidden until Get has given it a text, place and size. Because it is
              // already inactive, the search for its Text below has to include inactive objects.
              go->SetActive(false);
              letter->Object = go;
              letter->TextTrans = go->GetRectTransform();
              letter->Text = go->GetComponentInChildren<engine::Text>(true);
              return letter;
          },
          {}, {},
          [](Letter& letter) {
              // The letters are the view root's children: they may be gone with it.
              if (auto* go = letter->Object.Get()) engine::Object::Destroy(go);
          },
          true, 10, 10000) {}

// Takes a letter from the pool, resets what an earlier flight left on it, and starts its move and
// scale together. Positions are local to the pool's root, so callers convert them with ToViewRoot
// first. When the flight ends by itself, the letter runs animationCallback and goes back to the
// pool without the caller's help.
UILevelMainView::AnimatedText UILevelMainView::AnimatedTextElementPool::Get(float size, const std::string& ch, int fontSize,
                                                                           int finalFontSize, engine::Vector3 startPosition,
                                                                           engine::Vector3 endPosition,
                                                                           std::function<void(const Letter&)> animationCallback) {
    Letter letter = _pool.Get();
    if (letter->Text) {
        letter->Text->SetText(ch);
        letter->Text->SetFontSize(fontSize);
    }
    auto* rt = letter->TextTrans;
    rt->SetLocalPosition({startPosition.x, startPosition.y, 0.0f});
    // A reused letter still has the end scale of its last flight, so the scale goes back to 1
    // before the new tween starts from it.
    rt->SetLocalScale({1, 1, 1});
    rt->SetSizeDelta({size, size});
    // Shown only after text, position and size are set, so the letter does not appear at the place
    // where its last flight ended.
    rt->GetGameObject()->SetActive(true);
    const auto& profile = Profile();
    // The font size stays fixed in flight and the scale makes up the difference. With an end scale
    // of 1, a board size of 60 and a target size of 30, the letter shrinks to 0.5. The max keeps a
    // font size of zero from dividing by zero.
    const float scale = profile.WordFly_TextFlyEndScale * static_cast<float>(finalFontSize) / static_cast<float>(std::max(fontSize, 1));
    auto sequence = engine::Sequence::Create();
    sequence.Join(engine::UITweens::LocalMove(rt, {endPosition.x, endPosition.y, 0.0f}, profile.WordFly_TextFlyDuration)
                      .SetEase(profile.WordFly_TextFlySpeedCurve));
    sequence.Join(engine::UITweens::Scale(rt, {scale, scale, 1.0f}, profile.WordFly_TextFlyDuration).SetEase(profile.WordFly_TextFlyScaleCurve));
    sequence.SetAutoKill(true);
    // The letter owns its sequence and the sequence owns this callback. A shared pointer here
    // would close a ring that keeps both alive, so the callback holds the letter weakly.
    std::weak_ptr<AnimatedText> weak = letter;
    sequence.OnComplete([this, weak, callback = std::move(animationCallback)] {
        auto self = weak.lock();
        if (!self) return;
        // Forgetting the sequence first means that Release below finds nothing to kill while this
        // very sequence is still completing.
        self->sequence.reset();
        // The callback comes before Release, so the view drops the letter from its flying list
        // before the pool can hand it out again. The locked pointer keeps the letter alive in
        // between.
        if (callback) callback(self);
        Release(self);
    });
    letter->sequence = sequence;
    return letter;
}

// Returns a letter early or after its flight. An empty pointer is ignored.
void UILevelMainView::AnimatedTextElementPool::Release(const Letter& letter) {
    if (!letter) return;
    // Killing without completion skips OnComplete, so a letter stopped in flight does not run its
    // callback or release itself a second time.
    if (letter->sequence && letter->sequence->IsActive()) letter->sequence->Kill(false);
    letter->sequence.reset();
    if (letter->TextTrans) letter->TextTrans->GetGameObject()->SetActive(false);
    _pool.Release(letter);
}

void UILevelMainView::AnimatedTextElementPool::Release(const std::vector<Letter>& letters) {
    for (const auto& letter : letters) Release(letter);
}

// ---- the view's flights

engine::Vector3 UILevelMainView::ToViewRoot(engine::Vector3 world) const {
    // Board, prompter and bonus positions all pass through here into one space. Without a view
    // root the view's own transform stands in for it.
    auto* root = ViewRoot() ? static_cast<engine::Transform*>(ViewRoot()) : GetTransform();
    return root->InverseTransformPoint(world);
}

// Sends each letter from its board cell to its place in the prompt area and returns the flight
// time in seconds. It returns 0 when the board, the prompter or the pool is absent, so the
// caller's landing step follows with no wait.
float UILevelMainView::PlayCharacterAnimationWhenFindAnswerWord(const WordBoardRenderer::WordLine& answerWordLine,
                                                                const std::string& answerWord) {
    auto* board = Board();
    auto* prompter = Prompter();
    if (!board || !prompter || !_animatedTextElementPool) return 0.0f;
    auto toRoot = [this](engine::Vector3 world) { return ToViewRoot(world); };
    auto starts = board->GetGridCharacterPosition(answerWordLine, toRoot);
    auto ends = prompter->GetPromptCharacterPosition(answerWordLine, toRoot);
    // When the prompter gives a different number of places than the word has cells, the ends are
    // spread evenly from the first place to the last, at the height of the first. Five letters
    // between x 100 and x 300 land at 100, 150, 200, 250 and 300. With no places at all the list
    // stays empty and no letter flies.
    if (ends.size() != starts.size() && !ends.empty()) {
        const auto first = ends.front();
        const auto last = ends.back();
        std::vector<engine::Vector3> even;
        const std::size_t n = starts.size();
        for (std::size_t i = 0; i < n; ++i) {
            // A single letter would divide by n - 1 = 0, so it takes t = 0 and lands on the first
            // place.
            const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
            even.push_back({first.x + (last.x - first.x) * t, first.y, 0.0f});
        }
        ends = std::move(even);
    }
    const auto chars = Characters(answerWord);
    const float size = board->GetGridSize();
    const int fontSize = board->GetGridTextFontSize();
    const int finalFontSize = prompter->GetPromptWordFontSize();
    // The loop stops at the shortest of the three lists, so a word whose characters and cells
    // differ in number cannot index past an end.
    for (std::size_t i = 0; i < chars.size() && i < starts.size() && i < ends.size(); ++i) {
        auto letter = _animatedTextElementPool->Get(size, chars[i], fontSize, finalFontSize, starts[i], ends[i],
                                                    [this](const AnimatedText& done) { std::erase(_animatedTexts, done); });
        _animatedTexts.push_back(letter);
    }
    return Profile().WordFly_TextFlyDuration;
}

// Starts the letters and, beside them, a timer sequence of the same length that runs the landing
// callbacks. The two are separate: ReleaseAnimatedTexts stops the letters and
// ReleaseAnswerWordTween stops the timer, so dropping a flight completely takes both.
void UILevelMainView::PlayAnimationWhenFindAnswerWord(const WordBoardRenderer::WordLine& answerWordLine, const std::string& answerWord,
                                                      const std::string& promptWord, std::function<void()> callback,
                                                      std::function<void()> postCallback) {
    if (auto* prompter = Prompter()) prompter->PrePlayFoundPromptWordAnimation(promptWord);
    const float duration = PlayCharacterAnimationWhenFindAnswerWord(answerWordLine, answerWord);
    auto sequence = engine::Sequence::Create();
    sequence.AppendInterval(duration);
    sequence.AppendCallback([callback = std::move(callback), postCallback = std::move(postCallback)] {
        // The order matters: callback marks the prompt word as found, and only then does
        // postCallback start the coins or the travel key from that word.
        if (callback) callback();
        if (postCallback) postCallback();
    });
    sequence.SetAutoKill(true);
    // The list holds it until it ends.
    sequence.OnComplete([this] {
        // Several words can be in flight at once, so the sweep removes each ended sequence, not
        // just this one, and leaves the running ones in the list.
        std::erase_if(_answerWordSequences, [](const engine::Sequence& s) { return !s.IsActive() || s.IsComplete(); });
    });
    _answerWordSequences.push_back(sequence);
}

void UILevelMainView::PlayAnimationWhenFindNormalAnswerWord(const WordBoardRenderer::WordLine& answerWordLine,
                                                            const std::string& answerWord, const std::string& promptWord,
                                                            std::function<void()> callback) {
    PlayAnimationWhenFindAnswerWord(answerWordLine, answerWord, promptWord, std::move(callback), {});
}

void UILevelMainView::PlayAnimationWhenFindCoinAnswerWord(const WordBoardRenderer::WordLine& answerWordLine,
                                                          const std::string& answerWord, const std::string& promptWord,
                                                          std::function<void()> callback, std::function<void()> coinFlyCallback) {
    // The letters land first, then the prompter throws the coins. This code moves the visible
    // counter only; OnFindAnswerWord has already added the coins to the player's data.
    PlayAnimationWhenFindAnswerWord(answerWordLine, answerWord, promptWord, std::move(callback),
                                    [this, promptWord, coinFlyCallback = std::move(coinFlyCallback)] {
                                        auto* prompter = Prompter();
                                        if (!prompter) return;
                                        // The coins may land after this view is gone: hold the counter weakly.
                                        engine::Ref<UICoinComponent> counter = CoinComponent;
                                        prompter->PlayCoinAnimation(
                                            promptWord, [](int) { AudioManager::Instance().PlaySound("se_coins_get"); },
                                            [counter, coinFlyCallback](int) {
                                                if (auto* c = counter.Get()) {
                                                    // Each call adds one coin to the counter, so the
                                                    // number climbs as the coins come in instead of
                                                    // jumping to the total.
                                                    c->AddCoin(1);
                                                    c->ApplyCurrentCoinNumber();
                                                }
                                                if (coinFlyCallback) coinFlyCallback();
                                            });
                                    });
}

void UILevelMainView::PlayAnimationWhenFindTravelKeyAnswerWord(const WordBoardRenderer::WordLine& answerWordLine,
                                                               const std::string& answerWord, const std::string& promptWord,
                                                               std::function<void()> callback,
                                                               std::function<void()> travelKeyFlyCallback) {
    PlayAnimationWhenFindAnswerWord(answerWordLine, answerWord, promptWord, std::move(callback),
                                    [this, promptWord, travelKeyFlyCallback = std::move(travelKeyFlyCallback)] {
                                        if (auto* prompter = Prompter()) prompter->PlayTravelKeyAnimation(promptWord, travelKeyFlyCallback);
                                    });
}

// Like the answer word's flight, but the letters all aim at one point, the bonus jar, and shrink
// toward the size of its score text. Without BonusWordTrans they fly to the origin of the view
// root.
float UILevelMainView::PlayCharacterAnimationWhenFindBonusWord(const WordBoardRenderer::WordLine& searchLine,
                                                               const std::string& searchWord) {
    auto* board = Board();
    if (!board || !_animatedTextElementPool) return 0.0f;
    auto starts = board->GetGridCharacterPosition(searchLine, [this](engine::Vector3 world) { return ToViewRoot(world); });
    const engine::Vector3 end = BonusWordTrans ? ToViewRoot(BonusWordTrans->Position()) : engine::Vector3{};
    int finalFontSize = BonusWordScoreText ? BonusWordScoreText->FontSize() : board->GetGridTextFontSize();
    if (BonusWordScoreText) {
        const int used = BonusWordScoreText->CachedTextGenerator().FontSizeUsedForBestFit();
        // With best fit on, the nominal font size is not the one drawn, so the generator's size is
        // used, divided by the pixels per unit. A size of 45 at 1.5 pixels per unit gives 30. A
        // size of 0 means that nothing has been laid out yet, and the nominal size stays.
        if (BonusWordScoreText->ResizeTextForBestFit() && used > 0) {
            finalFontSize = static_cast<int>(std::nearbyint(static_cast<float>(used) / BonusWordScoreText->PixelsPerUnit()));
        }
    }
    const auto chars = Characters(searchWord);
    for (std::size_t i = 0; i < chars.size() && i < starts.size(); ++i) {
        auto letter = _animatedTextElementPool->Get(board->GetGridSize(), chars[i], board->GetGridTextFontSize(), finalFontSize, starts[i],
                                                    end, [this](const AnimatedText& done) { std::erase(_animatedTexts, done); });
        _animatedTexts.push_back(letter);
    }
    return Profile().WordFly_TextFlyDuration;
}

void UILevelMainView::PlayAnimationWhenFindBonusWord(const WordBoardRenderer::WordLine& answerWordLine, const std::string& answerWord,
                                                     std::function<void()> callback) {
    const float duration = PlayCharacterAnimationWhenFindBonusWord(answerWordLine, answerWord);
    // The word before lands now: its bump, sound and refresh run at once.
    StopBonusWordAnimation(true);
    auto sequence = engine::Sequence::Create();
    // The bump starts and the callback runs when nine tenths of the flight are over: after 0.9 s
    // for a flight of one second. The jar thus reacts just as the letters reach it.
    sequence.AppendInterval(0.9f * duration);
    sequence.AppendCallback([this] {
        if (!BonusWordAnimation) return;
        // The jar's one state is its bump, played again from its start.
        const auto* controller = BonusWordAnimation->Controller();
        if (controller && !controller->layers.empty() && !controller->layers.front().states.empty()) {
            BonusWordAnimation->Play(controller->layers.front().states.front().name, -1, 0.0f);
        }
    });
    sequence.SetAutoKill(true);
    sequence.OnComplete([callback = std::move(callback)] {
        if (callback) callback();
    });
    _bonusWordSequence = sequence;
}

void UILevelMainView::StopBonusWordAnimation(bool executeCallback) {
    if (!_bonusWordSequence) return;
    // The member is emptied before the kill because completing the sequence runs its callback,
    // which may open a window. Code reached from there then finds no running bonus animation and
    // cannot stop the same one twice.
    auto sequence = *_bonusWordSequence;
    _bonusWordSequence.reset();
    if (sequence.IsActive()) sequence.Kill(executeCallback);
}

// ---- combo

void UILevelMainView::ShowCombo(int level) {
    if (!ComboAni) return;
    ComboAni->GetGameObject()->SetActive(true);
    // The level picks the animator's combo stage. The window passes 1 to 3, and CloseCombo sets 0
    // to end it.
    ComboAni->SetInteger("combo", level);
}

void UILevelMainView::ShowComboZha() {
    if (!ComboZha) return;
    ComboZha->GetGameObject()->SetActive(true);
    ComboZha->Play("Combo_boom_Ani", -1, 0.0f);
}

void UILevelMainView::CloseCombo() {
    if (ComboAni) ComboAni->SetInteger("combo", 0);
    if (ComboZha) ComboZha->Play("Combo_boom_stop_Ani", -1, 0.0f);
}

// ---- travel keys

void UILevelMainView::PlayTravelKeyAnimations(bool isGuide, float delay) {
    // An earlier run is cancelled before its source is replaced, otherwise it would wake from its
    // wait and play the animations a second time.
    if (_travelKeySource) _travelKeySource->Cancel();
    _travelKeySource.emplace();
    const auto token = _travelKeySource->Token();
    // The lambda captures nothing and takes its values as parameters, because a coroutine keeps
    // parameters in its own frame while the lambda object is gone after this statement. The view
    // is passed as a plain pointer, so the run has to be cancelled before the view goes.
    [](UILevelMainView* self, bool isGuide, float delay, engine::CancellationToken token) -> engine::Task<> {
        // The guide shows the counter at once and ends there. Otherwise the run waits for the
        // delay, shows the counter, and 33 ms later has the prompter show its keys.
        if (!isGuide && delay > 0) co_await engine::Delay(Ms(delay), engine::DelayType::DeltaTime, token);
        self->PlayTravelKeyProgressShowAnimation();
        if (isGuide) co_return;
        co_await engine::Delay(33, engine::DelayType::DeltaTime, token);
        if (auto* prompter = self->Prompter()) prompter->PlayPromptTravelKeyShowAnimation();
    }(this, isGuide, delay, token)
        .Forget();
}

float UILevelMainView::PlayTravelKeyProgressShowAnimation() {
    if (!TravelKeyProgressAnimation) {
        // RefreshTravelKey(-1) leaves the counter at alpha 0 for the animation to follow. With no
        // animator the counter is made visible directly, or it would stay hidden.
        if (TravelKeyObj) TravelKeyObj->SetAlpha(1.0f);
        return 0.0f;
    }
    TravelKeyProgressAnimation->Play("eff_ani_trkey", -1, 0.0f);
    return StateLength(*TravelKeyProgressAnimation, "eff_ani_trkey");
}

// ---- the win

engine::Task<> UILevelMainView::PlaySuccessAnimation() {
    // The token is copied out of the source, so the run can still ask it after
    // CancelSuccessAnimationToken has dropped the source.
    _successAnimationTokenSource.emplace();
    const auto token = _successAnimationTokenSource->Token();
    auto* level = LevelManager::Instance();
    const bool daily = level && IsDaily(*level);
    try {
        if (daily) co_await PlayDailySuccessAnimation(token);
        else co_await PlayClassicSuccessAnimation(token);
    } catch (const engine::OperationCanceledException&) {
        // Cancelled by the next level start or the unbinding: the flag stays false.
        co_return;
    } catch (const std::exception& e) {
        // A broken closing animation must not leave the player on a dead screen.
        engine::Debug::LogError(std::string("UILevelMainView win animation failed: ") + e.what());
    }
    // This check has to come before the disposal: after a cancel the member may already hold the
    // source of a newer run, which must not be thrown away, and the flag must not report a win
    // that was called off.
    if (token.IsCancellationRequested()) co_return;
    DisposeSuccessAnimationToken();
    _isSuccessAnimationFinished = true;
}

namespace {

// The close animation is part of the template; a view without it cannot close the level.
void RequireCloseAnimation(const engine::Animator* animator) {
    // Throwing sends control to the general handler in PlaySuccessAnimation, which logs the text
    // and still sets the finished flag, so the level flow goes on.
    if (!animator) throw std::runtime_error("UILevelMainView has no UIAnimation to play \"main_finish\"");
}

}  // namespace

// Plays the close animation, waits for it plus the profile's pause, then lets the board shorten
// its lines. A close animation of 1 s and a pause of 0.5 s make a wait of 1500 ms. The feedback
// test group skips both board steps and ends after the wait.
engine::Task<> UILevelMainView::PlayClassicSuccessAnimation(engine::CancellationToken token) {
    RequireCloseAnimation(UIAnimation);
    const bool tp = ABTestManager::Instance().IsTpFeedbackGroup();
    auto* board = Board();
    if (!tp && board) board->PrePlayLevelCompleteAnimation();
    const float t = PlayUICloseAnimation() + Profile().GameSuccess_DelayTimeBeforeTransition;
    if (t > 0) co_await engine::Delay(Ms(t), engine::DelayType::DeltaTime, token);
    if (tp) co_return;
    Unique("se_line_shorten");
    // The board is fetched again because the view may have changed during the wait. With none, the
    // last delay is 0.
    board = Board();
    const float shorten = board ? board->PlayNonSentenceLevelCompleteAnimation() : 0.0f;
    co_await engine::Delay(Ms(shorten), engine::DelayType::DeltaTime, token);
}

// Same course as the classic win, with its own pause and the board's sentence animation at the
// end. The feedback test group is not asked here, so the board takes part for each player.
engine::Task<> UILevelMainView::PlayDailySuccessAnimation(engine::CancellationToken token) {
    RequireCloseAnimation(UIAnimation);
    auto* board = Board();
    if (board) board->PrePlayLevelCompleteAnimation();
    const float t = PlayUICloseAnimation() + Profile().GameSuccess_DailyDelayTimeBeforeTransition;
    if (t > 0) co_await engine::Delay(Ms(t), engine::DelayType::DeltaTime, token);
    // The level is read after the wait, so it can be null by now. The plain win sound is played in
    // that case.
    auto* level = LevelManager::Instance();
    Unique(level && level->IsHasWs() ? "se_daily_game_win1" : "se_daily_game_win");
    board = Board();
    const float turn = board ? board->PlaySentenceLevelCompleteAnimation() : 0.0f;
    co_await engine::Delay(Ms(turn), engine::DelayType::DeltaTime, token);
}

void UILevelMainView::ReleaseAnimatedTexts() {
    // The list is moved out first, so the loop in Release walks a list that no flight callback can
    // change under it.
    auto letters = std::move(_animatedTexts);
    _animatedTexts.clear();
    if (_animatedTextElementPool) _animatedTextElementPool->Release(letters);
}

void UILevelMainView::ReleaseAnswerWordTween() {
    auto sequences = std::move(_answerWordSequences);
    _answerWordSequences.clear();
    for (auto& s : sequences) {
        // Killed without completion, so the landing callbacks of dropped words do not run and no
        // coin or key flight starts from them.
        if (s.IsActive()) s.Kill(false);
    }
}

void UILevelMainView::CancelSuccessAnimationToken() {
    // Cancelling comes before the reset, since afterwards there is no source left to signal the
    // waiting run through.
    if (_successAnimationTokenSource) _successAnimationTokenSource->Cancel();
    DisposeSuccessAnimationToken();
}

void UILevelMainView::DisposeSuccessAnimationToken() { _successAnimationTokenSource.reset(); }

void UILevelMainView::CancelTravelKeyAnimation() {
    if (_travelKeySource) _travelKeySource->Cancel();
    _travelKeySource.reset();
}

// Brings the view back to rest by dropping flights without their callbacks. PlaySuccessAnimation
// does not clear the finished flag itself, so this has to run between two wins or the second would
// count as finished at once. Travel-key animations are not stopped here; CancelTravelKeyAnimation
// does that.
void UILevelMainView::ClearAllAnimation() {
    ReleaseAnimatedTexts();
    StopBonusWordAnimation(false);
    ReleaseAnswerWordTween();
    CloseCombo();
    CancelSuccessAnimationToken();
    _isSuccessAnimationFinished = false;
}

// ---- the window's reactions

void UILevelMainView::UILevelMain::OnFindAnswerWord(const WordLine& searchLine, const std::string& searchWord,
                                                    const WordLine& answerWordLine, const std::string& answerWord, bool isHinted) {
    auto* level = LevelManager::Instance();
    auto* view = View();
    if (!level) return;
    VibrationManager::Instance().Vibrate(VibrationManager::HapticMode::Heavy);
    auto& data = DataCenter::Instance();
    data.UserData().SetTotalWordsSum(0);
    // The prompt word may differ from the swiped answer, so it is looked up by the line. Without
    // an entry the answer word itself is used.
    const std::string* found = level->GetPromptWordByAnswerLine(answerWordLine);
    const std::string promptWord = found ? *found : answerWord;
    const bool hidden = !isHinted && level->IsHiddenWord(promptWord);
    const bool travelKey = level->IsTravelKeyAnswerWord(answerWordLine);
    const int letters = Letters(promptWord);
    if (hidden) {
        // A hidden word of six letters pays 6 coins in the hidden-coin test group and 5 outside
        // it. Words revealed by a hint pay nothing, since hidden is false for them.
        const int coins = ABTestManager::Instance().IsHiddenCoin() ? letters : letters - 1;
        data.AddCoin(coins, IsDaily(*level) ? "daily_hidden_word" : "classic_hidden_word", false);
    }
    Unique("se_target_word");
    if (auto* board = Board()) board->FindAnswerWord(searchLine, searchWord);
    ShowCombo(_comboNumber + 1, false);

    const int length = Letters(answerWord);
    // The landing comes after the flight, when the window may already be closed. A weak pointer
    // lets the callback drop out instead of keeping the window alive.
    std::weak_ptr<UI::UIWindow> weak = weak_from_this();
    auto after = [weak, promptWord, length] {
        if (auto self = std::static_pointer_cast<UILevelMain>(weak.lock())) self->PlayFindWordAniCallback(promptWord, length);
    };
    if (view) {
        // The hidden word is tested first, so a word that is hidden takes the coin flight whatever
        // else its line carries.
        if (hidden) {
            view->PlayAnimationWhenFindCoinAnswerWord(answerWordLine, answerWord, promptWord, after, {});
        } else if (travelKey) {
            view->PlayAnimationWhenFindTravelKeyAnswerWord(answerWordLine, answerWord, promptWord, after, [weak] {
                if (auto self = std::static_pointer_cast<UILevelMain>(weak.lock())) self->RefreshTravelKey(1);
            });
        } else {
            view->PlayAnimationWhenFindAnswerWord(answerWordLine, answerWord, promptWord, after, {});
        }
    } else {
        // With no view there is no flight to wait for, so the landing step runs at once and the
        // prompt still gets its word.
        after();
    }
    const auto& profile = Profile();
    // An estimate of how long the whole answer takes, read through
    // GetLastAnswerWordAnimationDuration. A letter flight of 0.5 s gives 1.1 s. A hidden word adds
    // one coin flight plus the staggered starts, which for six letters is four delays.
    _lastAnswerWordAnimationDuration = profile.WordFly_TextFlyDuration + 0.6f;
    if (hidden) {
        _lastAnswerWordAnimationDuration +=
            profile.Prompter_CoinFlyDuration + profile.Prompter_CoinFlyDelayedTime * static_cast<float>(letters - 2);
    }
    if (!IsDaily(*level)) ShowTpFeedBack(level->IsAllAnswerWordFound());
    GuideMgr::Instance().NextOrCloseGuide();
    if (auto* prompter = Prompter()) prompter->ResetFaileAndTime();
    RefreshHintAndDianState();
}

// Runs when the letters land: the prompter reveals the word, and the board celebrates if the level
// finds the length worth it. The length is that of the swiped answer, counted in letters.
void UILevelMainView::UILevelMain::PlayFindWordAniCallback(const std::string& promptWord, int length) {
    if (auto* prompter = Prompter()) prompter->FoundPromptWord(promptWord);
    auto* level = LevelManager::Instance();
    if (level && level->ShouldShowCelebrationWord(length)) {
        if (auto* board = Board()) board->PlayCelebrationAnimation(level->GetCelebrationWord());
    }
}

void UILevelMainView::UILevelMain::OnFindBonusWord(const WordLine& searchLine, const std::string& searchWord) {
    auto& user = DataCenter::Instance().UserData();
    user.SetTotalWordsSum(0);
    user.SetTotalBounsWordsSum(0);
    GuideMgr::Instance().JudgeAndShowGuideForBonusWords();
    VibrationManager::Instance().Vibrate(VibrationManager::HapticMode::Heavy);
    RefreshBonusWordVisibility();
    // A bonus word does not raise the combo number. During a running combo it gives a burst and is
    // counted apart, for the report sent when the combo ends.
    if (_isComboPlaying) {
        if (View()) View()->ShowComboZha();
        ++_comboBoundNum;
    }
    if (auto* board = Board()) board->FindBonusWord(searchLine, searchWord);
    if (auto* view = View()) {
        std::weak_ptr<UI::UIWindow> weak = weak_from_this();
        view->PlayAnimationWhenFindBonusWord(searchLine, searchWord, [weak] {
            auto self = std::static_pointer_cast<UILevelMain>(weak.lock());
            if (!self) return;
            Unique("se_bonus_word");
            self->RefreshBonusWordState();
            const int score = DataCenter::Instance().UserData().BonusScore;
            // The jar window opens by itself each time the score reaches a full multiple of
            // JarSize. The test for a positive score is needed because 0 also divides without
            // remainder.
            if (score > 0 && score % UIBonusWordView::JarSize == 0) {
                if (auto* ui = UI::UIManager::Instance()) ui->OpenWindow<UIBonusWord>()->SetOpenTypeForBiReport("auto");
            }
        });
    }
    if (auto* prompter = Prompter()) prompter->ResetFaileAndTime();
}

// Separates three misses: a bonus word found before gets a toast and its own sound and keeps the
// combo, another word of two or more letters gets the fail sound and may end the combo, and a
// single letter passes in silence.
void UILevelMainView::UILevelMain::OnSearchWordFail(const WordLine& searchLine, const std::string& searchWord, bool isBonusWord,
                                                    bool isRepeat) {
    if (auto* board = Board()) board->SearchWordFail(searchLine, searchWord);
    if (isBonusWord) {
        ToastManager::Instance().ShowToast(StringOf(238));
        Unique("se_repeat_word");
    } else if (Letters(searchWord) >= 2) {
        Unique("se_no_word");
        auto* level = LevelManager::Instance();
        const auto* map = level ? level->GetWordMap() : nullptr;
        // The combo ends only if the line is not one of the level's answers, so swiping an answer
        // line again does not cost the player the combo.
        if (map && map->GetAnswerWordLine(searchLine) == nullptr) ShowCombo(0, false);
    }
    if (auto* prompter = Prompter()) {
        prompter->ResetTime();
        // Each miss restarts the prompter's timer, but a repeated word does not add to its count
        // of fails.
        if (!isRepeat) prompter->FailAdd();
    }
}

void UILevelMainView::UILevelMain::OnLevelStartEvent(LevelMode levelMode, int levelID) {
    (void)levelMode, (void)levelID;
    RefreshTpFeedBackPosition();
}

// Takes the new count of words found in a row. The first word only sets the number, the second
// starts the combo at stage 1, the third and fourth add a burst and move to stages 2 and 3, and
// from the fifth on only the burst plays. A count of 0 ends a running combo.
void UILevelMainView::UILevelMain::ShowCombo(int num, bool isWin) {
    auto* view = View();
    if (num == 0 && _isComboPlaying) {
        _isComboPlaying = false;
        // Reported before the counters are cleared: _comboNumber still holds the length reached,
        // and it is overwritten at the end of this method.
        BiReport::Instance().ReportComboOff(_comboNumber, _comboBoundNum, isWin);
        if (view) view->CloseCombo();
        _comboBoundNum = 0;
    } else if (num >= 2 && num <= 4) {
        if (_isComboPlaying) {
            if (view) view->ShowComboZha();
        } else {
            _isComboPlaying = true;
            BiReport::Instance().ReportComboOn();
        }
        if (view) view->ShowCombo(num - 1);
    } else if (num > 4) {
        if (view) view->ShowComboZha();
    }
    _comboNumber = num;
}

void UILevelMainView::UILevelMain::PlaySuccessAnimation() {
    // The run is not awaited; the level flow learns of its end through IsSuccessAnimationFinished.
    if (auto* view = View()) view->PlaySuccessAnimation().Forget();
}

bool UILevelMainView::UILevelMain::IsSuccessAnimationFinished() const { return View() && View()->IsSuccessAnimationFinished(); }

// A negative addKey takes the count afresh from the level and hides the counter for its entrance.
// Other values are added to the number shown, which is how a landed key counts. With 2 of 5 keys
// found, -1 writes "2/5" and a following 1 writes "3/5". Returns whether the counter is in use.
bool UILevelMainView::UILevelMain::RefreshTravelKey(int addKey) {
    auto* level = LevelManager::Instance();
    auto* view = View();
    if (!level || !view) return false;
    const bool active = level->CheckTravelKeyCanUnlock(level->IsNewLevel()) && ABTestManager::Instance().IsMegaTest() &&
                        level->GetTravelKeyCountInLevel() > 0;
    if (view->TravelKeyObj) view->TravelKeyObj->GetGameObject()->SetActive(active);
    _travelKeyNum = addKey < 0 ? level->GetFoundTravelKeyCountInLevel() : _travelKeyNum + addKey;
    if (active && view->TravelKeyText) {
        view->TravelKeyText->SetText(engine::Format("{0}/{1}", _travelKeyNum, level->GetTravelKeyCountInLevel()));
    }
    if (addKey < 0 && view->TravelKeyObj) view->TravelKeyObj->SetAlpha(0.0f);
    return active;
}

void UILevelMainView::UILevelMain::RefreshKey(bool isGuide) {
    // A guide closed with the window ends after its view let go: no key
    // animation may start on the view then.
    if (!_isViewBound) return;
    // The recount comes first because it sets the text and hides the counter, which the animation
    // then brings in. If the level shows no counter, nothing is started.
    if (RefreshTravelKey(-1) && View()) View()->PlayTravelKeyAnimations(isGuide, Duration);
}

// Opens the found-word window, gives it the place above the prompt area and the current count,
// brings it to the top and hides it again, so that ShowTpFeedBack only has to pass a new score.
void UILevelMainView::UILevelMain::RefreshTpFeedBackPosition() {
    auto* ui = UI::UIManager::Instance();
    auto* level = LevelManager::Instance();
    if (!ui || !level) return;
    auto found = ui->OpenWindow<UIAnswerWordFound>();
    found->InitHintInfo(GetPrompterRendererTopScreenPosition(), static_cast<int>(level->GetFoundAnswerLines().size()));
    found->SetTopMost();
    found->Hide();
}

engine::Vector2 UILevelMainView::UILevelMain::GetPrompterRendererTopScreenPosition() const {
    auto* prompter = Prompter();
    auto* rt = prompter ? prompter->GetRectTransform() : nullptr;
    if (!rt) return {};
    // The middle of the top edge, whatever the rectangle's pivot (a centred
    // one gives the local position raised by half the height).
    auto local = rt->LocalPosition();
    const auto rect = rt->GetRect();
    // Moves from the pivot to the middle of the top edge. In a rectangle of 400 by 100, a pivot at
    // the lower left corner shifts the point by 200 and 100, a centred one by 0 and 50.
    local.x += (0.5f - rt->Pivot().x) * rect.width;
    local.y += (1.0f - rt->Pivot().y) * rect.height;
    // A local position is measured in the parent's space, so the parent does the conversion.
    // Without a parent it is already a world position.
    const auto world = rt->Parent() ? rt->Parent()->TransformPoint(local) : local;
    return engine::RectTransformUtility::WorldToScreenPoint(UICamera(), world);
}

void UILevelMainView::UILevelMain::ShowTpFeedBack(bool isLast) {
    auto* level = LevelManager::Instance();
    // Daily levels and players outside the feedback test group get no counter, so callers may call
    // this after each answer without asking first.
    if (!level || IsDaily(*level) || !ABTestManager::Instance().IsTpFeedbackGroup()) return;
    auto* ui = UI::UIManager::Instance();
    if (!ui) return;
    ui->OpenWindow<UIAnswerWordFound>()->SetNewScore(static_cast<int>(level->GetFoundAnswerLines().size()), isLast);
}
