// Where a toolbar dragged by its grip lands, decided from the layout alone:
// drop points near each edge, on docked lines, and far from every edge.
#include "platform/toolbar/ToolbarLayout.h"

#include <QFont>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <functional>

using namespace toolbar;

namespace {

const QRect kArea(0, 0, 320, 200);

struct Drop {
    const char* what;
    const char* bar;                       // the toolbar dragged
    const char* hidden;                    // a toolbar not shown, or none
    int32_t flags;                         // the dragged toolbar's DockingFlags
    std::function<QPoint(QRect free)> at;  // the drop point, from the free area
    DockArea area;
    int16_t row;                           // -1: any
};

const int32_t kAll = mqDockTop | mqDockBottom | mqDockLeft | mqDockRight | mqFloating;

TEST(DockPlace, ADropNearAnEdgeDocksThereOnItsRowAndFarAwayFloats)
{
    const auto center = [](QRect f) { return f.center(); };
    const auto nearRight = [](QRect f) { return QPoint(f.right() - 5, 110); };
    const Drop drops[] = {
        {"on the top toolbar's line", "Left", nullptr, kAll,
         [](QRect f) { return QPoint(150, f.top() - 2); }, DockArea::Top, 0},
        {"just below the top lines", "Left", nullptr, kAll,
         [](QRect f) { return QPoint(150, f.top() + 10); }, DockArea::Top, 1},
        {"just below the menu bar", "Left", "Top", kAll,
         [](QRect f) { return QPoint(150, f.top() + 10); }, DockArea::Top, 0},
        {"at the bottom edge", "Top", nullptr, kAll,
         [](QRect f) { return QPoint(150, f.bottom() - 5); }, DockArea::Bottom, 0},
        {"on the left line", "Top", nullptr, kAll,
         [](QRect f) { return QPoint(f.left() - 2, 110); }, DockArea::Left, 0},
        {"just beside the left line", "Top", nullptr, kAll,
         [](QRect f) { return QPoint(f.left() + 10, 110); }, DockArea::Left, 1},
        {"at the right edge", "Top", nullptr, kAll, nearRight, DockArea::Right, 0},
        {"far from every edge", "Top", nullptr, kAll, center, DockArea::Floating, 0},
        {"at an edge it may not dock at", "Top", nullptr, mqDockTop | mqFloating, nearRight,
         DockArea::Floating, 0},
        {"far away, not allowed to float", "Left", nullptr, mqDockLeft, center, DockArea::Left,
         0},
        {"a menu bar far away stays docked", "Menu", nullptr, kAll, center, DockArea::Top, -1},
    };
    for (const Drop& d : drops) {
        SCOPED_TRACE(d.what);
        MqZentribar c;
        c.tools()->Add("ID_Open");
        c.tools()->Add("ID_File", mqMenu)->setName("&File");
        c.toolbars()->Add("Menu", 1)->tools()->Add("ID_File");
        c.toolbars()->Add("Top")->tools()->Add("ID_Open");
        auto left = c.toolbars()->Add("Left");
        left->setPositionState1(int16_t(DockArea::Left));
        left->tools()->Add("ID_Open");
        if (d.hidden)
            c.toolbars()->Item(QString::fromLatin1(d.hidden))->setVisible(false);
        const auto bar = c.toolbars()->Item(QString::fromLatin1(d.bar));
        bar->setDockingFlags(d.flags);

        const ToolbarLayout layout(c, QFontMetrics(QFont()), kArea);
        const QRect free = layout.freeArea();
        const QPoint at = d.at(free);
        const QPoint grab(4, 4);
        const DockPlace place = dockPlace(c, layout.bars(), kArea, free, *bar, at, grab);
        EXPECT_EQ(int(place.area), int(d.area));
        if (d.area == DockArea::Floating) {
            EXPECT_EQ(QPoint(place.left, place.top), at - grab);
            EXPECT_EQ(place.outline.topLeft(), at - grab);
            continue;
        }
        if (d.row >= 0) {
            EXPECT_EQ(place.row, d.row);
        }
        const bool vertical = d.area == DockArea::Left || d.area == DockArea::Right;
        EXPECT_EQ(place.offset, vertical ? at.y() - grab.y() : at.x() - grab.x());
        EXPECT_TRUE(kArea.contains(place.outline)) << "the outline stays in view";
    }
}

}  // namespace
