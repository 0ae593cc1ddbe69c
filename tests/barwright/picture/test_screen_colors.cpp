// A colour value shows the same on screen wherever it is drawn: a tool's
// caption on the toolbar control, a form control's BackColor and a pixel of
// the picture editor, for every system colour (under a changed scheme too)
// and for plain and palette-relative RGB values.
#include "PictureFixture.h"

#include "platform/gdi/Color.h"
#include "platform/toolbar/model/MqZentribar.h"
#include "platform/toolbar/ToolPainter.h"

#include <QImage>
#include <QPalette>
#include <QWidget>

using namespace picturetest;

namespace {

struct Row {
    const char* name;
    gdi::Color color;
};

std::vector<Row> colourRows()
{
    std::vector<Row> r{{"black", gdi::Color::rgb(0, 0, 0)},
                       {"white", gdi::Color::rgb(255, 255, 255)},
                       {"brown", gdi::Color::rgb(97, 65, 33)},
                       {"palette-relative", gdi::Color::paletteRelative(gdi::RGB(16, 32, 48))},
                       {"palette-relative white", gdi::Color::paletteRelative(0xFFFFFF)}};
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int i = 0; i < gdi::Color::SystemColorCount; ++i)
            n.push_back("system colour " + std::to_string(i));
        return n;
    }();
    for (int i = 0; i < gdi::Color::SystemColorCount; ++i)
        r.push_back({names[size_t(i)].c_str(), gdi::Color::system(i)});
    return r;
}

class ScreenColorTest : public EngineTest {
protected:
    void TearDown() override
    {
        gdi::ResetSysColors();
        EngineTest::TearDown();
    }

    static QRgb expected(gdi::Color c)
    {
        const gdi::COLORREF rgb = c.isSystem() ? gdi::GetSysColor(c.systemIndex()) : c.rgbPart();
        return qRgb(gdi::GetRValue(rgb), gdi::GetGValue(rgb), gdi::GetBValue(rgb));
    }

    // The caption colour of a tool whose Forecolor is its own.
    static QRgb onToolbar(gdi::Color c)
    {
        toolbar::MqZentribar control;
        const auto tool = control.tools()->Add(QStringLiteral("ID_Colour"), 0);
        tool->setForecolor(c.toLong());
        tool->setForecolorSource(1);
        return toolbar::ToolPainter::captionColor(*tool, QPalette()).rgb();
    }

    // A picture box's background as drawn on screen.
    QRgb onForm(gdi::Color c)
    {
        forms::PictureBox& box = host().picPreview;
        box.setBackColor(c.toLong());
        const QImage shot = box.widget()->grab().toImage();
        return shot.isNull() ? 0 : shot.pixel(shot.width() / 2, shot.height() / 2);
    }

    // A pencil dot in the editor's left colour.
    QRgb inEditor(gdi::Color c)
    {
        mDrawParams::gForeColor = c.toLong();
        click("id_pencil", 3, 3);
        const auto p = gdi::COLORREF(px(3, 3));
        return qRgb(gdi::GetRValue(p), gdi::GetGValue(p), gdi::GetBValue(p));
    }

    void expectAllAgree()
    {
        for (const Row& row : colourRows()) {
            const QRgb want = expected(row.color);
            EXPECT_EQ(onToolbar(row.color), want) << row.name;
            EXPECT_EQ(onForm(row.color), want) << row.name;
            EXPECT_EQ(inEditor(row.color), want) << row.name;
        }
    }
};

TEST_F(ScreenColorTest, ToolbarFormsAndEditorShowEveryColourAlike)
{
    makeEngine();
    expectAllAgree();
}

TEST_F(ScreenColorTest, AChangedSchemeIsFollowedEverywhere)
{
    const int32_t indexes[] = {gdi::COLOR_ACTIVECAPTION, gdi::COLOR_HIGHLIGHT,
                               gdi::COLOR_BTNTEXT};
    const gdi::COLORREF colors[] = {gdi::RGB(1, 2, 3), gdi::RGB(200, 10, 90),
                                    gdi::RGB(40, 50, 60)};
    ASSERT_TRUE(gdi::SetSysColors(3, indexes, colors));
    makeEngine();
    expectAllAgree();
    EXPECT_EQ(onToolbar(gdi::Color::Highlight), qRgb(200, 10, 90));
    EXPECT_EQ(onForm(gdi::Color::ActiveCaption), qRgb(1, 2, 3));
}

}  // namespace
