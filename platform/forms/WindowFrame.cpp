#include "platform/forms/WindowFrame.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QThread>
#include <QWindow>

namespace forms::detail {

namespace {
// The frame of the windows shown so far: what a window not shown yet counts
// with. Settled once the first window has waited for its frame.
QMargins s_knownFrame;
bool s_frameSettled = false;

// The first window waited in vain for a frame: no window manager frames any.
bool noFrames()
{
    return s_frameSettled && s_knownFrame.isNull();
}
}  // namespace

void WindowFrame::startCounting()
{
    m_margins = s_knownFrame;
}

bool WindowFrame::follow(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    if (!handle)
        return false;
    const QMargins actual = handle->frameMargins();
    // No frame yet is the window manager not having framed the window, unless
    // the first window waited in vain for one.
    if (actual.isNull() && !noFrames())
        return false;
    if (actual == m_margins)
        return false;
    m_margins = actual;
    s_knownFrame = actual;
    return true;
}

// The windows loaded after the first one count with the frame before they
// show, and a window placed by its Activate is placed by its frame. Once the
// first window found none, no window waits.
void WindowFrame::await(const QPointer<QWidget>& window)
{
    if (!window || noFrames())
        return;
    const int limitMs = s_frameSettled ? 300 : 1000;
    QElapsedTimer waited;
    waited.start();
    m_awaiting = true;
    auto unframed = [&window] {
        const QWindow* handle = window && window->isVisible() ? window->windowHandle() : nullptr;
        return handle && handle->frameMargins().isNull();
    };
    while (unframed() && waited.elapsed() < limitMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(2);
    }
    m_awaiting = false;
    s_frameSettled = true;
}

// A window manager reports its frame some time after the window is mapped;
// the window moves then.
bool WindowFrame::mayChangeOn(const QEvent& e)
{
    return e.type() == QEvent::Move || e.type() == QEvent::Show;
}

void WindowFrame::assume(const QMargins& frame)
{
    s_knownFrame = frame;
    s_frameSettled = true;
}

}  // namespace forms::detail
