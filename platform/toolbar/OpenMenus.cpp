#include "platform/toolbar/OpenMenus.h"

#include "platform/forms/AccessKeys.h"
#include "platform/toolbar/Guarded.h"
#include "platform/toolbar/MenuPanel.h"
#include "platform/toolbar/ZentribarWidget.h"

#include <QKeyEvent>

#include <algorithm>

namespace toolbar {

OpenMenus::OpenMenus(ZentribarEditing& editing) : m_editing(editing) {}

OpenMenus::~OpenMenus()
{
    for (const auto& panel : m_menus)
        delete panel.data();
}

ZentribarWidget& OpenMenus::widget() const
{
    return m_editing.widget();
}

void OpenMenus::toolClicked(const std::shared_ptr<Tool>& menuTool)
{
    const bool wasOpen = !m_menus.empty() && m_menus[0] && m_menus[0]->isVisible() &&
                         m_menus[0]->menuTool() == menuTool;
    close();
    guarded([&] { m_editing.control().clickTool(menuTool); });
    if (!wasOpen)
        open(menuTool, 0);
}

void OpenMenus::entryClicked(MenuPanel* panel, const std::shared_ptr<Tool>& entry)
{
    const size_t depth = panel->depth() + 1;
    const bool wasOpen = m_menus.size() > depth && m_menus[depth] &&
                         m_menus[depth]->isVisible() && m_menus[depth]->menuTool() == entry;
    guarded([&] { m_editing.control().clickTool(entry); });
    if (entry->Type() == mqMenu) {
        close(depth);
        if (!wasOpen)
            open(entry, depth);
    } else {
        close(m_editing.control().configMode() ? depth : 0);
    }
}

MenuPanel* OpenMenus::open(const std::shared_ptr<Tool>& menuTool, size_t depth)
{
    // In configuration mode the menu stays open beside the toolbars, so that
    // tools can be dragged into it from elsewhere; otherwise it is a pop-up.
    const bool popup = !m_editing.control().configMode();
    ZentribarWidget& w = widget();
    QWidget* host = w.parentWidget() ? w.parentWidget() : &w;
    auto* panel = new MenuPanel(m_editing, menuTool, depth, popup, popup ? &w : host);
    close(depth);
    m_menus.emplace_back(panel);
    if (place(*panel))
        return panel;
    close(depth);
    return nullptr;
}

bool OpenMenus::place(MenuPanel& panel) const
{
    const auto& tool = panel.menuTool();
    if (tool->Type() != mqMenu)
        return false;
    QRect anchor;
    bool below = false;
    if (panel.depth() == 0) {
        const auto bar = tool->toolbar();
        if (!bar)
            return false;
        const QRect r = widget().toolRect(bar->Name(), tool->Index());
        anchor = QRect(widget().mapToGlobal(r.topLeft()), r.size());
        below = bar->dockArea() != DockArea::Left && bar->dockArea() != DockArea::Right;
    } else {
        const MenuPanel* parent = m_menus[panel.depth() - 1];
        const QRect r = parent ? parent->entryRect(tool) : QRect();
        anchor = r.isEmpty() ? QRect() : QRect(parent->mapToGlobal(r.topLeft()), r.size());
    }
    if (anchor.isEmpty())
        return false;
    panel.placeBeside(anchor, below);
    return true;
}

void OpenMenus::close(size_t fromDepth)
{
    while (m_menus.size() > fromDepth) {
        if (MenuPanel* panel = m_menus.back()) {
            panel->hide();
            panel->deleteLater();
        }
        m_menus.pop_back();
    }
}

std::vector<MenuPanel*> OpenMenus::shown() const
{
    std::vector<MenuPanel*> open;
    for (const auto& panel : m_menus) {
        if (panel && panel->isVisible())
            open.push_back(panel);
    }
    return open;
}

bool OpenMenus::holds(const MenuPanel* panel) const
{
    return panel && std::find(m_menus.begin(), m_menus.end(), panel) != m_menus.end();
}

bool OpenMenus::openBarMenu(QChar accessKey)
{
    for (const auto& bar : *m_editing.control().toolbars()) {
        if (bar->Style() != 1 || !bar->Visible() || widget().toolbarRect(bar->Name()).isEmpty())
            continue;
        for (const auto& tool : *bar->tools()) {
            if (tool->Type() != mqMenu || !tool->Visible() ||
                (!accessKey.isNull() && forms::detail::accessKeyOf(tool->Name()) != accessKey))
                continue;
            close();
            if (MenuPanel* panel = open(tool, 0))
                panel->stepCurrent(1);
            return true;
        }
    }
    return false;
}

bool OpenMenus::keyPressed(const QKeyEvent& event)
{
    const auto menus = shown();
    MenuPanel* inner = menus.empty() ? nullptr : menus.back();
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    if (inner && mods == Qt::NoModifier) {
        const auto current = inner->currentEntry();
        switch (event.key()) {
        case Qt::Key_Escape:
            close(inner->depth());
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            inner->stepCurrent(event.key() == Qt::Key_Up ? -1 : 1);
            return true;
        case Qt::Key_Right:
            if (current && current->Type() == mqMenu) {
                if (MenuPanel* sub = open(current, inner->depth() + 1))
                    sub->stepCurrent(1);
            }
            return true;
        case Qt::Key_Left:
            if (inner->depth() > 0)
                close(inner->depth());
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (current) {
                entryClicked(inner, current);
                const auto now = shown();
                if (current->Type() == mqMenu && !now.empty() && now.back() != inner)
                    now.back()->stepCurrent(1);
            }
            return true;
        default:
            break;
        }
    }
    if (event.key() == Qt::Key_F10 && mods == Qt::NoModifier)
        return openBarMenu(QChar());
    const QChar key = forms::detail::accessKeyRequested(&event);
    return !key.isNull() && openBarMenu(key);
}

void OpenMenus::scheduleRefresh()
{
    if (m_refreshPending || m_menus.empty())
        return;
    m_refreshPending = true;
    QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
}

// Each open menu shows its entries again, beside its menu tool where that is
// now; a menu whose tool went closes, and so do the ones opened from it.
void OpenMenus::refresh()
{
    m_refreshPending = false;
    for (size_t depth = 0; depth < m_menus.size(); ++depth) {
        MenuPanel* panel = m_menus[depth];
        if (!panel || !panel->isVisible()) {
            close(depth);
            return;
        }
        panel->relayout();
        if (!place(*panel)) {
            close(depth);
            return;
        }
    }
}

}  // namespace toolbar
