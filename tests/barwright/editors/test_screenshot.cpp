// The dialogs grabbed offscreen, each tab that has fields. With
// BW_EDITORS_SHOT_DIR set, the pictures are written to that folder. A grab
// shows the whole window in its current state, colour boxes in their colour;
// in each state every caption shows whole and no access key is there twice.
#include "EditorsFixture.h"

#include "barwright/common/StandardColors.h"
#include "barwright/editors/frmColors.h"
#include "barwright/editors/frmTBar.h"
#include "barwright/editors/frmTool.h"
#include "platform/gdi/Gdi.h"
#include "platform/toolbar/model/Tool.h"
#include "tests/support/FormTexts.h"

#include <QApplication>

#include <QDir>
#include <QImage>

namespace {

QImage save(forms::Form& form, const QString& name)
{
    QWidget* window = form.window()->window();
    const QImage shot = window->grab().toImage();
    EXPECT_EQ(shot.size(), window->size()) << name.toStdString();
    if (qEnvironmentVariableIsSet("BW_EDITORS_SHOT_DIR")) {
        const QDir dir(qEnvironmentVariable("BW_EDITORS_SHOT_DIR"));
        EXPECT_TRUE(shot.save(dir.filePath(name)));
    }
    return shot;
}

// The colour the grab shows in the middle of a control.
QColor shownAt(const QImage& shot, forms::Form& form, forms::Control& control)
{
    QWidget* w = control.widget();
    return shot.pixelColor(w->mapTo(form.window()->window(), w->rect().center()));
}

QColor colourOf(int32_t colour)
{
    return QColor(gdi::GetRValue(uint32_t(colour)), gdi::GetGValue(uint32_t(colour)),
                  gdi::GetBValue(uint32_t(colour)));
}

TEST_F(EditorsTest, DialogsRender)
{
    auto combo = control->tools()->Add(QStringLiteral("ID_Zoom"), toolbar::mqComboBox);
    combo->setName(QStringLiteral("Zoom"));
    combo->setForecolor(int32_t(gdi::RGB(200, 30, 90)));
    for (const char* item : {"50%", "100%", "200%"})
        combo->comboBox()->AddItem(QLatin1String(item));
    combo->comboBox()->setText(QStringLiteral("100%"));

    frmTool& tool = frmTool::get();
    tool.bEditMode = true;
    tool.sTool = QStringLiteral("ID_Zoom");
    forms::testing::answerNextModal<frmTool>([](frmTool& d) {
        forms::testing::processEvents(20);
        const QImage comboShot = save(d, QStringLiteral("tool-combo.png"));
        EXPECT_EQ(shownAt(comboShot, d, d.picForecolor), QColor(200, 30, 90));
        d.coType.setListIndex(toolbar::mqEdit);
        const QImage editShot = save(d, QStringLiteral("tool-edit.png"));
        EXPECT_NE(editShot, comboShot);   // the combo's fields gave way to the edit's
        d.coType.setListIndex(toolbar::mqStateButton);
        const QImage stateShot = save(d, QStringLiteral("tool-state.png"));
        EXPECT_NE(stateShot, editShot);
        d.tabMain.setTab(1);
        EXPECT_NE(save(d, QStringLiteral("tool-description.png")), stateShot);
        d.cmdCxl.click();
    });
    tool.Show(forms::vbModal);

    frmTBar& bar = frmTBar::get();
    bar.bEditMode = false;
    bar.sToolbarName = QStringLiteral("ToolBar1");
    forms::testing::answerNextModal<frmTBar>([](frmTBar& d) {
        forms::testing::processEvents(20);
        save(d, QStringLiteral("toolbar.png"));
        d.cmdCxl.click();
    });
    bar.Show(forms::vbModal);

    frmColors& colors = frmColors::get();
    forms::testing::answerNextModal<frmColors>([](frmColors& c) {
        forms::testing::waitUntil([&] { return c.tabMain.Left() >= 0; });
        const QImage palette = save(c, QStringLiteral("colors-palette.png"));
        for (int16_t i = 0; i < 16; ++i) {
            EXPECT_EQ(shownAt(palette, c, c.lbPalette(i)),
                      colourOf(mDrawParams::StandardColor(i)))
                << "standard colour " << i;
        }
        c.tabMain.setTab(1);
        EXPECT_NE(save(c, QStringLiteral("colors-system.png")), palette);
        c.cmdCxl.click();
    });
    colors.Show(forms::vbModal);
}

TEST_F(EditorsTest, EveryStateShowsWholeCaptionsAndDistinctAccessKeys)
{
    frmTool::get().bEditMode = false;
    frmTool::get().sTool = QStringLiteral("Tool");
    runModal<frmTool>(frmTool::get(), [](frmTool& d) {
        // A desktop theme that sets its own, wider font once the program
        // runs (qt6ct does) leaves the forms at their size.
        QFont themes = QApplication::font();
        themes.setPointSize(11);
        QApplication::setFont(themes);
        for (int16_t type = 0; type <= toolbar::mqMenu; ++type) {
            d.coType.setListIndex(type);
            expectWholeAndDistinct(d, QStringLiteral("tool type %1").arg(type));
        }
        for (int16_t tab : {1, 2}) {
            d.tabMain.setTab(tab);
            expectWholeAndDistinct(d, QStringLiteral("tool tab %1").arg(tab));
        }
        d.cmdCxl.click();
    });
    frmTBar::get().bEditMode = false;
    frmTBar::get().sToolbarName = QStringLiteral("ToolBar1");
    runModal<frmTBar>(frmTBar::get(), [](frmTBar& d) {
        expectWholeAndDistinct(d, QStringLiteral("toolbar"));
        d.cmdCxl.click();
    });
    runModal<frmColors>(frmColors::get(), [](frmColors& c) {
        for (int16_t tab : {0, 1}) {
            c.tabMain.setTab(tab);
            expectWholeAndDistinct(c, QStringLiteral("colours tab %1").arg(tab));
        }
        c.cmdCxl.click();
    });
}

}  // namespace
