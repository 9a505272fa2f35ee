/*
 * Builds the debug box's options view from the registry: a tab and a page per category, and a row
 * of widgets per option. An edit travels from a widget's changed event through
 * OptionsRegistry::Write, after which the row reads its option back, so the field shows what is
 * stored and not what was typed. A container that announces a change makes all pages read again.
 * The widgets are raw pointers into the view last built by OnCreateView, while OnEnable and
 * OnDisable pair the subscriptions.
 */
#include "debugbox/OptionsPanel.h"

#include <utility>

#include "debugbox/DebugBoxToolKit.h"
#include "debugbox/IOptionContainer.h"
#include "debugbox/OptionsRegistry.h"
#include "debugbox/UIFactory.h"
#include "engine/scene/RectTransform.h"

namespace Pryglass {

using Box::DebugWidget;
using Box::UIFactory;

namespace {

// How much of the tab bar a title takes: a wide (CJK) character counts two,
// so "WordBrain" gets room beside "连胜".
float TextWidthWeight(const std::string& text) {
    float weight = 0;
    for (unsigned char c : text) {
        // Skipping these leaves one count per character: ASCII and two-byte characters add 1,
        // three- and four-byte ones add 2. "WordBrain" comes to 9 and "连胜" to 4.
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte
        weight += c >= 0xE0 ? 2.0f : 1.0f;
    }
    // An empty title still weighs 1, so its tab never gets a flexGrow of zero.
    return weight > 0 ? weight : 1.0f;
}

}  // namespace

OptionsPage::OptionsPage(std::string category, std::vector<OptionDefinition> options)
    : category_(std::move(category)) {
    for (auto& option : options) {
        // Each row is its own heap object because the widget callbacks hold a reference to it:
        // when rows_ grows, the pointers move and the rows stay put.
        auto row = std::make_unique<Row>();
        row->option = std::move(option);
        rows_.push_back(std::move(row));
    }
}

void OptionsPage::Row::Reread() const {
    // Null for a button, and for any row that DrawGUI has not reached yet.
    if (!value) return;
    // Straight into the field: a re-read is not an edit and writes nothing.
    value->value = option.read ? std::optional<std::string>(option.read()) : std::nullopt;
}

void OptionsPage::DrawGUI(engine::RectTransform* parent) {
    for (auto& row : rows_) AddRow(parent, *row);
}

void OptionsPage::Reread() {
    for (auto& row : rows_) row->Reread();
}

void OptionsPage::AddRow(engine::RectTransform* parent, Row& row) {
    const auto& option = row.option;
    if (option.kind == OptionKind::Button) {
        auto* button = UIFactory::CreateButton();
        button->GetGameObject()->SetName(option.RowName());
        button->text = option.displayName;
        // The weak_ptr expires together with the page's alive_. Once invoke returns, this and row
        // may be gone, so neither is used again unless the lock succeeds. The whole page is read
        // again because one action can change several options.
        button->clicked.Add([&row, alive = std::weak_ptr<bool>(alive_), this] {
            if (row.option.invoke) row.option.invoke();
            // The press may have closed this very window.
            if (alive.lock()) Reread();
        });
        UIFactory::Add(parent, button);
        return;
    }
    auto* line = UIFactory::CreateElement(DebugWidget::Kind::Element, option.RowName());
    line->row = true;
    auto* label = UIFactory::Add(line, UIFactory::CreateLabel());
    label->text = option.displayName;
    label->flexGrow = 1;
    label->wrap = true;

    DebugWidget* value = nullptr;
    const bool whole = option.kind == OptionKind::Int || option.kind == OptionKind::UInt16 ||
                       option.kind == OptionKind::UInt32;
    switch (option.kind) {
        case OptionKind::Bool: value = UIFactory::CreateToggle(); break;
        case OptionKind::Choice: value = UIFactory::CreateEnumField(option.choices); break;
        case OptionKind::Float: value = UIFactory::CreateTextField(DebugWidget::Kind::FloatField); break;
        case OptionKind::Text: value = UIFactory::CreateTextField(); break;
        default: value = UIFactory::CreateTextField(DebugWidget::Kind::IntegerField); break;
    }
    value->GetGameObject()->SetName("Value");
    value->increment = option.increment;
    value->enabled = !option.IsReadOnly();
    // A whole number shares its line with two step buttons: 44 + 150 + 44 = 238, close to the 230
    // the other editors take alone.
    value->minWidth = whole ? 150 : 230;
    row.value = value;
    if (whole) {
        auto step = [&](const char* name, const char* text, int steps) {
            auto* button = UIFactory::CreateButton();
            button->GetGameObject()->SetName(name);
            button->text = text;
            button->minWidth = 44;
            button->enabled = value->enabled;
            // Captures value and steps by copy: the click comes after AddRow has returned, when a
            // reference to its locals would dangle.
            button->clicked.Add([value, steps] { value->Step(steps); });
            return button;
        };
        UIFactory::Add(line, step("Decrease", "-", -1));
        UIFactory::Add(line, value);
        UIFactory::Add(line, step("Increase", "+", 1));
    } else {
        UIFactory::Add(line, value);
    }
    // A missing value is written as empty text, which a Text option stores and a number refuses
    // with an alert.
    value->changed.Add([&row](const std::optional<std::string>& typed) {
        OptionsRegistry::Write(row.option, typed.value_or(""));
        // Runs whether or not the write was accepted, so "abc" typed into a number field gives way
        // to the stored value.
        row.Reread();
    });
    row.Reread();
    UIFactory::Add(parent, line);
}

void OptionsPanel::OnEnable() {
    alertHandle_ = DebugBoxToolKit::AlertRaised().Add([this](const AlertMessage& alert) {
        // Null until the view is built and again after OnDisable; an alert arriving then is
        // dropped, not kept for later.
        if (!alertLine_) return;
        alertLine_->text = alert.message;
        alertLine_->color = alert.type == MessageType::Info ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0.78f, 0.3f, 1};
    });
    // Only the containers registered at this moment are watched. One added while the panel is open
    // stays unwatched until the next OnEnable.
    for (auto* container : OptionsRegistry::Containers()) {
        auto handle = container->PropertyChanged.Add([this](IOptionContainer*, const std::string&) { Reread(); });
        watches_.push_back({container, handle});
    }
}

void OptionsPanel::OnDisable() {
    DebugBoxToolKit::AlertRaised().Remove(alertHandle_);
    alertHandle_ = 0;
    alertLine_ = nullptr;
    for (const auto& watch : watches_) {
        // A container taken out of the registry may be gone already.
        if (OptionsRegistry::Contains(watch.container)) watch.container->PropertyChanged.Remove(watch.handle);
    }
    watches_.clear();
}

void OptionsPanel::OnCreateView(engine::RectTransform* parent) {
    pages_.clear();
    tabs_.clear();
    bodies_.clear();
    std::vector<std::pair<std::string, std::vector<OptionDefinition>>> categories;
    // Options() returns rows already grouped by category, so a look at the last group is enough;
    // ungrouped rows would produce two tabs with the same title. The category is compared and
    // copied before the option is moved away.
    for (auto& option : OptionsRegistry::Options()) {
        if (categories.empty() || categories.back().first != option.category) categories.push_back({option.category, {}});
        categories.back().second.push_back(std::move(option));
    }

    auto* root = UIFactory::CreateElement(DebugWidget::Kind::Element, "OptionsPanel");
    root->flexGrow = 1;
    auto* bar = UIFactory::Add(root, UIFactory::CreateElement(DebugWidget::Kind::Element, "Tabs"));
    bar->row = true;
    for (std::size_t i = 0; i < categories.size(); ++i) {
        pages_.push_back(std::make_unique<OptionsPage>(categories[i].first, std::move(categories[i].second)));
        auto* tab = UIFactory::Add(bar, UIFactory::CreateTab());
        tab->GetGameObject()->SetName(pages_.back()->Title());
        tab->text = pages_.back()->Title();
        tab->flexGrow = TextWidthWeight(tab->text);
        // The same index serves pages_, tabs_ and bodies_, which must therefore grow together, one
        // entry each per category.
        tab->clicked.Add([this, i] { SelectTab(i); });
        tabs_.push_back(tab);
        auto* body = UIFactory::Add(root, UIFactory::CreateElement(DebugWidget::Kind::Element, "Page"));
        pages_.back()->DrawGUI(body->GetRectTransform());
        bodies_.push_back(body);
    }
    if (categories.empty()) {
        auto* none = UIFactory::Add(root, UIFactory::CreateLabel());
        none->text = "没有已注册的选项";
    }
    alertLine_ = UIFactory::Add(root, UIFactory::CreateLabel());
    alertLine_->GetGameObject()->SetName("AlertLine");
    alertLine_->wrap = true;
    UIFactory::Add(parent, root);
    // All pages were drawn above, so this is what hides all but the first. With no categories the
    // range check in SelectTab turns it into a no-op.
    SelectTab(0);
}

void OptionsPanel::SelectTab(std::size_t index) {
    if (index >= pages_.size()) return;
    selected_ = index;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        tabs_[i]->selected = i == index;
        bodies_[i]->visible = i == index;
        bodies_[i]->GetGameObject()->SetActive(i == index);
    }
}

std::string OptionsPanel::AlertLine() const { return alertLine_ ? alertLine_->text : std::string(); }

void OptionsPanel::Reread() {
    for (auto& page : pages_) page->Reread();
}

}  // namespace Pryglass
