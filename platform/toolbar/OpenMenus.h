#pragma once
// The menus of menu tools open at a time, by depth: the menu of a toolbar's
// menu tool, then the sub-menu opened from its entry, and so on. It opens
// and closes them, keeps them beside their menu tools as the model changes,
// and works them with the keys (arrows, Return, Esc, Alt with an access key,
// F10).

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QKeyEvent;

namespace toolbar {

class MenuPanel;
class Tool;
class ZentribarEditing;
class ZentribarWidget;

class OpenMenus final : public QObject {
public:
    // The menus are of editing's control, shown beside its widget.
    explicit OpenMenus(ZentribarEditing& editing);
    ~OpenMenus() override;
    OpenMenus(const OpenMenus&) = delete;
    OpenMenus& operator=(const OpenMenus&) = delete;

    // A click on a menu tool of a toolbar opens its menu, or closes it when
    // it is open; a click on an entry of an open menu (a sub-menu opens).
    void toolClicked(const std::shared_ptr<Tool>& menuTool);
    void entryClicked(MenuPanel* panel, const std::shared_ptr<Tool>& entry);
    // Closes the menus from that depth on (0: all of them).
    void close(size_t fromDepth = 0);
    // The menus shown, outermost first.
    std::vector<MenuPanel*> shown() const;
    // Whether the panel is one of these menus.
    bool holds(const MenuPanel* panel) const;
    // The keys of the open menus and of the menu bar; false when the key is
    // not theirs.
    bool keyPressed(const QKeyEvent& event);
    // After a change of the model, once control is back in the event loop.
    void scheduleRefresh();

private:
    ZentribarWidget& widget() const;
    MenuPanel* open(const std::shared_ptr<Tool>& menuTool, size_t depth);
    bool openBarMenu(QChar accessKey);   // null: the first menu of the menu bar
    bool place(MenuPanel& panel) const;
    void refresh();

    ZentribarEditing& m_editing;
    std::vector<QPointer<MenuPanel>> m_menus;   // by depth
    bool m_refreshPending = false;
};

}  // namespace toolbar
