/*
 * Hands the type registry the game's classes one by one, so that scenes and data built from
 * content can use them. There are two kinds of call: Component for behaviour that sits on a scene
 * object, Asset for data that components refer to. DailyChallenge shows both sides: it is a
 * component, and its coins and last day are references to CurrencyPurchaseObject assets. The calls
 * are independent in this code, since none uses the result of another, and their grouping follows
 * the folders of the game. The long include list is here because every registered class has to be
 * declared before it can be a template argument.
 */
#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "foundations/AdvancedLogEnabledData.h"
#include "foundations/AdvancedLogTypeData.h"
#include "foundations/DebugEnabler.h"
#include "foundations/ParticleSystemDeleter.h"
#include "foundations/Variables.h"
#include "game/daily/DailyChallenge.h"
#include "game/daily/GhostCar.h"
#include "game/garage/CarLook.h"
#include "game/garage/Garage.h"
#include "game/player/CameraFollow.h"
#include "game/player/Effect.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerHitDetection.h"
#include "game/player/Trails.h"
#include "game/presentation/BetweenRunsOnly.h"
#include "game/presentation/CanvasScaler.h"
#include "game/presentation/CoinSparkle.h"
#include "game/presentation/ConfettiBurst.h"
#include "game/presentation/CrashBeat.h"
#include "game/presentation/DayPalette.h"
#include "game/presentation/EndScreenBehaviour.h"
#include "game/presentation/FloatAway.h"
#include "game/presentation/FloatingTextManager.h"
#include "game/presentation/InputWording.h"
#include "game/presentation/ModalPanel.h"
#include "game/presentation/NewBestBanner.h"
#include "game/presentation/RowLayout.h"
#include "game/presentation/RunLeaderboard.h"
#include "game/presentation/ScoreTickerBehaviour.h"
#include "game/presentation/ScoreUI.h"
#include "game/presentation/ShowWhilePlaying.h"
#include "game/presentation/StackChildren.h"
#include "game/presentation/StarBehaviour.h"
#include "game/presentation/StarChime.h"
#include "game/presentation/StarLabel.h"
#include "game/presentation/TransitionBehaviour.h"
#include "game/presentation/UserInterfaceManager.h"
#include "game/progression/CoinWallet.h"
#include "game/progression/PurchaseSaver.h"
#include "game/quests/GameQuests.h"
#include "game/quests/QuestProgressSaver.h"
#include "game/run/BackKey.h"
#include "game/run/FirstRunLesson.h"
#include "game/run/GameManager.h"
#include "game/run/Pause.h"
#include "game/run/PauseControls.h"
#include "game/run/SceneManagers.h"
#include "game/score/SaveLoadManager.h"
#include "game/score/ScoreTracker.h"
#include "game/track/BoundaryCollisionBehaviour.h"
#include "game/track/CoinSpin.h"
#include "game/track/Collectable.h"
#include "game/track/CollectableCollisionBehavior.h"
#include "game/track/EffectCollissionBehaviour.h"
#include "game/track/EffectObject.h"
#include "game/track/FollowAlongZ.h"
#include "game/track/LateRun.h"
#include "game/track/ObjectPart.h"
#include "game/track/Obstacle.h"
#include "game/track/ObstacleCollisionBehaviour.h"
#include "game/track/ObstacleMoveBehaviour.h"
#include "game/track/ObstacleRotatationBehaviour.h"
#include "game/track/ScrollingBackground.h"
#include "game/track/SectionManager.h"
#include "game/track/SpinSkybox.h"
#include "game/track/TestBoxMoveBehaviour.h"
#include "game/track/TrackSection.h"
#include "game/track/TrackSections.h"
#include "mobile/liveops/ActivateBetweenDates.h"
#include "mobile/menus/AdButton.h"
#include "mobile/menus/AutoScrollAdButtons.h"
#include "mobile/menus/RateMePopUp.h"
#include "mobile/menus/TOSMenu.h"
#include "mobile/notifications/NotificationReminder.h"
#include "mobile/purchasing/CurrencyDisplay.h"
#include "mobile/purchasing/PurchaseObject.h"
#include "mobile/quests/CurrentQuestSelector.h"
#include "mobile/quests/QuestDisplay.h"
#include "mobile/quests/QuestManager.h"
#include "mobile/quests/SaveableQuestList.h"
#include "mobile/services/AnalyticsManager.h"
#include "ui/HoldButton.h"
#include "ui/TimedHoldButton.h"
#include "ui/UIController.h"
#include "ui/UIDisplay.h"
#include "ui/UITweenAlpha.h"
#include "ui/UITweenPosition.h"
#include "ui/UITweenScale.h"

// Adding a class takes two edits in this file, its include and its line below. A class that is
// renamed or removed stops the build here, because the calls name types and not strings. A class
// that is merely left out of the list still compiles, so a forgotten line shows itself no earlier
// than when content asks for the type.
void RegisterGameTypes() {
    using R = engine::TypeRegistry;
    // Run, score and player.
    R::Component<GameManager>();
    R::Component<LevelManager>();
    R::Component<CurrencyManager>();
    R::Component<DebugManager>();
    R::Component<Pause>();
    R::Component<FirstRunLesson>();
    // An asset between components: the call follows what the class is, not the group it stands in.
    // When a class changes from one kind to the other, its call has to change too.
    R::Asset<LessonScript>();
    R::Component<PauseControls>();
    R::Component<BackKey>();
    R::Component<QuitGame>();
    R::Component<ScoreTracker>();
    R::Component<SaveLoadManager>();
    R::Component<PlayerController>();
    R::Component<PlayerHitDetection>();
    R::Component<CameraFollow>();
    R::Component<Trails>();
    // Data again, kept beside the player's components that it belongs with by folder.
    R::Asset<Effect>();
    // Track.
    R::Component<SectionManager>();
    R::Component<TrackSection>();
    // Easy to mix up with the line above: TrackSection is a component, TrackSections with a final
    // s is an asset. Swapping the two names would register each as the wrong kind.
    R::Asset<TrackSections>();
    R::Asset<LateRun>();
    R::Component<Obstacle>();
    R::Component<ObstacleCollisionBehaviour>();
    R::Component<Collectable>();
    // Spelled "Behavior", unlike its neighbours. This name, and EffectCollissionBehaviour and
    // ObstacleRotatationBehaviour further down, must match the class declarations letter for
    // letter, so correcting the spelling here alone breaks the build.
    R::Component<CollectableCollisionBehavior>();
    R::Component<BoundaryCollisionBehaviour>();
    R::Component<EffectObject>();
    R::Component<EffectCollissionBehaviour>();
    R::Component<ObjectPart>();
    R::Component<ObstacleMoveBehaviour>();
    R::Component<ObstacleRotatationBehaviour>();
    R::Component<CoinSpin>();
    R::Component<SpinSkybox>();
    R::Component<ScrollingBackground>();
    R::Component<TestBoxMoveBehaviour>();
    R::Component<FollowAlongZ>();
    // Presentation.
    R::Component<ScoreUI>();
    R::Component<ShowWhilePlaying>();
    R::Component<InputWording>();
    R::Component<NewBestBanner>();
    R::Component<ScoreTickerBehaviour>();
    R::Component<StarBehaviour>();
    R::Component<StarLabel>();
    R::Component<EndScreenBehaviour>();
    R::Component<TransitionBehaviour>();
    R::Component<UserInterfaceManager>();
    R::Component<FloatingTextManager>();
    R::Component<FloatingTextBehaviour>();
    R::Component<TextBounce>();
    R::Component<CanvasScaler>();
    R::Component<ConfettiBurst>();
    R::Component<CrashBeat>();
    R::Component<DayPalette>();
    R::Component<CoinSparkle>();
    R::Component<FloatAway>();
    R::Component<ModalPanel>();
    R::Component<RowLayout>();
    R::Component<RunLeaderboard>();
    R::Component<BetweenRunsOnly>();
    R::Component<StackChildren>();
    // Progression: the wallet, the quests and their panel, the seasons.
    R::Component<PurchaseSaver>();
    R::Component<CoinWallet>();
    // Its references reach several other lines of this list: SectionManager for the track,
    // GhostCar for the rival, PlayerController for the car and CurrencyPurchaseObject for the
    // coins and the last day. DailyChallenge looks up the first three in the scene itself when
    // they are not set.
    R::Component<DailyChallenge>();
    R::Component<GhostCar>();
    R::Component<Garage>();
    R::Asset<CarLook>();
    // One type with two uses in the daily challenge: `coins` is a balance that pay is added to,
    // while `lastDay` holds a day number as its count. A change to how this type counts or saves
    // therefore affects both.
    R::Asset<MobileGameSystems::Purchasing::CurrencyPurchaseObject>();
    R::Asset<MobileGameSystems::Purchasing::BoolPurchaseObject>();
    R::Asset<MobileGameSystems::Quests::QuestList>();
    R::Asset<MobileGameSystems::Quests::SaveableQuestList>();
    // The three concrete quests are assets in the global namespace, whereas the quest lists above
    // and the quest displays below come from MobileGameSystems::Quests and need the full name.
    R::Asset<CollectCoinsQuest>();
    R::Asset<DriveDistanceQuest>();
    R::Asset<PlayRunsQuest>();
    R::Component<MobileGameSystems::Quests::CurrentQuestSelector>();
    R::Component<MobileGameSystems::Quests::QuestManager>();
    R::Component<QuestProgressSaver>();
    R::Component<MobileGameSystems::Quests::QuestDisplay>();
    R::Component<MobileGameSystems::Quests::QuestListDisplay>();
    R::Component<MobileGameSystems::Purchasing::CurrencyDisplay>();
    R::Component<MobileGameSystems::LiveOps::ActivateBetweenDates>();
    // Live operations.
    R::Component<MobileGameSystems::Menus::TOSMenu>();
    R::Component<MobileGameSystems::Menus::RateMePopUp>();
    R::Component<MobileGameSystems::Menus::AdButton>();
    R::Component<MobileGameSystems::Menus::AutoScrollAdButtons>();
    R::Component<MobileGameSystems::Notifications::NotificationReminder>();
    R::Component<MobileGameSystems::AnalyticsManager>();
    // Sound: the game's own presentation sounds (the game's sound routing is audio/'s).
    R::Component<StarChime>();
    // The extension library.
    R::Component<Thornquill::Debugging::DebugEnabler>();
    R::Component<Thornquill::ParticleSystemDeleter>();
    R::Asset<Thornquill::AdvancedLogTypeData>();
    R::Asset<Thornquill::AdvancedLogEnabledData>();
    // Each kind of value has a class of its own, from bool to transform, so a variable of a
    // further kind needs another line here.
    R::Asset<Thornquill::BoolVariable>();
    R::Asset<Thornquill::FloatVariable>();
    R::Asset<Thornquill::IntVariable>();
    R::Asset<Thornquill::StringVariable>();
    R::Asset<Thornquill::MaterialVariable>();
    R::Asset<Thornquill::TransformVariable>();
    // Components again after the run of assets. These and the lines below are in the nested UI
    // namespace of the same library.
    R::Component<Thornquill::UI::UIDisplay>();
    R::Component<Thornquill::UI::UIController>();
    R::Component<Thornquill::UI::UITweenAlpha>();
    R::Component<Thornquill::UI::UITweenPosition>();
    R::Component<Thornquill::UI::UITweenScale>();
    R::Component<Thornquill::UI::HoldButton>();
    R::Component<Thornquill::UI::TimedHoldButton>();
}
