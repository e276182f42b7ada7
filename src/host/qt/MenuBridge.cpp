/*
 * Mirrors a platform menu in a Qt menu bar and keeps the two in step. sync() takes a snapshot of
 * the menu tree and compares it with the one last shown: an equal structure only has its check and
 * enable states refreshed, a different one is rebuilt if the caller allows it. shown_ ties each
 * action to its menu and item position, which is how a refresh finds the state to apply. Chosen
 * commands and opening popups are reported through the callbacks.
 */
#include "host/qt/MenuBridge.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "host/qt/BitmapImage.h"
#include "host/qt/DesktopText.h"

namespace qthost {
namespace {

// Flags that can change without a rebuild: SameStructure ignores them and applyState shows them.
constexpr UINT kStateFlags = MF_CHECKED | MF_GRAYED | MF_DISABLED;
constexpr int kMaxDepth = 8; // a popup cycle in a broken model ends here

// Equal structure means the same items in the same places, so positions stored in shown_ still
// fit. An item that only became checked matches; one with a new text or id does not.
bool SameStructure(const MenuInfo& a, const MenuInfo& b) {
    if (a.popup != b.popup || a.items.size() != b.items.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.items.size(); ++i) {
        const MenuItemInfo& x = a.items[i];
        const MenuItemInfo& y = b.items[i];
        if ((x.flags & ~kStateFlags) != (y.flags & ~kStateFlags) || x.id != y.id ||
            x.popup != y.popup || x.bitmap != y.bitmap || x.text != y.text) {
            return false;
        }
    }
    return true;
}

// Every menu reachable from `menu`, in build order.
void Collect(HMENU menu, std::vector<HMENU>& handles, std::vector<MenuInfo>& models, int depth) {
    // The top menu has depth 0, so nine levels are taken at most.
    if (depth > kMaxDepth) {
        return;
    }
    handles.push_back(menu);
    models.push_back(GetMenuInfo(menu));
    // A copy, because the recursion grows models and could leave a reference into it dangling.
    const MenuInfo model = models.back();
    for (const MenuItemInfo& item : model.items) {
        if ((item.flags & MF_POPUP) != 0 && item.popup != 0) {
            Collect(item.popup, handles, models, depth + 1);
        }
    }
}

} // namespace

MenuBridge::MenuBridge(QMenuBar* bar, Callbacks callbacks, int scale, qreal ratio)
    : QObject(bar), bar_(bar), callbacks_(std::move(callbacks)), scale_(scale), ratio_(ratio) {}

// Menu 0 gives empty lists, and rebuild() then leaves the bar empty. When a rebuild is needed but
// not allowed, menu_ and shownHandles_ keep their old values, so the next call that may rebuild
// still finds the difference.
void MenuBridge::sync(HMENU menu, bool mayRebuild) {
    std::vector<HMENU> handles;
    std::vector<MenuInfo> models;
    if (menu != 0) {
        Collect(menu, handles, models, 0);
    }
    // Handles count as well as contents: a different menu with equal items needs a rebuild, since
    // shown_ refers to menus by handle. Equal sizes also let the loop index both lists with i.
    bool same = menu == menu_ && handles == shownHandles_ && models.size() == shownModels_.size();
    for (std::size_t i = 0; same && i < models.size(); ++i) {
        same = SameStructure(models[i], shownModels_[i]);
    }
    if (!same && mayRebuild) {
        menu_ = menu;
        shownHandles_ = std::move(handles);
        shownModels_ = std::move(models);
        rebuild();
        return;
    }
    if (!same) {
        // Only the states of what is shown; the models stay those shown.
        for (std::size_t i = 0; i < shownHandles_.size(); ++i) {
            const auto it = std::find(handles.begin(), handles.end(), shownHandles_[i]);
            if (it != handles.end()) {
                const MenuInfo& fresh = models[static_cast<std::size_t>(it - handles.begin())];
                // A menu whose own structure changed keeps its old model, because its new
                // positions would not match the actions on screen.
                if (SameStructure(fresh, shownModels_[i])) {
                    shownModels_[i] = fresh;
                }
            }
        }
    } else {
        shownModels_ = std::move(models);
    }
    for (const Shown& s : shown_) {
        if (s.action == nullptr) {
            continue;
        }
        const auto it = std::find(shownHandles_.begin(), shownHandles_.end(), s.menu);
        if (it == shownHandles_.end()) {
            continue;
        }
        const MenuInfo& model = shownModels_[static_cast<std::size_t>(it - shownHandles_.begin())];
        if (s.position < model.items.size()) {
            applyState(s.action, model.items[s.position]);
        }
    }
}

void MenuBridge::rebuild() {
    if (bar_ == nullptr) {
        return;
    }
    shown_.clear();
    bar_->clear();
    if (menu_ == 0) {
        return;
    }
    const MenuInfo model = GetMenuInfo(menu_);
    // Separators get no entry in shown_ but still count in i: with a separator at 1, the item
    // after it is stored with position 2, its index in the model.
    for (std::size_t i = 0; i < model.items.size(); ++i) {
        const MenuItemInfo& item = model.items[i];
        if ((item.flags & MF_SEPARATOR) != 0) {
            bar_->addSeparator();
            continue;
        }
        QAction* action = makeItem(bar_, item);
        if ((item.flags & MF_POPUP) != 0 && item.popup != 0) {
            auto* popup = new QMenu(bar_);
            // The bar itself is depth 0, the same counting as in Collect.
            fill(popup, item.popup, 1);
            watchPopup(popup, item.popup);
            action->setMenu(popup);
        }
        bar_->addAction(action);
        shown_.push_back({action, menu_, i});
    }
}

void MenuBridge::fill(QMenu* target, HMENU menu, int depth) {
    // Past the limit the popup stays without items, which ends the recursion for a menu that
    // contains itself.
    if (depth > kMaxDepth) {
        return;
    }
    const MenuInfo model = GetMenuInfo(menu);
    for (std::size_t i = 0; i < model.items.size(); ++i) {
        const MenuItemInfo& item = model.items[i];
        if ((item.flags & MF_SEPARATOR) != 0) {
            target->addSeparator();
            continue;
        }
        QAction* action = makeItem(target, item);
        if ((item.flags & MF_POPUP) != 0 && item.popup != 0) {
            auto* popup = new QMenu(target);
            fill(popup, item.popup, depth + 1);
            watchPopup(popup, item.popup);
            action->setMenu(popup);
        }
        target->addAction(action);
        shown_.push_back({action, menu, i});
    }
}

QAction* MenuBridge::makeItem(QObject* owner, const MenuItemInfo& item) {
    auto* action = new QAction(owner);
    if ((item.flags & MF_BITMAP) != 0) {
        // A bitmap alone, no text: the style shows it at its natural size.
        action->setIcon(QIcon(PixmapOfBitmap(item.bitmap, scale_, ratio_)));
        action->setIconVisibleInMenu(true);
    } else {
        action->setText(JohabToDisplay(item.text.c_str()));
    }
    // An item with a popup opens it and sends no command.
    if ((item.flags & MF_POPUP) == 0) {
        // Copied for the lambda, since item belongs to a model that is gone by the time the action
        // fires.
        const UINT command = item.id;
        connect(action, &QAction::triggered, this, [this, command] {
            if (callbacks_.command) {
                callbacks_.command(command);
            }
        });
    }
    applyState(action, item);
    return action;
}

void MenuBridge::applyState(QAction* action, const MenuItemInfo& item) const {
    const bool checked = (item.flags & MF_CHECKED) != 0;
    // An item turns checkable when first checked and stays so; one never checked remains a plain
    // entry. Qt toggles a checkable action when it is clicked, and a later sync sets the mark from
    // the model again.
    action->setCheckable(checked || action->isCheckable());
    action->setChecked(checked);
    action->setEnabled((item.flags & (MF_GRAYED | MF_DISABLED)) == 0);
}

void MenuBridge::watchPopup(QMenu* popup, HMENU handle) {
    connect(popup, &QMenu::aboutToShow, this, [this, popup, handle] {
        // Counted before the callbacks run, so code they reach already sees a popup as open.
        ++openPopups_;
        if (callbacks_.aboutToOpen) {
            callbacks_.aboutToOpen();
        }
        // Asked at each opening, so a window menu chosen after the build is recognised too. The
        // list is filled after aboutToOpen, which may itself have refreshed the menu.
        if (callbacks_.windowMenu && callbacks_.fillWindowList &&
            callbacks_.windowMenu() == handle) {
            callbacks_.fillWindowList(popup);
        }
    });
    connect(popup, &QMenu::aboutToHide, this,
            [this] { openPopups_ = std::max(0, openPopups_ - 1); });
}

} // namespace qthost
