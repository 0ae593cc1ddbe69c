#pragma once
// Barwright's preview and its tool tree on a desktop, arranged with a real
// mouse: tools of one colour each, drags as a hand makes them (waiting at
// the end for what shows there), and the file that Apply writes read back.

#include "PreviewFixture.h"

namespace desktop {

inline constexpr int kTreePicture = 12;   // the tree shows pictures a little smaller

// A tool of one colour: its Normal picture is the one at that index.
inline QJsonObject colouredTool(const QString& id, int pictureIndex, int type = 0)
{
    return QJsonObject{{"ID", id}, {"Type", type},
                       {"Pictures", QJsonObject{{"Normal", pictureIndex}}}};
}

inline QJsonArray entries(const QStringList& ids)
{
    QJsonArray list;
    for (const QString& id : ids)
        list.append(QJsonObject{{"ID", id}});
    return list;
}

// The IDs of a list of entries as the file holds them ("|" a separator).
inline QStringList ids(const QJsonArray& list)
{
    QStringList out;
    for (const QJsonValue e : list)
        out << (e[QStringLiteral("Separator")].toBool() ? QStringLiteral("|")
                                                        : e[QStringLiteral("ID")].toString());
    return out;
}

class PlacingDesktop : public BarwrightPreviewDesktop {
protected:
    // The configuration Barwright starts on.
    virtual QByteArray content() const = 0;

    void SetUp() override
    {
        BarwrightPreviewDesktop::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        preview = start(content());
        ASSERT_NE(preview, 0u);
        // The Tools tab: the tree shows each tool with its picture.
        d->activate(panel);
        d->key(QStringLiteral("alt+s"));
        ASSERT_FALSE(waitForColour(panel, kBlue, kTreePicture).isEmpty())
            << "no Blue in the tool tree";
    }

    // Where the colour shows, side pixels or more each way, in the window
    // (in screen pixels), waiting for it; empty if it does not.
    QRect waitForColour(WindowId w, QRgb colour, int side = 16)
    {
        QRect box;
        waitFor(
            [&] {
                const QRect client = d->clientRect(w);
                box = find(d->grab(client), colour).box;
                if (!box.isEmpty())
                    box.translate(client.topLeft());
                return box.width() >= side && box.height() >= side;
            },
            kPatience);
        return box;
    }

    // Presses at from and drags to to, as a hand does: the drag begins on the
    // way, and the hand stays at the end until shown() holds there before it
    // lets go.
    bool dragTo(QPoint from, QPoint to, const std::function<bool()>& shown,
                const std::function<void()>& beforeDrop = {})
    {
        d->moveMouse(from);
        d->press();
        const QPoint start = from + QPoint(20, 0);
        for (int i = 1; i <= 4; ++i)
            d->moveMouse(from + (start - from) * i / 4);
        const bool held = handTo(start, to, shown);
        if (held && beforeDrop)
            beforeDrop();
        d->release();
        return held;
    }
    // The pressed hand moves from `from` to `to` and stays there until shown()
    // holds (moving a pixel to and fro, so that the target hears of the place);
    // whether it did.
    bool handTo(QPoint from, QPoint to, const std::function<bool()>& shown)
    {
        for (int i = 1; i <= 10; ++i)
            d->moveMouse(from + (to - from) * i / 10);
        for (int i = 0; i < kPatience / 100; ++i) {
            if (waitFor(shown, 100))
                return true;
            d->moveMouse(to + QPoint(0, (i + 1) % 2));
        }
        return false;
    }
    // The hand stays until the screen near `at` changes: the insertion mark.
    std::function<bool()> markNear(QPoint at)
    {
        const QRect around(at - QPoint(12, 12), QSize(25, 25));
        auto before = std::make_shared<QImage>(d->grab(around));
        return [this, around, before] { return d->grab(around) != *before; };
    }
    // The hand stays until the pointer shows another shape: the drag runs.
    std::function<bool()> dragging()
    {
        auto arrow = std::make_shared<QImage>(d->pointerImage());
        return [this, arrow] { return d->pointerImage() != *arrow; };
    }

    // Apply in the panel, then the file's configuration once pred holds for it.
    QJsonObject applyUntil(const std::function<bool(const QJsonObject&)>& pred)
    {
        d->activate(panel);
        d->key(QStringLiteral("alt+a"));
        QJsonObject written;
        waitFor(
            [&] {
                written = readConfiguration(config);
                return pred(written);
            },
            kPatience);
        return written;
    }
    static QStringList toolbarTools(const QJsonObject& config, const QString& name)
    {
        for (const QJsonValue bar : config[QStringLiteral("toolbars")].toArray())
            if (bar[QStringLiteral("Name")].toString() == name)
                return ids(bar[QStringLiteral("Tools")].toArray());
        return {QStringLiteral("<no toolbar>")};
    }
    // Waits for the toolbar's tools in the written file; what it holds last.
    QStringList appliedTools(const QString& bar, const QStringList& expected)
    {
        return toolbarTools(applyUntil([&](const QJsonObject& c) {
                                return toolbarTools(c, bar) == expected;
                            }),
                            bar);
    }

    WindowId preview = 0;
};

}  // namespace desktop
