// Building toolbars and menus in Barwright's preview with a real mouse: a
// tool dragged out of the tool tree lands where it was dropped, an entry
// dragged to another toolbar moves and dragged off every toolbar goes, a
// separator comes from an entry's menu, and a menu opens on a click and takes
// a tool. Each is read back from the file that Apply writes.
#include "PlacingFixture.h"

using namespace desktop;

namespace {

// "Upper" holds Red and Green, "Lower" the menu tool, whose menu holds
// Yellow; Blue is on no toolbar.
QByteArray configuration()
{
    QJsonObject menu = colouredTool("ID_Menu", 4, 7);
    menu["Menu"] = entries({"ID_Yellow"});
    const auto bar = [](const QString& name, int row, const QStringList& ids) {
        return QJsonObject{{"Name", name}, {"DockingFlags", 31},
                           {"PositionState", QJsonArray{0, row, 0, 0, 0, 0, 0}},
                           {"Tools", entries(ids)}};
    };
    const QJsonObject config{
        {"format", "Zentribar configuration"},
        {"version", 1},
        {"tools", QJsonArray{colouredTool("ID_Red", 0), colouredTool("ID_Green", 1),
                             colouredTool("ID_Blue", 2), colouredTool("ID_Yellow", 3), menu}},
        {"toolbars", QJsonArray{bar("Upper", 0, {"ID_Red", "ID_Green"}),
                                bar("Lower", 1, {"ID_Menu"})}},
        {"pictures", QJsonArray{picture(kRed), picture(kGreen), picture(kBlue),
                                picture(kYellow), picture(kMagenta)}},
    };
    return QJsonDocument(config).toJson();
}

class BarwrightPlacing : public PlacingDesktop {
protected:
    QByteArray content() const override { return configuration(); }
};

TEST_F(BarwrightPlacing, AToolFromTheTreeLandsBetweenTheEntriesAndASeparatorGoesBeforeOne)
{
    const QRect red = waitForColour(preview, kRed), green = waitForColour(preview, kGreen);
    ASSERT_FALSE(red.isEmpty());
    ASSERT_FALSE(green.isEmpty());
    const QRect blue = waitForColour(panel, kBlue, kTreePicture);
    // Between Red and Green, nearer Green's left edge than Red's right one.
    const QPoint gap((red.right() + 2 * green.left()) / 3, green.center().y());
    dragTo(blue.center(), gap, markNear(gap));
    EXPECT_EQ(appliedTools("Upper", {"ID_Red", "ID_Blue", "ID_Green"}),
              QStringList({"ID_Red", "ID_Blue", "ID_Green"}));

    // Green's menu in the preview: its first item, "Begin a Group", puts a
    // separator before it (the toolbars to show or hide follow).
    d->activate(preview);
    const QRect moved = waitForColour(preview, kGreen);
    const std::vector<QRect> before = d->unmanagedWindows();   // a drag's leftovers
    d->click(moved.center(), 3);
    QRect menu;
    ASSERT_TRUE(waitFor(
        [&] {
            for (const QRect& r : d->unmanagedWindows())
                if (std::find(before.begin(), before.end(), r) == before.end())
                    menu = r;
            return !menu.isEmpty();
        },
        kPatience))
        << "no menu";
    d->click(QPoint(menu.center().x(), menu.top() + 12));   // its first item
    EXPECT_EQ(appliedTools("Upper", {"ID_Red", "ID_Blue", "|", "ID_Green"}),
              QStringList({"ID_Red", "ID_Blue", "|", "ID_Green"}));
}

TEST_F(BarwrightPlacing, AnEntryDraggedToAnotherToolbarMovesAndDraggedOffEveryToolbarGoes)
{
    const QRect red = waitForColour(preview, kRed);
    const QRect menuTool = waitForColour(preview, kMagenta);
    ASSERT_FALSE(red.isEmpty());
    ASSERT_FALSE(menuTool.isEmpty());
    // Right of the menu tool on "Lower": after it.
    const QPoint after(menuTool.right() + 14, menuTool.center().y());
    dragTo(red.center(), after, markNear(after));
    const QJsonObject moved = applyUntil([](const QJsonObject& c) {
        return toolbarTools(c, "Lower") == QStringList({"ID_Menu", "ID_Red"});
    });
    EXPECT_EQ(toolbarTools(moved, "Lower"), QStringList({"ID_Menu", "ID_Red"}));
    EXPECT_EQ(toolbarTools(moved, "Upper"), QStringList({"ID_Green"}));

    // Green into the middle of the preview, where no toolbar is.
    d->activate(preview);
    const QRect green = waitForColour(preview, kGreen);
    d->moveMouse(green.center());
    dragTo(green.center(), d->clientRect(preview).center(), dragging());
    EXPECT_EQ(appliedTools("Upper", {}), QStringList());
}

TEST_F(BarwrightPlacing, AMenuToolOpensItsMenuOnAClickAndATreeToolDroppedThereIsInIt)
{
    d->activate(preview);
    const QRect menuTool = waitForColour(preview, kMagenta);
    ASSERT_FALSE(menuTool.isEmpty());
    d->click(menuTool.center());
    const QRect yellow = waitForColour(preview, kYellow);
    ASSERT_FALSE(yellow.isEmpty()) << "the menu did not open";
    EXPECT_GT(yellow.top(), menuTool.bottom()) << "not below its tool";

    // Blue from the tree, onto the lower half of Yellow's row: after it.
    const QRect blue = waitForColour(panel, kBlue, kTreePicture);
    const QPoint below(yellow.center().x() + 20, yellow.bottom() + 1);
    dragTo(blue.center(), below, markNear(below));
    const QJsonObject written = applyUntil([](const QJsonObject& c) {
        return toolById(c, "ID_Menu")["Menu"].toArray().size() == 2;
    });
    EXPECT_EQ(ids(toolById(written, "ID_Menu")["Menu"].toArray()),
              QStringList({"ID_Yellow", "ID_Blue"}));
}

}  // namespace
