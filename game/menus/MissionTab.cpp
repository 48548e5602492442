/*
 * Runs the missions page: three tab buttons switch between a mission view and an achievement view,
 * and Build makes the whole tree for them. Daily and weekly share one view and differ in the
 * manager handed to its SetData, while achievements have a view of their own. Build stores the
 * buttons and views in the tab; Start then finds the button pictures, attaches the presses and
 * opens the daily list.
 */
#include "game/menus/MissionTab.h"

#include <string>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/ItemWidgets.h"
#include "game/menus/ListDragScroll.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupAchievement.h"
#include "game/menus/PopupDailyMission.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/DailyMissionManager.h"
#include "game/progress/WeeklyMissionManager.h"

namespace Tarvel {

namespace {
// Also the colour the three tab buttons are built with, so a tab looks unselected until Activate
// colours it.
constexpr engine::Color NormalColor{0.25f, 0.3f, 0.45f, 1};
constexpr engine::Color ActiveColor = MenuUi::AccentColor;
constexpr int MilestoneCount = 5;
}  // namespace

void MissionTab::Visit(engine::FieldVisitor& v) {
    v.Field("tabMission", tabMission);
    v.Field("popupDailyMission", popupDailyMission);
    v.Field("btnDaily", btnDaily);
    v.Field("imgDaily", imgDaily);
    v.Field("btnWeekly", btnWeekly);
    v.Field("imgWeekly", imgWeekly);
    v.Field("tabAchievement", tabAchievement);
    v.Field("popupAchievement", popupAchievement);
    v.Field("btnAchievement", btnAchievement);
    v.Field("imgAchievement", imgAchievement);
    v.Field("normalButton", normalButton);
    v.Field("activeButton", activeButton);
}

void MissionTab::Start() {
    // Build leaves the picture references empty. MakeButton puts the picture and the button on the
    // same object, so the picture can be found from the button here; one that is already set is
    // kept.
    auto bind = [](const engine::Ref<engine::Button>& b, engine::Ref<engine::Image>& img, std::function<void()> f) {
        if (!b) return;
        if (!img) img = b->gameObject()->GetComponent<engine::Image>();
        // Clearing first makes one press run one handler.
        b->onClick.Clear();
        b->onClick.Subscribe(std::move(f));
    };
    bind(btnDaily, imgDaily, [this] { OnDaily(); });
    bind(btnWeekly, imgWeekly, [this] { OnWeekly(); });
    bind(btnAchievement, imgAchievement, [this] { OnAchievement(); });
    // Selects the daily tab, which has to wait until the pictures are found, because Activate
    // compares against them.
    OnDaily();
}

// Gives the chosen picture the active look and the others the normal one, so the highlight moves
// in a single pass. Missing pictures are skipped, and a null argument leaves every tab looking
// normal.
void MissionTab::Activate(engine::Image* active) {
    for (engine::Image* img : {imgDaily.get(), imgWeekly.get(), imgAchievement.get()}) {
        if (!img) continue;
        img->sprite = img == active ? activeButton : normalButton;
        img->color = img == active ? ActiveColor : NormalColor;
    }
}

// Shows the mission view and fills it from the daily manager. The container is switched on before
// the data is set, so the view gets its rows while active.
void MissionTab::OnDaily() {
    MenuUi::Sound("BtnClick");
    if (tabMission) tabMission->SetActive(true);
    if (tabAchievement) tabAchievement->SetActive(false);
    Activate(imgDaily.get());
    if (popupDailyMission) popupDailyMission->SetData(DailyMissionManager::Instance());
}

// Uses the same container and view as the daily tab; calling SetData with the weekly manager is
// what changes the contents.
void MissionTab::OnWeekly() {
    MenuUi::Sound("BtnClick");
    if (tabMission) tabMission->SetActive(true);
    if (tabAchievement) tabAchievement->SetActive(false);
    Activate(imgWeekly.get());
    if (popupDailyMission) popupDailyMission->SetData(WeeklyMissionManager::Instance());
}

// Swaps the two containers, so the mission view is hidden while the achievements are shown.
void MissionTab::OnAchievement() {
    MenuUi::Sound("BtnClick");
    if (tabMission) tabMission->SetActive(false);
    if (tabAchievement) tabAchievement->SetActive(true);
    Activate(imgAchievement.get());
    if (popupAchievement) popupAchievement->SetData(AchievementManager::Instance());
}

namespace {

// The common look of a mission or achievement row: progress bar, its text, Go, Claim and a tick.
template <class Cell>
Cell* RowTemplate(engine::Transform* parent, float width) {
    // Builds the row under whichever cell type the caller names; that type must have the shared
    // row fields set here. Parts that only one kind of row has are added by the caller afterwards.
    engine::Image* bg = MenuUi::Panel(parent, "CellTemplate", {0, 0}, {width, 97}, "ShopCellBG", {0.22f, 0.26f, 0.36f, 1});
    auto* cell = bg->gameObject()->AddComponent<Cell>();
    cell->canvasGroup = bg->gameObject()->AddComponent<engine::CanvasGroup>();
    cell->txtDescription = MenuUi::Label(bg->transform(), "Description", {-90, 18}, {560, 40}, "");
    cell->txtDescription->fontSize = 20;
    cell->txtDescription->alignment = engine::TextAnchor::MiddleLeft;
    MenuUi::Panel(bg->transform(), "ProgressBG", {-90, -22}, {560, 22}, "", {0.1f, 0.1f, 0.15f, 1});
    // The fill has the same rectangle as its background, and the filled image type lets RefreshUI
    // show progress through the fill amount without resizing it.
    cell->progressBar = MenuUi::Panel(bg->transform(), "Progress", {-90, -22}, {560, 22}, "", {0.3f, 0.75f, 0.35f, 1});
    cell->progressBar->type = engine::ImageType::Filled;
    cell->txtProgress = MenuUi::Label(bg->transform(), "ProgressText", {-90, -22}, {200, 22}, "0/0");
    cell->txtProgress->fontSize = 16;
    // Go, Claim and the tick occupy one place, as the row's state shows one of them at a time. For
    // a width of 980 they are centred at 390 and end at 465, inside the row's edge at 490.
    cell->btnGo = MenuUi::MakeButton(bg->transform(), "BtnGo", {width / 2 - 100, 0}, {150, 64}, "Go");
    cell->btnClaim = MenuUi::MakeButton(bg->transform(), "BtnClaim", {width / 2 - 100, 0}, {150, 64}, "Claim", nullptr,
                                        {0.2f, 0.65f, 0.3f, 1});
    cell->tick = MenuUi::Label(bg->transform(), "Tick", {width / 2 - 100, 0}, {150, 64}, "Done", {0.5f, 0.9f, 0.5f, 1})
                     ->gameObject();
    // The template itself stays hidden; it is a pattern for rows, not a row of the list.
    bg->gameObject()->SetActive(false);
    return cell;
}

// Makes a list whose visible height is that of its box, with a content node of the same size for
// the rows. The drag component sits on the same object and is pointed at the list it moves.
engine::RecyclingList* List(engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size) {
    engine::GameObject* listObject = MenuUi::Node(parent, "List", pos, size);
    engine::GameObject* content = MenuUi::Node(listObject->transform(), "Content", {0, 0}, size);
    auto* list = listObject->AddComponent<engine::RecyclingList>();
    list->content = content->transform();
    list->height = size.y;
    listObject->AddComponent<ListDragScroll>()->list = list;
    return list;
}

}  // namespace

// Creates the tab buttons, then the mission view, then the achievement view, all under one root on
// the given page. References are stored as the parts are made, since Start works from them; the
// returned tab belongs to the created object.
MissionTab* MissionTab::Build(engine::Transform* page) {
    engine::GameObject* root = MenuUi::Node(page, "MissionTab", {0, 0}, {1366, 768});
    auto* tab = root->AddComponent<MissionTab>();
    tab->btnDaily = MenuUi::MakeButton(root->transform(), "BtnDaily", {-300, 265}, {260, 64}, "Daily", nullptr, NormalColor);
    tab->btnWeekly = MenuUi::MakeButton(root->transform(), "BtnWeekly", {0, 265}, {260, 64}, "Weekly", nullptr, NormalColor);
    tab->btnAchievement =
        MenuUi::MakeButton(root->transform(), "BtnAchievement", {300, 265}, {260, 64}, "Achievements", nullptr, NormalColor);

    // Daily and weekly: the point bar with its milestones, the time left and the rows.
    engine::GameObject* missions = MenuUi::Node(root->transform(), "TabMission", {0, 0}, {1366, 768});
    tab->tabMission = missions;
    auto* view = missions->AddComponent<PopupDailyMission>();
    tab->popupDailyMission = view;
    engine::GameObject* barObject = MenuUi::Node(missions->transform(), "PointBar", {-30, 175}, {900, 70});
    auto* bar = barObject->AddComponent<ItemValueProgressBar>();
    engine::Text* points = MenuUi::Label(barObject->transform(), "Points", {-500, 0}, {90, 50}, "0");
    bar->txtPoint = points;
    MenuUi::Panel(barObject->transform(), "BarBG", {0, 0}, {900, 18}, "", {0.1f, 0.1f, 0.15f, 1});
    bar->progressBar = MenuUi::Panel(barObject->transform(), "Fill", {0, 0}, {900, 18}, "", {0.95f, 0.75f, 0.2f, 1});
    bar->progressBar->type = engine::ImageType::Filled;
    // The bar starts empty, until a mission list sets its points.
    bar->progressBar->SetFillAmount(0);
    // The milestones are laid from the bar's left end, over the fill.
    engine::GameObject* track = MenuUi::Node(barObject->transform(), "Track", {-450, 0}, {0, 0});
    // The cells are all created at the track's origin and added to the bar's cards in order, so
    // the index in `cards` is the milestone's number.
    for (int i = 0; i < MilestoneCount; ++i) {
        engine::Image* bg = MenuUi::Panel(track->transform(), "Milestone" + std::to_string(i), {0, 0}, {84, 84},
                                          "ItemBGDefault", {0.3f, 0.35f, 0.45f, 1});
        auto* cell = bg->gameObject()->AddComponent<MissionRewardCell>();
        cell->achieveFx = MenuUi::Panel(bg->transform(), "Glow", {0, 0}, {96, 96}, "Glow", {1, 0.85f, 0.3f, 0.5f})
                              ->gameObject();
        cell->imgItem = MenuUi::Panel(bg->transform(), "Icon", {0, 6}, {56, 56}, "", engine::Color::white());
        cell->txtValue = MenuUi::Label(bg->transform(), "Value", {0, -28}, {84, 24}, "");
        cell->txtRequiredPoint = MenuUi::Label(bg->transform(), "Points", {0, 56}, {84, 26}, "");
        // The button goes on the cell's own background instead of through MakeButton, so the whole
        // 84 x 84 picture takes the press and no extra label is made.
        engine::Button* claim = bg->gameObject()->AddComponent<engine::Button>();
        cell->btnClaim = claim;
        bar->cards.push_back(bg->gameObject());
    }
    view->progressBar = bar;
    view->txtRemainTime = MenuUi::Label(missions->transform(), "RemainTime", {0, 100}, {700, 36}, "");
    view->txtRemainTime->fontSize = 20;
    // Three rows in sight, clear of the tab bar under the page.
    engine::RecyclingList* list = List(missions->transform(), {0, -95}, {1000, 3 * PopupDailyMission::CellSize});
    view->list = list;
    // The template hangs beside the list and not inside its content, so it does not count among
    // the rows.
    view->cellTemplate = RowTemplate<MissionCell>(missions->transform(), 980);
    // The point label spans -480 to -400, left of the description and progress bar, which begin at
    // -370.
    view->cellTemplate->txtPoint = MenuUi::Label(view->cellTemplate->transform(), "Point", {-440, 0}, {80, 60}, "0");

    // Achievements: the rows, each with its gem reward.
    engine::GameObject* achievements = MenuUi::Node(root->transform(), "TabAchievement", {0, 0}, {1366, 768});
    tab->tabAchievement = achievements;
    auto* achievementView = achievements->AddComponent<PopupAchievement>();
    tab->popupAchievement = achievementView;
    // With no point bar above it this list has room for four rows, one more than the mission list.
    achievementView->list = List(achievements->transform(), {0, -42}, {1000, 4 * PopupAchievement::CellSize});
    AchievementCell* row = RowTemplate<AchievementCell>(achievements->transform(), 980);
    // Icon and amount stand one above the other in the space on the left where mission rows have
    // their points.
    row->item = MenuUi::Panel(row->transform(), "Gem", {-440, 10}, {50, 50}, "Gem", engine::Color::white());
    row->txtGemReward = MenuUi::Label(row->transform(), "GemReward", {-440, -30}, {80, 30}, "0");
    achievementView->cellTemplate = row;
    // Hidden from the start, so the two views do not lie over each other before Start selects the
    // daily tab.
    achievements->SetActive(false);
    return tab;
}

}  // namespace Tarvel
