#include "platform/toolbar/ZentribarWidget.h"

#include "platform/toolbar/Guarded.h"
#include "platform/toolbar/ZentribarEditing.h"

#include <QContextMenuEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QToolTip>

#include <algorithm>

namespace toolbar {

Q_LOGGING_CATEGORY(lcToolbarView, "bw.toolbar.view", QtInfoMsg)

namespace {

constexpr int kTitle = ToolbarLayout::kTitle;

}  // namespace

// A floating toolbar's own widget, beside the control's widget in the same
// parent and raised above the other controls there, as a floating toolbar
// window is. The control's widget lays it out, draws it and takes its mouse.
class ZentribarWidget::FloatingView final : public QWidget {
public:
    FloatingView(ZentribarWidget* owner, QWidget* parent) : QWidget(parent), m_owner(owner)
    {
        setAcceptDrops(true);
    }

    std::shared_ptr<Toolbar> bar;

protected:
    void paintEvent(QPaintEvent*) override
    {
        m_owner->ensureLayout();
        for (const auto& item : m_owner->m_bars) {
            if (item.bar == bar && bar->dockArea() == DockArea::Floating) {
                QPainter p(this);
                p.translate(-item.rect.topLeft());
                m_owner->paintBar(p, item);
                m_owner->m_editing->paintMark(p, m_owner);
            }
        }
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_owner->pressAt(ownerPos(event->position()));
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (m_owner->m_editing->move(m_owner, ownerPos(event->position())))
            m_owner->m_pressedTool.reset();
        else if (m_owner->m_dragBar)
            m_owner->trackDrag(ownerPos(event->position()));
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_owner->releaseAt(ownerPos(event->position()));
    }
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        m_owner->showToolbarMenu(ownerPos(event->pos()), event->globalPos());
    }
    // Drops on a floating toolbar are the owner's, in its coordinates.
    void dragEnterEvent(QDragEnterEvent* event) override { dragMoveEvent(event); }
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        m_owner->m_editing->dragMove(m_owner, event, ownerPos(event->position()));
    }
    void dragLeaveEvent(QDragLeaveEvent*) override { m_owner->m_editing->dragLeave(m_owner); }
    void dropEvent(QDropEvent* event) override
    {
        m_owner->m_editing->drop(m_owner, event, ownerPos(event->position()));
    }
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QWidget::event(event);
        const auto* help = static_cast<QHelpEvent*>(event);
        m_owner->showToolTip(m_owner->mapFromGlobal(help->globalPos()), help->globalPos(), this);
        return true;
    }

private:
    QPoint ownerPos(QPointF local) const
    {
        return m_owner->mapFromGlobal(mapToGlobal(local.toPoint()));
    }

    ZentribarWidget* m_owner;
};

ZentribarWidget::ZentribarWidget(std::shared_ptr<MqZentribar> control, QWidget* parent)
    : QWidget(parent), m_control(std::move(control)), m_painter(*m_control)
{
    setMouseTracking(false);
    // The free area shows what lies beneath the control, as a form's own
    // area does beside its docked toolbars.
    setAutoFillBackground(false);
    setAcceptDrops(true);
    m_viewConnection = m_control->ViewChanged.connect([this] { scheduleLayout(); });
    m_editing = std::make_unique<ZentribarEditing>(*this);
}

ZentribarWidget::~ZentribarWidget()
{
    if (m_dragPointer)
        QGuiApplication::restoreOverrideCursor();
    m_editing.reset();
    m_control->ViewChanged.disconnect(m_viewConnection);
    for (const auto& view : m_floatingViews)
        delete view.data();
}

void ZentribarWidget::scheduleLayout()
{
    m_layoutDirty = true;
    update();
}

void ZentribarWidget::ensureLayout() const
{
    // A hidden widget learns of a resize only when shown.
    if (m_layoutDirty || m_layoutArea != rect())
        const_cast<ZentribarWidget*>(this)->layoutNow();
}

void ZentribarWidget::layoutNow()
{
    m_layoutDirty = false;
    m_painter.clear();
    m_layoutArea = rect();
    ToolbarLayout layout(*m_control, fontMetrics(), m_layoutArea);
    m_bars = std::move(layout.bars());
    m_free = layout.freeArea();
    scheduleFloatingViews();
}

QRect ZentribarWidget::freeArea() const
{
    ensureLayout();
    return m_free;
}

QSize ZentribarWidget::sizeHint() const
{
    return {480, 240};
}

void ZentribarWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_layoutDirty = true;
    scheduleFloatingViews();
}

void ZentribarWidget::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    scheduleFloatingViews();
}

void ZentribarWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    scheduleFloatingViews();
}

void ZentribarWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    scheduleFloatingViews();
}

void ZentribarWidget::scheduleFloatingViews()
{
    if (m_floatingViewsPending)
        return;
    m_floatingViewsPending = true;
    QMetaObject::invokeMethod(this, [this] { updateFloatingViews(); }, Qt::QueuedConnection);
}

void ZentribarWidget::updateFloatingViews()
{
    ensureLayout();
    m_floatingViewsPending = false;
    QWidget* host = parentWidget() ? parentWidget() : this;
    const QPoint origin = host == this ? QPoint(0, 0) : pos();
    size_t n = 0;
    for (const auto& item : m_bars) {
        if (item.bar->dockArea() != DockArea::Floating)
            continue;
        if (n == m_floatingViews.size())
            m_floatingViews.emplace_back();
        auto& view = m_floatingViews[n++];
        if (!view)
            view = new FloatingView(this, host);
        view->bar = item.bar;
        view->setFont(font());
        view->setGeometry(item.rect.translated(origin));
        view->setVisible(!isHidden());
        view->raise();
        view->update();
    }
    for (; n < m_floatingViews.size(); ++n) {
        if (const auto& view = m_floatingViews[n]) {
            view->hide();
            view->bar.reset();
        }
    }
    if (m_free != m_announcedFree) {
        m_announcedFree = m_free;
        Q_EMIT freeAreaChanged();
    }
}

const BarItem* ZentribarWidget::barItem(const QString& name) const
{
    ensureLayout();
    for (const auto& item : m_bars) {
        if (item.bar->Name().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return &item;
    }
    return nullptr;
}

const BarItem* ZentribarWidget::barAt(QPoint pos) const
{
    ensureLayout();
    for (auto it = m_bars.rbegin(); it != m_bars.rend(); ++it) {   // floating ones on top
        if (it->rect.contains(pos))
            return &*it;
    }
    return nullptr;
}

QRect ZentribarWidget::toolbarRect(const QString& name) const
{
    const BarItem* item = barItem(name);
    return item ? item->rect : QRect();
}

QRect ZentribarWidget::toolRect(const QString& name, int32_t index) const
{
    const BarItem* item = barItem(name);
    if (!item || index < 1 || index > item->bar->tools()->Count())
        return {};
    const auto tool = item->bar->tools()->Item(index);
    for (const auto& t : item->tools) {
        if (t.tool == tool)
            return t.rect;
    }
    return {};
}

const ToolItem* ZentribarWidget::toolItemAt(QPoint pos) const
{
    const BarItem* item = barAt(pos);
    if (!item)
        return nullptr;
    for (const auto& t : item->tools) {
        if (t.rect.contains(pos) && t.tool->role() != Tool::Role::Separator)
            return &t;
    }
    return nullptr;
}

std::shared_ptr<Tool> ZentribarWidget::toolAt(QPoint pos) const
{
    const ToolItem* item = toolItemAt(pos);
    return item ? item->tool : nullptr;
}

QRect ZentribarWidget::moreToolsRect(const QString& name) const
{
    const BarItem* item = barItem(name);
    return item ? item->moreTools : QRect();
}

bool ZentribarWidget::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    showToolTip(help->pos(), help->globalPos(), this);
    return true;
}

void ZentribarWidget::showToolTip(QPoint pos, QPoint globalPos, QWidget* over)
{
    if (!m_control->ShowTooltips()) {
        QToolTip::hideText();
        return;
    }
    const ToolItem* found = toolItemAt(pos);
    if (!found) {
        QToolTip::hideText();
        return;
    }
    const Tool& t = *found->tool;
    QString tip = t.TooltipText().isEmpty() ? captionOf(t) : t.TooltipText();
    const QString keys = shownShortcut(t, *m_control);
    if (!keys.isEmpty())
        tip += QStringLiteral(" (") + keys + QLatin1Char(')');
    // Shown while the pointer stays over the tool.
    const QRect area(over->mapFromGlobal(mapToGlobal(found->rect.topLeft())), found->rect.size());
    QToolTip::showText(globalPos, tip, over, area);
}

std::shared_ptr<Toolbar> ZentribarWidget::toolbarAt(QPoint pos) const
{
    const BarItem* item = barAt(pos);
    return item ? item->bar : nullptr;
}

std::vector<QRect> ZentribarWidget::entryRects(const QString& name) const
{
    const BarItem* item = barItem(name);
    if (!item)
        return {};
    std::vector<QRect> rects;
    auto shown = item->tools.begin();   // the shown ones, in the same order
    for (const auto& state : item->bar->tools()->states()) {
        const bool here = shown != item->tools.end() && shown->tool->state() == state;
        rects.push_back(here ? (shown++)->rect : QRect());
    }
    return rects;
}

void ZentribarWidget::repaintViews()
{
    update();
    for (const auto& view : m_floatingViews) {
        if (view)
            view->update();
    }
}

bool ZentribarWidget::isView(const QWidget* w) const
{
    return w == this || std::any_of(m_floatingViews.begin(), m_floatingViews.end(),
                                    [w](const auto& view) { return view == w; });
}

void ZentribarWidget::paintEvent(QPaintEvent*)
{
    ensureLayout();
    QPainter p(this);
    if (m_control->Visible()) {
        const QRegion docks = QRegion(rect()).subtracted(m_free);
        for (const QRect& r : docks)
            p.fillRect(r, palette().color(QPalette::Window));
    }
    for (const auto& item : m_bars) {
        if (item.bar->dockArea() != DockArea::Floating)   // drawn by its own view
            paintBar(p, item);
    }
    m_editing->paintMark(p, this);
}

void ZentribarWidget::paintBar(QPainter& p, const BarItem& item)
{
    const QPalette& pal = palette();
    const Toolbar& bar = *item.bar;
    p.fillRect(item.rect, pal.color(QPalette::Button));
    p.setPen(pal.color(QPalette::Mid));
    p.drawRect(item.rect.adjusted(0, 0, -1, -1));
    if (bar.dockArea() == DockArea::Floating) {
        p.fillRect(item.grip, pal.color(QPalette::Highlight));
        p.setPen(pal.color(QPalette::HighlightedText));
        p.drawText(item.grip.adjusted(3, 0, -kTitle, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   displayText(bar.Name()));
        if (!item.closeBox.isEmpty()) {
            p.drawLine(item.closeBox.topLeft(), item.closeBox.bottomRight());
            p.drawLine(item.closeBox.topRight(), item.closeBox.bottomLeft());
        }
    } else if (bar.DisplayGrabHandles() && bar.Style() != 1) {
        p.setPen(pal.color(QPalette::Dark));
        const QRect g = item.grip.adjusted(2, 3, -2, -3);
        for (int k = 0; k < 2; ++k) {
            if (item.vertical)
                p.drawLine(g.left(), g.top() + 2 * k, g.right(), g.top() + 2 * k);
            else
                p.drawLine(g.left() + 2 * k, g.top(), g.left() + 2 * k, g.bottom());
        }
    }
    for (const auto& t : item.tools)
        m_painter.paintTool(p, palette(), bar, t);
    if (!item.moreTools.isEmpty()) {   // a chevron pointing along the toolbar
        p.save();
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(pal.color(QPalette::ButtonText));
        const QPoint c = item.moreTools.center();
        for (int k = 0; k < 2; ++k) {
            const int d = 4 * k - 3;
            if (item.vertical) {
                p.drawLine(c + QPoint(-3, d), c + QPoint(0, d + 3));
                p.drawLine(c + QPoint(0, d + 3), c + QPoint(3, d));
            } else {
                p.drawLine(c + QPoint(d, -3), c + QPoint(d + 3, 0));
                p.drawLine(c + QPoint(d + 3, 0), c + QPoint(d, 3));
            }
        }
        p.restore();
    }
}

void ZentribarWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressAt(event->position().toPoint());
}

void ZentribarWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_editing->move(this, event->position().toPoint())) {
        m_pressedTool.reset();   // the press began a drag of the entry
    } else if (m_dragBar) {
        trackDrag(event->position().toPoint());
        event->accept();
    }
}

void ZentribarWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        releaseAt(event->position().toPoint());
}

void ZentribarWidget::pressAt(QPoint pos)
{
    m_editing->press(this, pos);
    const BarItem* item = barAt(pos);
    if (!item)
        return;
    if (!item->closeBox.isEmpty() && item->closeBox.contains(pos)) {
        const QString name = item->bar->Name();
        guarded([&] { setToolbarShown(name, false); });
        return;
    }
    if (item->grip.contains(pos) && !(item->bar->DockingFlags() & mqLocked)) {
        const auto bar = item->bar;
        const QPoint offset = pos - item->rect.topLeft();
        guarded([&] { beginDrag(bar, pos, offset); });
        return;
    }
    if (item->moreTools.contains(pos)) {
        showMoreTools(*item);
        return;
    }
    m_pressedTool = toolAt(pos);
}

void ZentribarWidget::releaseAt(QPoint pos)
{
    if (m_dragBar) {
        guarded([&] { endDrag(pos); });
        return;
    }
    const auto pressed = std::move(m_pressedTool);
    m_pressedTool.reset();
    if (!pressed || toolAt(pos) != pressed) {
        if (!pressed)
            m_editing->closeMenus();   // a click beside the tools
        return;
    }
    if (pressed->Type() == mqMenu) {
        m_editing->menuToolClicked(pressed);
        return;
    }
    m_editing->closeMenus();
    guarded([&] { m_control->clickTool(pressed); });
}

void ZentribarWidget::showMoreTools(const BarItem& item)
{
    // The entries past the end of the toolbar, as a menu below the button.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const auto& entry : item.hidden) {
        if (entry->role() == Tool::Role::Separator) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(captionOf(*entry));
        if (const forms::Picture pic = entry->picture(PictureState::Normal); pic && showsImage(*entry))
            action->setIcon(QPixmap::fromImage(m_painter.image(pic, entry->UseMaskColor())));
        action->setEnabled(entry->Enabled() || m_control->configMode());
        const std::weak_ptr<Tool> weak = entry;
        connect(action, &QAction::triggered, this, [this, weak] {
            if (const auto tool = weak.lock())
                guarded([&] { m_control->clickTool(tool); });
        });
    }
    const QRect r = item.moreTools;
    menu->popup(mapToGlobal(item.vertical ? r.topRight() + QPoint(1, 0)
                                          : r.bottomLeft() + QPoint(0, 1)));
}

void ZentribarWidget::contextMenuEvent(QContextMenuEvent* event)
{
    showToolbarMenu(event->pos(), event->globalPos());
}

void ZentribarWidget::dragEnterEvent(QDragEnterEvent* event)
{
    m_editing->dragMove(this, event, event->position().toPoint());
}

void ZentribarWidget::dragMoveEvent(QDragMoveEvent* event)
{
    m_editing->dragMove(this, event, event->position().toPoint());
}

void ZentribarWidget::dragLeaveEvent(QDragLeaveEvent*)
{
    m_editing->dragLeave(this);
}

void ZentribarWidget::dropEvent(QDropEvent* event)
{
    m_editing->drop(this, event, event->position().toPoint());
}

void ZentribarWidget::showToolbarMenu(QPoint pos, QPoint globalPos)
{
    QMenu menu(this);
    // An entry's own commands first (configuration mode), then the toolbars.
    if (m_editing->addEntryActions(menu, this, pos))
        menu.addSeparator();
    for (const auto& bar : *m_control->toolbars()) {
        if (bar->Style() == 1)
            continue;
        QAction* action = menu.addAction(displayText(bar->Name()));
        action->setCheckable(true);
        action->setChecked(bar->Visible());
        action->setEnabled(!bar->Visible() || bar->AllowHiding());
        const QString name = bar->Name();
        connect(action, &QAction::toggled, this, [this, name](bool on) {
            guarded([&] { setToolbarShown(name, on); });
        });
    }
    if (!menu.isEmpty())
        menu.exec(globalPos);
}

void ZentribarWidget::setToolbarShown(const QString& name, bool shown)
{
    const auto bar = m_control->toolbars()->Item(name);
    if (!shown && !bar->AllowHiding())
        return;
    bar->setVisible(shown);   // raises 3 or 0
}

void ZentribarWidget::beginDrag(const std::shared_ptr<Toolbar>& bar, QPoint, QPoint grabOffset)
{
    m_dragBar = bar;
    m_dragOffset = grabOffset;
    m_control->raise(change::DragBegins, bar, nullptr);
}

DockPlace ZentribarWidget::dockPlace(const Toolbar& bar, QPoint at) const
{
    ensureLayout();
    return toolbar::dockPlace(*m_control, m_bars, m_layoutArea, m_free, bar, at, m_dragOffset);
}

void ZentribarWidget::trackDrag(QPoint at)
{
    if (!m_dragBar)
        return;
    if (!m_dragPointer) {
        QGuiApplication::setOverrideCursor(Qt::SizeAllCursor);
        m_dragPointer = true;
    }
    QWidget* host = parentWidget() ? parentWidget() : this;
    if (!m_dragOutline)
        m_dragOutline = new QRubberBand(QRubberBand::Rectangle, host);
    const QPoint origin = host == this ? QPoint(0, 0) : pos();
    m_dragOutline->setGeometry(dockPlace(*m_dragBar, at).outline.translated(origin));
    m_dragOutline->show();
    m_dragOutline->raise();
}

void ZentribarWidget::endDrag(QPoint at)
{
    const auto bar = std::move(m_dragBar);
    m_dragBar.reset();
    if (m_dragOutline)
        m_dragOutline->hide();
    if (m_dragPointer) {
        QGuiApplication::restoreOverrideCursor();
        m_dragPointer = false;
    }
    if (!bar)
        return;
    const DockPlace place = dockPlace(*bar, at);
    bar->moveTo(place.area, place.row, place.offset, place.left, place.top);
    m_control->raise(change::DragEnds, bar, nullptr);
}

void ZentribarWidget::dragToolbar(const QString& name, QPoint to)
{
    const auto bar = m_control->toolbars()->Item(name);
    const BarItem* item = barItem(name);
    if (!item || (bar->DockingFlags() & mqLocked))
        return;
    const QPoint grab = item->grip.center();
    beginDrag(bar, grab, grab - item->rect.topLeft());
    endDrag(to);
}

}  // namespace toolbar
