// Where windows open: a dialog with no place of its own opens centred over
// its owner, and a window kept on the second of two screens comes back there
// (not pulled onto the first) in the next session, with its dialogs beside it.
#include "BarwrightFixture.h"

using namespace desktop;

namespace {

inline const QString kNewToolbar = QStringLiteral("^New Toolbar$");

// The centres of two rectangles, a pixel apart at most (halves round).
void expectCentredOver(const QRect& inner, const QRect& outer)
{
    const QPoint off = (inner.topLeft() + inner.bottomRight()) -
                       (outer.topLeft() + outer.bottomRight());
    EXPECT_LE(std::abs(off.x()), 2) << "off by " << off.x() / 2 << " across";
    EXPECT_LE(std::abs(off.y()), 2) << "off by " << off.y() / 2 << " down";
}

// The panel's frame moved to have its centre at `centre`.
QRect movePanel(Desktop& d, WindowId panel, QPoint centre)
{
    const QRect frame = d.frameRect(panel);
    EXPECT_TRUE(d.moveWindow(panel, centre - QPoint(frame.width() / 2, frame.height() / 2)));
    return d.frameRect(panel);
}

class BarwrightTwoScreens : public BarwrightDesktop {
public:
    BarwrightTwoScreens() { screens = Desktop::Screens::Two; }
};

}  // namespace

TEST_F(BarwrightDesktop, ToolAndToolbarDialogsWithNoSavedPlaceOpenCentredOverThePanel)
{
    const QRect over = movePanel(*d, panel, d->screens()[0].center() + QPoint(60, 40));
    const WindowId tool = newTool();
    ASSERT_NE(tool, 0u);
    expectCentredOver(d->frameRect(tool), over);
    d->key(QStringLiteral("Escape"));
    ASSERT_TRUE(d->waitForNoWindow(kNewTool));

    d->activate(panel);
    d->key(QStringLiteral("alt+t"));
    d->key(QStringLiteral("alt+n"));
    const WindowId toolbar = appeared(kNewToolbar);
    ASSERT_NE(toolbar, 0u);
    expectCentredOver(d->frameRect(toolbar), over);
}

TEST_F(BarwrightTwoScreens, APanelKeptOnTheSecondScreenComesBackThereWithItsDialogs)
{
    const QRect second = d->screens()[1];
    const QRect kept = movePanel(*d, panel, second.center() + QPoint(200, 100));
    ASSERT_TRUE(second.contains(kept)) << "the panel did not move onto the second screen";
    endSession();

    startSession();
    EXPECT_EQ(d->frameRect(panel), kept);
    // A dialog with no place of its own opens on its owner's screen, as
    // near its centre as that screen lets it.
    const WindowId tool = newTool();
    ASSERT_NE(tool, 0u);
    EXPECT_TRUE(second.contains(d->frameRect(tool))) << "the tool dialog opened elsewhere";
}
