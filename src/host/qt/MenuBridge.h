#pragma once
// A platform menu shown as a Qt menu bar: bitmap items at their natural
// size, separators, popups, check and grey state. Choosing an item reports
// its command; the window-list popup gets the document windows appended
// each time it opens.
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

#include "platform/Menu.h"

class QAction;
class QMenu;
class QMenuBar;

namespace qthost {

class MenuBridge : public QObject {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<void(UINT command)> command;
        // A popup of the bar is about to open.
        std::function<void()> aboutToOpen;
        // The window-list popup (0: none).
        std::function<HMENU()> windowMenu;
        // Adds the document windows to the open window-list popup.
        std::function<void(QMenu* popup)> fillWindowList;
    };

    // scale: device pixels per bitmap pixel; ratio: the device pixel ratio.
    MenuBridge(QMenuBar* bar, Callbacks callbacks, int scale, qreal ratio);

    // Shows the model of `menu`: rebuilt when its items differ from what is
    // shown (and `mayRebuild`), else only check and grey states are brought
    // up to date.
    void sync(HMENU menu, bool mayRebuild);
    bool popupOpen() const { return openPopups_ > 0; }
    HMENU menu() const { return menu_; }

private:
    struct Shown {
        QPointer<QAction> action;
        HMENU menu;
        std::size_t position;
    };

    void rebuild();
    void fill(QMenu* target, HMENU menu, int depth);
    QAction* makeItem(QObject* owner, const MenuItemInfo& item);
    void applyState(QAction* action, const MenuItemInfo& item) const;
    void watchPopup(QMenu* popup, HMENU handle);

    QPointer<QMenuBar> bar_;
    Callbacks callbacks_;
    int scale_;
    qreal ratio_;
    HMENU menu_ = 0;
    std::vector<MenuInfo> shownModels_; // flattened in build order, for comparison
    std::vector<HMENU> shownHandles_;
    std::vector<Shown> shown_;
    int openPopups_ = 0;
};

} // namespace qthost
