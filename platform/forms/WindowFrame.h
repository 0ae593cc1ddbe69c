#pragma once
// The window manager's frame around a form's window: what a window counts
// with before it is framed, the wait for the frame after showing, and the
// frame reported later on.

#include <QMargins>
#include <QPointer>
#include <QWidget>

class QEvent;

namespace forms::detail {

class WindowFrame final {
public:
    // The frame counted around the client area.
    const QMargins& margins() const { return m_margins; }
    // A new window counts with the frame of the windows shown so far.
    void startCounting();
    // Takes the window manager's frame of a shown window when it differs
    // from the one counted; true when it did.
    bool follow(const QWidget& window);
    // A window just shown waits (briefly) for the window manager's frame.
    // The window may go while events run, so it is read anew each time.
    void await(const QPointer<QWidget>& window);
    bool awaiting() const { return m_awaiting; }
    // Events after which the window manager's frame may have changed.
    static bool mayChangeOn(const QEvent& e);
    // What the windows not shown yet count with (tests).
    static void assume(const QMargins& frame);

private:
    QMargins m_margins;
    bool m_awaiting = false;
};

}  // namespace forms::detail
