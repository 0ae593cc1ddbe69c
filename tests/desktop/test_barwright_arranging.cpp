// Arranging Barwright's preview with a real mouse and keyboard: a drop where
// the entry may not go changes nothing and shows another pointer than a drop
// off every toolbar (which takes the entry away, and its empty group with
// it); Ctrl copies; a move draws its separator at once; a drag shows what it
// carries; the preview's menus answer the keys; a toolbar dragged by its grip
// shows its outline and docks below the menu bar. Each is read back from the
// screen and from the file that Apply writes.
#include "PlacingFixture.h"

using namespace desktop;

namespace {

const QRgb kPurple = qRgb(128, 0, 128);

// A menu bar with "&Edit" (the magenta menu tool, its menu Blue, Yellow and
// the orange "&More", whose menu holds Cyan); "Upper" holds Red | Green |
// Yellow, "Lower" the menu tool and Red, "Bottom" Purple at the bottom edge.
QByteArray configuration()
{
    QJsonObject edit = colouredTool("ID_Edit", 4, 7);
    edit["Name"] = "&Edit";
    edit["Menu"] = entries({"ID_Blue", "ID_Yellow", "ID_More"});
    QJsonObject more = colouredTool("ID_More", 5, 7);
    more["Name"] = "&More";
    more["Menu"] = entries({"ID_Cyan"});
    const auto bar = [](const QString& name, int area, int row, const QJsonArray& tools) {
        return QJsonObject{{"Name", name}, {"DockingFlags", 31},
                           {"PositionState", QJsonArray{area, row, 0, 0, 0, 0, 0}},
                           {"Tools", tools}};
    };
    QJsonArray upper = entries({"ID_Red", "ID_Green", "ID_Yellow"});
    upper.insert(2, QJsonObject{{"Separator", true}});
    upper.insert(1, QJsonObject{{"Separator", true}});
    QJsonObject menuBar = bar("Menu Bar", 0, 0, entries({"ID_Edit"}));
    menuBar["Style"] = 1;
    const QJsonObject config{
        {"format", "Zentribar configuration"},
        {"version", 1},
        {"tools", QJsonArray{colouredTool("ID_Red", 0), colouredTool("ID_Green", 1),
                             colouredTool("ID_Blue", 2), colouredTool("ID_Yellow", 3), edit,
                             more, colouredTool("ID_Cyan", 6), colouredTool("ID_Purple", 7)}},
        {"toolbars", QJsonArray{menuBar, bar("Upper", 0, 0, upper),
                                bar("Lower", 0, 1, entries({"ID_Edit", "ID_Red"})),
                                bar("Bottom", 1, 0, entries({"ID_Purple"}))}},
        {"pictures", QJsonArray{picture(kRed), picture(kGreen), picture(kBlue), picture(kYellow),
                                picture(kMagenta), picture(kOrange), picture(kCyan),
                                picture(kPurple)}},
    };
    return QJsonDocument(config).toJson();
}

class BarwrightArranging : public PlacingDesktop {
protected:
    QByteArray content() const override { return configuration(); }

    // The hand stays until the pointer is none of `seen`; it keeps the one
    // it found.
    std::function<bool()> pointerOtherThan(std::vector<QImage> seen, QImage& found)
    {
        return [this, seen = std::move(seen), &found] {
            found = d->pointerImage();
            return !found.isNull() && std::find(seen.begin(), seen.end(), found) == seen.end();
        };
    }
    // How many pixels of the colour the preview shows now.
    int shown(QRgb colour) { return find(d->grabWindow(preview), colour).count; }
    bool waitForShown(QRgb colour, int pixels)
    {
        return waitFor([&] { return shown(colour) == pixels; }, kPatience);
    }
    // The upper entries' menu of the Lower toolbar's menu tool, opened by a click.
    void openEditMenu()
    {
        d->activate(preview);
        const QRect lower = waitForColour(preview, kMagenta);
        d->click(lower.center());
        ASSERT_TRUE(waitForShown(kBlue, kPicturePixels)) << "the menu did not open";
    }
    // Upper's Red (the first row, leftmost) and Lower's (after the menu tool).
    std::pair<QRect, QRect> reds()
    {
        const QRect both = waitForColour(preview, kRed);
        return {QRect(both.topLeft(), QSize(16, 16)),
                QRect(both.bottomRight() - QPoint(15, 15), QSize(16, 16))};
    }
    QStringList menuTools(const QJsonObject& c, const QString& id)
    {
        return ids(toolById(c, id)["Menu"].toArray());
    }
};

TEST_F(BarwrightArranging, ARefusedDropChangesNothingCtrlCopiesAndADropOffEveryToolbarRemoves)
{
    const QRect upperRed = reds().first, lowerRed = reds().second;
    const QRect green = waitForColour(preview, kGreen), yellow = waitForColour(preview, kYellow);
    openEditMenu();   // it holds Yellow too
    const QRect blue = waitForColour(preview, kBlue);
    ASSERT_LT(yellow.bottom(), blue.top()) << "Upper's Yellow is not above the menu";
    const QImage arrow = d->pointerImage();

    // Upper's Yellow onto Green's left half (allowed: a move), then over the
    // menu that holds Yellow already: refused, with another pointer.
    QImage moving, refused, again, removing;
    const QPoint leftOfGreen(green.left() + 2, green.center().y());
    d->moveMouse(yellow.center());
    d->press();
    const auto marked = markNear(leftOfGreen);
    EXPECT_TRUE(handTo(yellow.center(), leftOfGreen,
                       [&] { return marked() && pointerOtherThan({arrow}, moving)(); }))
        << "no move shown on its own toolbar";
    EXPECT_TRUE(handTo(leftOfGreen, QPoint(blue.center().x(), blue.bottom() + 4),
                       pointerOtherThan({arrow, moving}, refused)))
        << "no other pointer over the menu";
    d->release();
    // The next press comes once this drag has ended.
    EXPECT_TRUE(waitFor([&] { return d->pointerImage() == arrow; }, kPatience))
        << "the refused drag does not end";
    // Upper's Red onto Lower, which holds Red: refused the same way.
    const QPoint onLowerRed(lowerRed.right() - 2, lowerRed.center().y());
    EXPECT_TRUE(dragTo(upperRed.center(), onLowerRed, pointerOtherThan({arrow, moving}, again)));
    EXPECT_EQ(again, refused) << "another pointer where the tool is already";

    // Green with Ctrl onto Lower, after Red: a copy.
    d->keyDown(QStringLiteral("ctrl"));
    EXPECT_TRUE(dragTo(green.center(), onLowerRed,
                       markNear(QPoint(lowerRed.right() + 5, onLowerRed.y()))))
        << "no insertion mark for the copy";
    d->keyUp(QStringLiteral("ctrl"));
    const QJsonObject copied = applyUntil([](const QJsonObject& c) {
        return toolbarTools(c, "Lower").size() == 3;
    });
    EXPECT_EQ(toolbarTools(copied, "Lower"), QStringList({"ID_Edit", "ID_Red", "ID_Green"}));
    EXPECT_EQ(toolbarTools(copied, "Upper"),
              QStringList({"ID_Red", "|", "ID_Green", "|", "ID_Yellow"}));
    EXPECT_EQ(menuTools(copied, "ID_Edit"), QStringList({"ID_Blue", "ID_Yellow", "ID_More"}));

    // Upper's Green off every toolbar and menu: it goes, its group with it,
    // and the pointer says so before the drop (with Ctrl held there, a copy
    // that would change nothing, it says so too); the drag shows Green beside it.
    d->activate(preview);
    const QRect client = d->clientRect(preview);
    const QPoint away = client.bottomRight() - QPoint(60, 60);
    bool pictureNearPointer = false;
    const auto pointerIs = [&](const QImage& pointer) {
        return waitFor([&] { return d->pointerImage() == pointer; }, kPatience);
    };
    dragTo(
        green.center(), away,
        [&] {
            if (!pointerOtherThan({arrow, moving, refused}, removing)())
                return false;
            pictureNearPointer =
                find(d->grab(QRect(away, QSize(48, 48))), kGreen).count == kPicturePixels;
            return pictureNearPointer;
        },
        [&] {
            d->keyDown(QStringLiteral("ctrl"));
            EXPECT_TRUE(pointerIs(refused)) << "a copy outside shows the removing pointer";
            d->keyUp(QStringLiteral("ctrl"));
            EXPECT_TRUE(pointerIs(removing)) << "the removing pointer does not come back";
        });
    EXPECT_NE(removing, refused) << "a drop that removes looks like a refused one";
    EXPECT_TRUE(pictureNearPointer) << "the drag does not show the tool's picture";
    EXPECT_EQ(appliedTools("Upper", {"ID_Red", "|", "ID_Yellow"}),
              QStringList({"ID_Red", "|", "ID_Yellow"}));
}

TEST_F(BarwrightArranging, AMoveDrawsItsSeparatorAtOnceAndATreeDragShowsThePicture)
{
    // Yellow onto the left half of Green: Red | Yellow Green.
    d->activate(preview);
    const QRect red = reds().first, green = waitForColour(preview, kGreen);
    const QRect yellow = waitForColour(preview, kYellow);
    const QPoint leftHalf(green.left() + 2, green.center().y());
    dragTo(yellow.center(), leftHalf, markNear(leftHalf));
    // The separator between Red and Yellow, drawn without any other event.
    QRect moved;
    const bool drawn = waitFor(
        [&] {
            const QRect client = d->clientRect(preview);
            const QImage shot = d->grabWindow(preview);
            moved = find(shot, kYellow).box;
            if (moved.left() > green.left() - client.left() || moved.isEmpty())
                return false;
            const int y = moved.center().y();
            const QRgb face = shot.pixel(red.right() - client.left() + 2, y);
            int marks = 0;
            for (int x = red.right() - client.left() + 2; x < moved.left() - 1; ++x)
                marks += shot.pixel(x, y) != face ? 1 : 0;
            return marks > 0;
        },
        kPatience);
    EXPECT_TRUE(drawn) << "no separator drawn after the move";
    EXPECT_EQ(appliedTools("Upper", {"ID_Red", "|", "ID_Yellow", "ID_Green"}),
              QStringList({"ID_Red", "|", "ID_Yellow", "ID_Green"}));

    // Blue out of the tool tree: its picture goes beside the pointer.
    const QRect blue = waitForColour(panel, kBlue, kTreePicture);
    const QRect client = d->clientRect(preview);
    const QPoint away = client.bottomRight() - QPoint(60, 60);
    bool pictureNearPointer = false;
    dragTo(blue.center(), away, [&] {
        pictureNearPointer = find(d->grab(QRect(away, QSize(48, 48))), kBlue).count >=
                             kTreePicture * kTreePicture;
        return pictureNearPointer;
    });
    EXPECT_TRUE(pictureNearPointer) << "the tree's drag does not show the tool's picture";
}

TEST_F(BarwrightArranging, TheKeysOpenChooseAndCloseThePreviewsMenus)
{
    d->activate(preview);
    ASSERT_FALSE(waitForColour(preview, kRed).isEmpty());
    d->key(QStringLiteral("alt+e"));
    ASSERT_TRUE(waitForShown(kBlue, kPicturePixels)) << "Alt+E opened no menu";
    // Down, Down, Up, Down reaches "More"; Right opens its menu.
    for (const char* k : {"Down", "Down", "Up", "Down", "Right"})
        d->key(QLatin1String(k));
    EXPECT_TRUE(waitForShown(kCyan, kPicturePixels)) << "the arrow keys did not reach More";
    d->key(QStringLiteral("Escape"));
    EXPECT_TRUE(waitForShown(kCyan, 0)) << "Esc left the sub-menu open";
    EXPECT_EQ(shown(kBlue), kPicturePixels) << "Esc closed more than the sub-menu";
    d->key(QStringLiteral("Escape"));
    EXPECT_TRUE(waitForShown(kBlue, 0)) << "Esc left the menu open";

    // F10 opens it too; Return on "More" opens its menu.
    d->key(QStringLiteral("F10"));
    ASSERT_TRUE(waitForShown(kBlue, kPicturePixels)) << "F10 opened no menu";
    d->key(QStringLiteral("Up"));   // round to the last entry
    d->key(QStringLiteral("Return"));
    EXPECT_TRUE(waitForShown(kCyan, kPicturePixels)) << "Return did not open More";
    d->key(QStringLiteral("Left"));
    EXPECT_TRUE(waitForShown(kCyan, 0)) << "Left left the sub-menu open";
}

TEST_F(BarwrightArranging, AToolbarDraggedByItsGripShowsItsOutlineAndDocksBelowTheMenuBar)
{
    d->activate(preview);
    const QRect client = d->clientRect(preview);
    const QRect purple = waitForColour(preview, kPurple);
    ASSERT_GT(purple.top(), client.center().y()) << "Bottom is not at the bottom";
    const QImage arrow = d->pointerImage();
    // Just below the docked rows (Upper and Lower) at the top.
    const QRect lower = find(d->grabWindow(preview), kMagenta).box.translated(client.topLeft());
    const QPoint target(client.center().x(), lower.bottom() + 12);
    const QRect outlineArea(client.left() + 4, lower.bottom() + 3, client.width() - 8, 10);
    const QImage before = d->grab(outlineArea);
    const QPoint grip(purple.left() - 10, purple.center().y());
    d->moveMouse(grip);
    d->press();
    QImage pointer;
    for (int i = 1; i <= 10; ++i)
        d->moveMouse(grip + (target - grip) * i / 10);
    bool outlined = false;
    for (int i = 0; i < kPatience / 100 && !outlined; ++i) {
        outlined = waitFor(
            [&] { return pointerOtherThan({arrow}, pointer)() && d->grab(outlineArea) != before; },
            100);
        if (!outlined)
            d->moveMouse(target + QPoint(0, (i + 1) % 2));
    }
    d->release();
    EXPECT_TRUE(outlined) << "no outline below the docked rows, or no move pointer";
    const auto atTop = [&](const QRect& box) { return box.top() < client.height() / 2; };
    const Found docked = BarwrightPreviewDesktop::waitForColour(preview, kPurple, atTop);
    EXPECT_LT(docked.box.top(), client.height() / 2) << "not docked at the top";
    EXPECT_GT(docked.box.top(), lower.bottom() - client.top()) << "not below the docked rows";
    const auto dockedAtTop = [](const QJsonObject& c) {
        for (const QJsonValue bar : c[QStringLiteral("toolbars")].toArray())
            if (bar[QStringLiteral("Name")].toString() == "Bottom")
                return bar[QStringLiteral("PositionState")][0].toInt() == 0;
        return false;
    };
    EXPECT_TRUE(dockedAtTop(applyUntil(dockedAtTop))) << "the file has it elsewhere";
}

}  // namespace
