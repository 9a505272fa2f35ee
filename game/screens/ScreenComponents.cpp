/*
 * Makes the screens' components known to the registry under the names that view templates use.
 * Most entries add a function that receives a component and its template properties and copies
 * these into the component's fields: references to other objects through Reference, plain values
 * through Read, words through ReadEnum. The functions capture nothing and work only on the
 * component they are given. All of this has to run before a template naming one of these
 * components is instantiated.
 */
#include "game/screens/ScreenComponents.h"

#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateProps.h"
#include "game/screens/RectAutoSize.h"
#include "game/screens/SendGuideKeyPos.h"
#include "game/screens/SettingCtrl.h"
#include "game/screens/UIAnswerWordFoundView.h"
#include "game/screens/UIBackgroundView.h"
#include "game/screens/UIGameStartEffectView.h"
#include "game/screens/UIHomeView.h"
#include "game/screens/UILevelMainView.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/puzzle/boosters/LevelItemCtrl.h"
#include "game/ui/effects/UICoinComponent.h"
#include "game/screens/UISettingView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Slider.h"
#include "game/features/travel/TravelCtrl.h"
#include "game/screens/UIScoreView.h"
#include "game/screens/UIAboutView.h"
#include "game/screens/UIStatisticsView.h"
#include "game/screens/UISettleView.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/ViewRegistration.h"

void RegisterScreenComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    // Registered by name alone: it takes nothing from the template and finds the level view
    // through its parents when it is asked to measure.
    registry.Register<RectAutoSize>("RectAutoSize");
    registry.Register<SendGuideKeyPos>("SendGuideKeyPos");
    // The quoted keys are the contract with the templates. A field can be renamed freely in the
    // code, but a changed key no longer matches the template that supplies it.
    registry.Register<SettingCtrl>("SettingCtrl", [](SettingCtrl& c, engine::TemplateProps& p) {
        using K = UISettingView::SettingType;
        p.Reference("_Icon", c._Icon);
        p.Reference("_Animator", c._Animator);
        // The template holds the setting as a word, and this list turns it into the enum value:
        // "Sound" becomes SettingType::Sound. A new setting needs its word here before a template
        // can use it.
        p.ReadEnum("_Key", c._Key, {{"Music", K::Music}, {"Sound", K::Sound}, {"Vibration", K::Vibration}});
        p.Read("_IsOn", c._IsOn);
    });
    // By far the most of these references belong to the level screen and the settle screen. A new
    // field in either view needs a line here as well, or the template has no way to fill it.
    registry.Register<UILevelMainView>("UILevelMainView", [](UILevelMainView& v, engine::TemplateProps& p) {
        // RectAutoSize reads this field and PrompterRenderer to find the area it covers. With one
        // of them unset it uses the other's box alone.
        p.Reference("BoardRenderer", v.BoardRenderer);
        p.Reference("WordBoardContainer", v.WordBoardContainer);
        p.Reference("PointerEventMask", v.PointerEventMask);
        p.Reference("PrompterRenderer", v.PrompterRenderer);
        p.Reference("CoinImageTrans", v.CoinImageTrans);
        p.Reference("TravelKeyRt", v.TravelKeyRt);
        p.Reference("LevelTitleText", v.LevelTitleText);
        p.Reference("UIAnimation", v.UIAnimation);
        // The key and the field differ here: the template says UICoinComponent while the view
        // calls it CoinComponent. The two names needn't match, only the key and the template.
        p.Reference("UICoinComponent", v.CoinComponent);
        p.Reference("AdCoinObj", v.AdCoinObj);
        p.Reference("RotateObj", v.RotateObj);
        p.Reference("ReturnObj", v.ReturnObj);
        p.Reference("HintCtrl", v.HintCtrl);
        p.Reference("FanCtrl", v.FanCtrl);
        p.Reference("DianCtrl", v.DianCtrl);
        p.Reference("FanAni", v.FanAni);
        p.Reference("BonusWordProgressImage", v.BonusWordProgressImage);
        p.Reference("BonusWordScoreText", v.BonusWordScoreText);
        p.Reference("BonusWordTrans", v.BonusWordTrans);
        p.Reference("BonusWordAnimation", v.BonusWordAnimation);
        p.Reference("BonusReddotObj", v.BonusReddotObj);
        p.Reference("LetterTemplate", v.LetterTemplate);
        p.Reference("ComboAni", v.ComboAni);
        p.Reference("ComboZha", v.ComboZha);
        p.Reference("TwisterAni", v.TwisterAni);
        p.Reference("TravelKeyObj", v.TravelKeyObj);
        p.Reference("TravelKeyText", v.TravelKeyText);
        p.Reference("TravelKeyProgressAnimation", v.TravelKeyProgressAnimation);
    });
    registry.Register<UIBackgroundView>("UIBackgroundView", [](UIBackgroundView& v, engine::TemplateProps& p) {
        p.Reference("BgRect", v.BgRect);
        p.Reference("BgImg", v.BgImg);
        p.Reference("BgImg1", v.BgImg1);
        // Key and field share this spelling. Correcting the key alone would part it from templates
        // written with the same word.
        p.Reference("ChageAni", v.ChageAni);
        // The delays are plain values in the template and not objects, so they are read with Read,
        // which lets the timing be tuned there without touching the code.
        p.Read("FeiJiDelay", v.FeiJiDelay);
        p.Read("FeiJiOverDelay", v.FeiJiOverDelay);
    });
    // These belong to the view part. The window class UIAnswerWordFound, which level play opens
    // and closes, is a separate type and isn't registered here.
    registry.Register<UIAnswerWordFoundView>("UIAnswerWordFoundView", [](UIAnswerWordFoundView& v, engine::TemplateProps& p) {
        p.Reference("ScoreText", v.ScoreText);
        p.Reference("HintTrans", v.HintTrans);
        p.Reference("HintEffect", v.HintEffect);
    });
    registry.Register<UIGameStartEffectView>("UIGameStartEffectView", [](UIGameStartEffectView& v, engine::TemplateProps& p) {
        p.Reference("Title", v.Title);
        p.Reference("Animation", v.Animation);
    });
    // The home screen takes its objects first and its four animation timings last. Several keys,
    // such as Ani and DailyLockObj, occur in other views too; that doesn't clash, because each
    // function reads only its own component's properties.
    registry.Register<UIHomeView>("UIHomeView", [](UIHomeView& v, engine::TemplateProps& p) {
        p.Reference("BadgeRedDot", v.BadgeRedDot);
        p.Reference("DailyLockObj", v.DailyLockObj);
        p.Reference("DailyTaskObj", v.DailyTaskObj);
        p.Reference("WordBrainObj", v.WordBrainObj);
        p.Reference("MaskObj", v.MaskObj);
        p.Reference("DailyImg", v.DailyImg);
        p.Reference("CoinTxt", v.CoinTxt);
        p.Reference("TravelCtrl", v.TravelCtrl);
        p.Reference("Ani", v.Ani);
        p.Reference("Coin", v.Coin);
        p.Reference("WSCountTxt", v.WSCountTxt);
        p.Reference("WSProgressTxt", v.WSProgressTxt);
        p.Reference("WSUnlockTxt", v.WSUnlockTxt);
        p.Reference("WSSlider", v.WSSlider);
        p.Reference("WSObj", v.WSObj);
        p.Reference("WSLockObj", v.WSLockObj);
        p.Reference("WSUnLockObj", v.WSUnLockObj);
        p.Reference("WSCompleteImg", v.WSCompleteImg);
        p.Reference("WSBoxOpenPSObj", v.WSBoxOpenPSObj);
        p.Reference("MegaIconObj", v.MegaIconObj);
        p.Reference("WSBoxRct", v.WSBoxRct);
        p.Reference("LeftVer", v.LeftVer);
        p.Reference("RightVer", v.RightVer);
        // These four come in pairs, a delay and a time for the value and the same for the slider,
        // so each of the two movements can be timed by itself.
        p.Read("WSValueAddDelay", v.WSValueAddDelay);
        p.Read("WSValueAddTime", v.WSValueAddTime);
        p.Read("WSSliderMoveDelay", v.WSSliderMoveDelay);
        p.Read("WSSliderMoveTime", v.WSSliderMoveTime);
    });
    registry.Register<UISettingView>("UISettingView", [](UISettingView& v, engine::TemplateProps& p) {
        // The three controls are references to other components, of the kind registered above as
        // SettingCtrl, which read their own icon, key and state from their own properties.
        p.Reference("MusicCtrl", v.MusicCtrl);
        p.Reference("SoundCtrl", v.SoundCtrl);
        p.Reference("VibrationCtrl", v.VibrationCtrl);
        p.Reference("PSObj", v.PSObj);
        p.Reference("Ani", v.Ani);
        p.Reference("VerRct", v.VerRct);
        p.Reference("BgRct", v.BgRct);
    });
    registry.Register<UIAboutView>("UIAboutView", [](UIAboutView& v, engine::TemplateProps& p) {
        p.Reference("ProductNameTxt", v.ProductNameTxt);
        p.Reference("VersionTxt", v.VersionTxt);
        p.Reference("Ani", v.Ani);
    });
    registry.Register<UIStatisticsView>("UIStatisticsView", [](UIStatisticsView& v, engine::TemplateProps& p) {
        p.Reference("Ani", v.Ani);
        // The table pairs each key with the address of a field, not with its present value,
        // because the field is to be written. The first row does the same as p.Reference("LCTxt",
        // v.LCTxt). Each statistic has a value text and a range text, so a new one needs two rows
        // here and one among the objects.
        const std::pair<const char*, engine::Text**> values[] = {
            {"LCTxt", &v.LCTxt}, {"TWTxt", &v.TWTxt}, {"BWTxt", &v.BWTxt}, {"QCTxt", &v.QCTxt},
            {"TPTxt", &v.TPTxt}, {"CUTxt", &v.CUTxt}, {"PUTxt", &v.PUTxt}, {"BCTxt", &v.BCTxt},
            {"LCRangTxt", &v.LCRangTxt}, {"TWRangTxt", &v.TWRangTxt}, {"BWRangTxt", &v.BWRangTxt},
            {"QCRangTxt", &v.QCRangTxt}, {"TPRangTxt", &v.TPRangTxt}, {"CURangTxt", &v.CURangTxt},
            {"PURangTxt", &v.PURangTxt}, {"BCRangTxt", &v.BCRangTxt}};
        // Dereferencing gives back the view's own field, so Reference stores into the view and not
        // into the table, which ends with this call.
        for (const auto& [key, field] : values) p.Reference(key, *field);
        // A table of its own because these fields point to game objects and not to texts, and an
        // array holds one type.
        const std::pair<const char*, engine::GameObject**> objects[] = {
            {"LCObj", &v.LCObj}, {"TWObj", &v.TWObj}, {"BWObj", &v.BWObj}, {"QCObj", &v.QCObj},
            {"TPObj", &v.TPObj}, {"CUObj", &v.CUObj}, {"PUObj", &v.PUObj}, {"BCObj", &v.BCObj}};
        for (const auto& [key, field] : objects) p.Reference(key, *field);
    });
    // The settle view is filled from two sides: the template gives it the objects listed here,
    // while the level's figures arrive later through SetData, when ShowPassLevelView opens the
    // window.
    registry.Register<UISettleView>("UISettleView", [](UISettleView& v, engine::TemplateProps& p) {
        p.Reference("DailyObj", v.DailyObj);
        p.Reference("DailyLockObj", v.DailyLockObj);
        p.Reference("PlayBtnObj", v.PlayBtnObj);
        p.Reference("BadgeObj", v.BadgeObj);
        p.Reference("MegaObj", v.MegaObj);
        p.Reference("CoinObj", v.CoinObj);
        p.Reference("RewardADObj", v.RewardADObj);
        p.Reference("DailyTaskObj", v.DailyTaskObj);
        p.Reference("WordBrainObj", v.WordBrainObj);
        p.Reference("DailyImg", v.DailyImg);
        p.Reference("BadgeImg", v.BadgeImg);
        p.Reference("BadgeImg2", v.BadgeImg2);
        p.Reference("BadgeImg3", v.BadgeImg3);
        p.Reference("BadgeAni", v.BadgeAni);
        p.Reference("Slider", v.Slider);
        p.Reference("TitleImg", v.TitleImg);
        p.Reference("ProgressTxt", v.ProgressTxt);
        p.Reference("BagTrans", v.BagTrans);
        p.Reference("TitleRct", v.TitleRct);
        p.Reference("Plan", v.Plan);
        p.Reference("GlowEffect", v.GlowEffect);
        p.Reference("CoinImageTrans", v.CoinImageTrans);
        p.Reference("BagAnimation", v.BagAnimation);
        p.Reference("AniAni", v.AniAni);
        p.Reference("BtnAni", v.BtnAni);
        p.Reference("BadgeBtn", v.BadgeBtn);
        p.Reference("RewardBtn", v.RewardBtn);
        p.Reference("Coin", v.Coin);
        p.Reference("KeyStartPos", v.KeyStartPos);
        p.Reference("KeyStartPos1", v.KeyStartPos1);
        p.Reference("RootObj", v.RootObj);
        // The only plain value of this view; everything before it refers to an object or a
        // component.
        p.Read("PlayAniDelay", v.PlayAniDelay);
    });
    registry.Register<UIScoreView>("UIScoreView", [](UIScoreView& v, engine::TemplateProps& p) {
        p.Reference("SubmitButton", v.SubmitButton);
        p.Reference("DisableSubmitButton", v.DisableSubmitButton);
        // References, in the plural, fills a whole list under one key, so the number of stars or
        // smiles comes from the template and isn't fixed here.
        p.References("StarImgs", v.StarImgs);
        p.References("StarButtons", v.StarButtons);
        p.References("SmileImgs", v.SmileImgs);
        p.Reference("SmileText", v.SmileText);
        p.Reference("Ani", v.Ani);
    });
    // Feature windows go back to the home by its class name.
    UI::UIManager::RegisterWindowClass<UIHome>("UIHome");
}
