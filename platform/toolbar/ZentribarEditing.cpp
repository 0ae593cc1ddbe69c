#include "platform/toolbar/ZentribarEditing.h"

#include "platform/forms/DragImage.h"
#include "platform/toolbar/Guarded.h"
#include "platform/toolbar/MenuPanel.h"
#include "platform/toolbar/ToolPainter.h"
#include "platform/toolbar/ZentribarWidget.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace toolbar {

namespace {

// Marks a drag of an entry of this process's control (the text is its ID).
const QString kEntryFormat = QStringLiteral("application/x-zentribar-entry");
constexpr int kMark = 3;   // the insertion mark's thickness

bool isSeparator(const ToolState& s)
{
    return s.role == Tool::Role::Separator;
}

// Whether a separator stands right before the entry at the 1-based index.
bool startsGroup(const Tools& list, int32_t index)
{
    return index > 1 && isSeparator(*list.states()[size_t(index - 2)]);
}

// Whether a separator put at the 1-based index of the list stands between
// two entries there, `moving` (when it is in the list) taken out first.
bool separatorFits(const Tools& list, const ToolState* moving, int32_t index)
{
    size_t pos = std::min(size_t(std::max(index, 1) - 1), list.states().size());
    std::vector<bool> separators;   // the list without the moving one
    for (size_t i = 0; i < list.states().size(); ++i) {
        const auto& s = list.states()[i];
        if (s.get() == moving) {
            pos -= i < pos ? 1 : 0;
            continue;
        }
        separators.push_back(isSeparator(*s));
    }
    return pos > 0 && pos < separators.size() && !separators[pos - 1] && !separators[pos];
}

// The pointers of an entry's drag where it may not be dropped, and where a
// drop takes it away: a circle struck through, and a cross.
QPixmap dragPointer(bool removes)
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    for (const auto& [colour, width] : {std::pair{QColor(Qt::white), 5}, {QColor(), 3}}) {
        const QColor ink = colour.isValid() ? colour : removes ? QColor(200, 0, 0) : Qt::black;
        p.setPen(QPen(ink, width, Qt::SolidLine, Qt::RoundCap));
        if (removes) {
            p.drawLine(5, 5, 18, 18);
            p.drawLine(18, 5, 5, 18);
        } else {
            p.drawEllipse(QRectF(4, 4, 15, 15));
            p.drawLine(7, 7, 16, 16);
        }
    }
    return pixmap;
}

// Where nothing takes the drop, a drop removes the entry, a copy (Ctrl) does
// nothing: the pointer there follows Ctrl. The drag keeps its pointer while
// its action stays "ignore", so it is set here when Ctrl changes.
class OutsidePointer final : public QObject {
public:
    OutsidePointer(QDrag& drag, std::function<bool()> outside)
        : QObject(&drag), m_drag(drag), m_outside(std::move(outside))
    {
        show(QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier);
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(e);
            show(key->key() == Qt::Key_Control ? e->type() == QEvent::KeyPress
                                               : bool(key->modifiers() & Qt::ControlModifier));
        }
        return QObject::eventFilter(watched, e);
    }

private:
    void show(bool copy)
    {
        const QPixmap pointer = dragPointer(!copy);
        m_drag.setDragCursor(pointer, Qt::IgnoreAction);
        if (QGuiApplication::overrideCursor() && m_outside())
            QGuiApplication::changeOverrideCursor(QCursor(pointer));
    }

    QDrag& m_drag;
    std::function<bool()> m_outside;
};

}  // namespace

int32_t dropIndex(const EntryLine& line, QPoint pos)
{
    const int at = line.vertical ? pos.y() : pos.x();
    int32_t last = 0;   // the last shown entry before pos, 1-based
    for (size_t i = 0; i < line.entries.size(); ++i) {
        const QRect& r = line.entries[i];
        if (r.isEmpty())
            continue;
        const int middle = line.vertical ? r.top() + r.height() / 2 : r.left() + r.width() / 2;
        if (at < middle)
            return int32_t(i + 1);
        last = int32_t(i + 1);
    }
    return last > 0 ? last + 1 : int32_t(line.entries.size()) + 1;
}

QRect insertionMark(const EntryLine& line, int32_t index)
{
    const size_t at = std::clamp<size_t>(size_t(std::max(index, 1) - 1), 0, line.entries.size());
    const QRect* before = nullptr;   // the shown entry the new one goes before
    for (size_t i = at; i < line.entries.size() && !before; ++i)
        before = line.entries[i].isEmpty() ? nullptr : &line.entries[i];
    const QRect* after = nullptr;    // ... or the one it follows
    for (size_t i = at; i-- > 0 && !after;)
        after = line.entries[i].isEmpty() ? nullptr : &line.entries[i];
    const QRect across = before ? *before : after ? *after : line.area.adjusted(2, 2, -2, -2);
    if (line.vertical) {
        const int y = before ? before->top() - 2 : after ? after->bottom() : across.top() + 2;
        return QRect(across.left(), y, across.width(), kMark);
    }
    const int x = before ? before->left() - 2 : after ? after->right() : across.left() + 2;
    return QRect(x, across.top(), kMark, across.height());
}

ZentribarEditing::ZentribarEditing(ZentribarWidget& widget) : m_widget(widget), m_menus(*this)
{
    m_viewConnection = control().ViewChanged.connect([this] { m_menus.scheduleRefresh(); });
    // Keys reach whatever has the focus in the control's window; the menus
    // drawn there have none of their own.
    qApp->installEventFilter(this);
}

ZentribarEditing::~ZentribarEditing()
{
    control().ViewChanged.disconnect(m_viewConnection);
}

MqZentribar& ZentribarEditing::control() const
{
    return *m_widget.control();
}

EntryLine ZentribarEditing::lineAt(QWidget* surface, QPoint pos) const
{
    if (auto* panel = dynamic_cast<MenuPanel*>(surface))
        return panel->rect().contains(pos) ? panel->line() : EntryLine{};
    const auto bar = surface == &m_widget ? m_widget.toolbarAt(pos) : nullptr;
    if (!bar)
        return {};
    const DockArea area = bar->dockArea();
    return {bar->tools(), area == DockArea::Left || area == DockArea::Right,
            m_widget.toolbarRect(bar->Name()), m_widget.entryRects(bar->Name())};
}

std::shared_ptr<ToolState> ZentribarEditing::entryAt(QWidget* surface, QPoint pos) const
{
    const EntryLine line = lineAt(surface, pos);
    for (size_t i = 0; i < line.entries.size(); ++i) {
        if (line.entries[i].contains(pos))
            return line.list->states()[i];
    }
    return nullptr;
}

bool ZentribarEditing::ownEntryIn(const QMimeData* mime) const
{
    return m_dragEntry && mime && mime->hasFormat(kEntryFormat);
}

// The tool whose ID is the dragged text; null for any other text.
std::shared_ptr<ToolState> ZentribarEditing::definitionOf(const QMimeData* mime) const
{
    if (!mime || !mime->hasText())
        return nullptr;
    const QString id = mime->text().trimmed();
    const auto tool = id.isEmpty() ? nullptr : control().tools()->find(id);
    return tool ? tool->state() : nullptr;
}

ZentribarEditing::Target ZentribarEditing::targetOf(QWidget* surface, const QDropEvent& event,
                                                    QPoint pos) const
{
    Target t;
    t.own = ownEntryIn(event.mimeData());
    const auto definition = t.own ? nullptr : definitionOf(event.mimeData());
    t.acceptable = control().configMode() && (t.own || definition);
    if (!t.acceptable)
        return t;
    t.line = lineAt(surface, pos);
    t.copy = t.own && (event.modifiers() & Qt::ControlModifier);
    if (!t.line.list)
        return t;
    t.index = dropIndex(t.line, pos);
    if (t.own && isSeparator(*m_dragEntry)) {
        t.allowed = separatorFits(*t.line.list, t.copy ? nullptr : m_dragEntry.get(), t.index);
    } else if (t.own) {
        t.allowed = (!t.copy && m_dragEntry->owner.lock() == t.line.list) ||
                    t.line.list->canHold(*m_dragEntry->definition);
    } else {
        t.definitionId = definition->shared().id;
        t.allowed = t.line.list->canHold(*definition);
    }
    t.refused = t.own && !t.allowed;
    return t;
}

void ZentribarEditing::dragMove(QWidget* surface, QDragMoveEvent* event, QPoint pos)
{
    const Target t = targetOf(surface, *event, pos);
    if (t.refused) {
        // Taken, with the not-allowed pointer, so that the ignored pointer
        // (a drop that takes the entry away) means outside every line only.
        setMark(nullptr, {});
        event->setDropAction(Qt::LinkAction);
        event->accept();
        return;
    }
    if (!t.allowed) {
        setMark(nullptr, {});
        // Something that may go elsewhere keeps the moves coming.
        if (event->type() == QEvent::DragEnter && t.acceptable)
            event->accept();
        else
            event->ignore();
        return;
    }
    setMark(surface, insertionMark(t.line, t.index));
    event->setDropAction(t.own && !t.copy ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
}

void ZentribarEditing::dragLeave(QWidget* surface)
{
    if (surface == m_markSurface)
        setMark(nullptr, {});
}

void ZentribarEditing::drop(QWidget* surface, QDropEvent* event, QPoint pos)
{
    setMark(nullptr, {});
    const Target t = targetOf(surface, *event, pos);
    bool placed = false;
    if (t.allowed) {
        guarded([&] {
            const auto from = t.own ? m_dragEntry->owner.lock() : nullptr;
            if (t.own)
                t.line.list->placeEntry(m_dragEntry, t.index, t.copy);
            else
                t.line.list->Add(t.definitionId, std::nullopt, t.index);
            placed = true;
            if (from)
                from->removeStraySeparators();
            t.line.list->removeStraySeparators();
        });
    }
    if (!placed)
        return event->ignore();
    event->setDropAction(t.own && !t.copy ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
}

void ZentribarEditing::setMark(QWidget* surface, QRect mark)
{
    if (m_markSurface == surface && m_mark == mark)
        return;
    const auto repaint = [this](QWidget* w) {
        if (w == &m_widget)
            m_widget.repaintViews();
        else if (w)
            w->update();
    };
    repaint(m_markSurface);
    m_markSurface = surface;
    m_mark = surface ? mark : QRect();
    repaint(m_markSurface);
}

void ZentribarEditing::paintMark(QPainter& p, const QWidget* surface) const
{
    if (surface == m_markSurface && !m_mark.isEmpty())
        p.fillRect(m_mark, m_widget.palette().color(QPalette::Text));
}

void ZentribarEditing::press(QWidget* surface, QPoint pos)
{
    m_pressEntry = control().configMode() ? entryAt(surface, pos) : nullptr;
    m_pressSurface = surface;
    m_pressPos = pos;
}

bool ZentribarEditing::move(QWidget* surface, QPoint pos)
{
    if (!m_pressEntry || surface != m_pressSurface ||
        (pos - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return false;
    runEntryDrag();
    return true;
}

void ZentribarEditing::runEntryDrag()
{
    const auto entry = std::move(m_pressEntry);
    m_pressEntry.reset();
    auto* mime = new QMimeData;
    mime->setData(kEntryFormat, QByteArray());
    if (!isSeparator(*entry))
        mime->setText(entry->shared().id);
    // Owned by the widget: an open menu it started from may close meanwhile.
    auto* drag = new QDrag(&m_widget);
    drag->setMimeData(mime);
    const auto tool = Tool::of(entry);
    QImage picture;
    if (isSeparator(*entry)) {
        picture = QImage(6, 20, QImage::Format_ARGB32);
        picture.fill(m_widget.palette().color(QPalette::Button));
        for (int y = 2; y < 18; ++y)
            picture.setPixelColor(3, y, m_widget.palette().color(QPalette::Mid));
    } else if (showsImage(*tool)) {
        picture = ToolPainter::toolImage(*tool->picture(PictureState::Normal),
                                         tool->UseMaskColor());
    }
    forms::setDragImage(*drag, picture, isSeparator(*entry) ? QString() : captionOf(*tool),
                        m_widget);
    // A refused place answers with the link action (see dragMove).
    drag->setDragCursor(dragPointer(false), Qt::LinkAction);
    auto* outside = new OutsidePointer(*drag, [this] { return !overEntryLine(QCursor::pos()); });
    // The drag eats the keys from the moment it runs: this filter goes in
    // after the drag's own, so that it sees them first.
    QTimer::singleShot(0, outside, [outside] { qApp->installEventFilter(outside); });
    m_dragEntry = entry;
    const Qt::DropAction done =
        drag->exec(Qt::MoveAction | Qt::CopyAction | Qt::LinkAction, Qt::MoveAction);
    delete outside;   // the drag object itself goes later
    m_dragEntry.reset();
    setMark(nullptr, {});
    // Dropped outside every toolbar and menu: the entry goes (a copy does
    // not). A drop where it may not go changes nothing.
    const bool copy = QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
    const auto list = entry->owner.lock();
    if (done == Qt::IgnoreAction && !copy && list && !overEntryLine(QCursor::pos())) {
        guarded([&] {
            list->Remove(rt::Variant(list->indexOf(entry.get())));
            list->removeStraySeparators();
        });
    }
}

bool ZentribarEditing::overEntryLine(QPoint global) const
{
    for (QWidget* w = QApplication::widgetAt(global); w; w = w->parentWidget()) {
        if (auto* panel = dynamic_cast<MenuPanel*>(w))
            return m_menus.holds(panel);
        if (m_widget.isView(w))
            return m_widget.toolbarAt(m_widget.mapFromGlobal(global)) != nullptr;
    }
    return false;
}

bool ZentribarEditing::addEntryActions(QMenu& menu, QWidget* surface, QPoint pos)
{
    if (!control().configMode())
        return false;
    const auto state = entryAt(surface, pos);
    if (!state || state->role != Tool::Role::Entry)
        return false;
    const auto list = state->owner.lock();
    const int32_t index = list->indexOf(state.get());
    QAction* group = menu.addAction(QStringLiteral("Begin a &Group"));
    group->setCheckable(true);
    group->setEnabled(index > 1);
    group->setChecked(startsGroup(*list, index));
    const std::weak_ptr<ToolState> entry = state;
    connect(group, &QAction::triggered, this, [this, entry](bool on) {
        if (const auto s = entry.lock())
            guarded([&] { setGroupStart(Tool::of(s), on); });
    });
    return true;
}

void ZentribarEditing::contextMenu(QWidget* surface, QPoint pos, QPoint globalPos)
{
    QMenu menu(surface);
    if (addEntryActions(menu, surface, pos))
        menu.exec(globalPos);
}

void ZentribarEditing::setGroupStart(const std::shared_ptr<Tool>& entry, bool on)
{
    const auto list = entry->state()->owner.lock();
    if (!list || entry->role() != Tool::Role::Entry)
        return;
    const int32_t index = list->indexOf(entry->state().get());
    const bool grouped = startsGroup(*list, index);
    if (on && !grouped && index > 1)
        list->Add(QString(), mqSeparator, index);
    else if (!on && grouped)
        list->Remove(rt::Variant(index - 1));
}

// ---- menus ------------------------------------------------------------------

void ZentribarEditing::menuToolClicked(const std::shared_ptr<Tool>& menuTool)
{
    m_menus.toolClicked(menuTool);
}

void ZentribarEditing::menuEntryClicked(MenuPanel* panel, const std::shared_ptr<Tool>& entry)
{
    m_menus.entryClicked(panel, entry);
}

void ZentribarEditing::closeMenus(size_t fromDepth)
{
    m_menus.close(fromDepth);
}

std::vector<MenuPanel*> ZentribarEditing::openMenus() const
{
    return m_menus.shown();
}

bool ZentribarEditing::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    auto* panel = dynamic_cast<MenuPanel*>(w);
    const bool ours = panel ? m_menus.holds(panel)
                            : m_widget.isVisible() && w->window() == m_widget.window();
    return ours && m_menus.keyPressed(*static_cast<QKeyEvent*>(event));
}

}  // namespace toolbar
