// Barwright under the usual theming outside KDE, qt6ct's dark "darker"
// scheme with Fusion: every icon of the picture editor's palettes keeps its
// contrast against its bar.
#include "BarwrightFixture.h"

#include <QDir>

using namespace desktop;

namespace {

class BarwrightDarkTheme : public BarwrightDesktop {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const QString dir = d->path(QStringLiteral("config/qt6ct"));
        QDir().mkpath(dir);
        QFile conf(dir + QStringLiteral("/qt6ct.conf"));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write("[Appearance]\n"
                   "color_scheme_path=/usr/share/qt6ct/colors/darker.conf\n"
                   "custom_palette=true\nstyle=Fusion\n");
        conf.close();
        d->setEnvironmentValue(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("qt6ct"));
        config = copyOfSample();
        ASSERT_FALSE(config.isEmpty());
        startSession();
    }
};

// How far apart two colours are: their largest difference in one channel.
int apart(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// The runs of columns where the icons' rows differ from the column's own
// colour (the bar's), each as its strongest difference: one run per icon.
// The bar's edges above and below the icons are left out.
std::vector<int> iconContrasts(const QImage& bar)
{
    std::vector<int> out;
    int run = 0, strongest = 0;
    for (int x = 0; x <= bar.width(); ++x) {
        int column = 0;
        if (x < bar.width()) {
            QHash<QRgb, int> counts;
            for (int y = 4; y < bar.height() - 4; ++y)
                ++counts[bar.pixel(x, y)];
            QRgb background = bar.pixel(x, 4);
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                if (it.value() > counts.value(background))
                    background = it.key();
            for (int y = 4; y < bar.height() - 4; ++y)
                column = std::max(column, apart(bar.pixel(x, y), background));
        }
        if (column > 12) {
            ++run;
            strongest = std::max(strongest, column);
            continue;
        }
        if (run >= 4)   // thinner is a separator, no icon
            out.push_back(strongest);
        run = strongest = 0;
    }
    return out;
}

}  // namespace

TEST_F(BarwrightDarkTheme, EveryPictureEditorIconKeepsItsContrast)
{
    const WindowId dialog = newToolOnPictures();
    ASSERT_NE(dialog, 0u);
    // Client pixels of the palettes: the command bar across the top of the
    // tab, the drawing tools in two rows at the right.
    const QPoint tab(150 / 15, 570 / 15);
    const QRect commands(tab, QSize(7500 / 15, 450 / 15));
    const QRect tools(tab + QPoint(5190 / 15, 480 / 15), QSize(2310 / 15, 420 / 15));
    const struct {
        const char* name;
        QRect rect;
        size_t icons;
    } bars[] = {
        {"commands", commands, 11},
        {"tools, upper row", tools, 6},
        {"tools, lower row", tools.translated(0, 420 / 15), 6},
    };
    const QPoint origin = d->clientRect(dialog).topLeft();
    for (const auto& bar : bars) {
        SCOPED_TRACE(bar.name);
        std::vector<int> contrasts;
        waitFor(
            [&] {
                contrasts = iconContrasts(d->grab(bar.rect.translated(origin)));
                return contrasts.size() >= bar.icons;
            },
            kPatience);
        ASSERT_GE(contrasts.size(), bar.icons);
        for (size_t i = 0; i < contrasts.size(); ++i)
            EXPECT_GE(contrasts[i], 90) << "icon " << i + 1 << " is faint";
    }
}
