#pragma once
// The on-screen face of a toolbar control: draws its visible toolbars docked
// at the edges (by DockingFlags and PositionState) or floating, lets the
// developer click tools, drag toolbars, and hide or show them (context menu
// or a floating toolbar's close box). It only shows the model; every change
// goes through MqZentribar, which raises the events. A floating toolbar is a
// widget of its own beside this one, above the other controls of the form.
// Placing and arranging tools, and opening menus, is ZentribarEditing's.

#include "platform/toolbar/model/MqZentribar.h"
#include "platform/toolbar/ToolPainter.h"
#include "platform/toolbar/ToolbarLayout.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <memory>

class QRubberBand;
#include <vector>

namespace toolbar {

class ZentribarEditing;

class ZentribarWidget final : public QWidget {
    Q_OBJECT
public:
    explicit ZentribarWidget(std::shared_ptr<MqZentribar> control, QWidget* parent = nullptr);
    ~ZentribarWidget() override;

    const std::shared_ptr<MqZentribar>& control() const { return m_control; }
    QSize sizeHint() const override;

    // Geometry of what is shown (empty rectangles for what is not).
    QRect toolbarRect(const QString& toolbarName) const;
    QRect toolRect(const QString& toolbarName, int32_t index) const;   // 1-based entry
    std::shared_ptr<Tool> toolAt(QPoint pos) const;
    // The More Tools button of a toolbar cut at the end of its line.
    QRect moreToolsRect(const QString& toolbarName) const;
    // What the docked toolbars leave of the widget.
    QRect freeArea() const;
    std::shared_ptr<Toolbar> toolbarAt(QPoint pos) const;
    // Where each entry of the toolbar is, in order (empty for one not shown).
    std::vector<QRect> entryRects(const QString& toolbarName) const;
    // Repaints this widget and its floating toolbars.
    void repaintViews();
    // Whether w is this widget or the widget of one of its floating toolbars.
    bool isView(const QWidget* w) const;
    ZentribarEditing& editing() const { return *m_editing; }

    // What the developer's mouse does, callable from code.
    void setToolbarShown(const QString& toolbarName, bool shown);
    // Drags the toolbar by its grip to `to` (widget coordinates): change 9,
    // the move, change 10.
    void dragToolbar(const QString& toolbarName, QPoint to);

Q_SIGNALS:
    // The docked toolbars now leave another free area (queued after a layout).
    void freeAreaChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    class FloatingView;

    void scheduleLayout();
    void ensureLayout() const;
    void layoutNow();
    void scheduleFloatingViews();
    void updateFloatingViews();
    const BarItem* barItem(const QString& name) const;
    const BarItem* barAt(QPoint pos) const;
    const ToolItem* toolItemAt(QPoint pos) const;   // a tool, not a separator
    void paintBar(QPainter& p, const BarItem& item);
    // Where a toolbar dragged by its grip to `at` goes, and its outline there.
    DockPlace dockPlace(const Toolbar& bar, QPoint at) const;
    void beginDrag(const std::shared_ptr<Toolbar>& bar, QPoint at, QPoint grabOffset);
    // The grip's drag under the mouse: the outline and the move pointer.
    void trackDrag(QPoint at);
    void endDrag(QPoint at);
    void pressAt(QPoint pos);
    void releaseAt(QPoint pos);
    void showToolbarMenu(QPoint pos, QPoint globalPos);
    void showMoreTools(const BarItem& item);
    // The tip of the tool at pos (widget coordinates) over `over`.
    void showToolTip(QPoint pos, QPoint globalPos, QWidget* over);

    std::shared_ptr<MqZentribar> m_control;
    int32_t m_viewConnection = 0;
    bool m_layoutDirty = true;
    std::vector<BarItem> m_bars;
    QRect m_layoutArea;
    QRect m_free;
    QRect m_announcedFree;
    ToolPainter m_painter;   // its pictures last until the next layout
    std::shared_ptr<Tool> m_pressedTool;
    std::shared_ptr<Toolbar> m_dragBar;
    QPoint m_dragOffset;
    QPointer<QRubberBand> m_dragOutline;
    bool m_dragPointer = false;   // the move pointer is shown
    std::vector<QPointer<FloatingView>> m_floatingViews;
    bool m_floatingViewsPending = false;
    std::unique_ptr<ZentribarEditing> m_editing;
};

}  // namespace toolbar
