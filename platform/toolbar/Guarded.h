#pragma once
// What the developer does on screen reaches handlers of the control's
// events; their errors must not escape into Qt's event loop. Each caught
// error is logged with the place of the guarded call, so it can be found.

#include "platform/runtime/Error.h"

#include <QLoggingCategory>

#include <exception>

namespace toolbar {

Q_DECLARE_LOGGING_CATEGORY(lcToolbarView)

namespace detail {
inline void logFailure(const char* file, int line, const char* function, const QString& why)
{
    QMessageLogger(file, line, function).warning(lcToolbarView()).noquote()
        << QStringLiteral("toolbar event failed at %1:%2: %3")
               .arg(QString::fromUtf8(file))
               .arg(line)
               .arg(why);
}
}  // namespace detail

// The caller's place comes from the compiler's own builtins as default
// arguments: clang 14 with this standard library has no std::source_location.
template <class F>
void guarded(F&& action, const char* file = __builtin_FILE(), int line = __builtin_LINE(),
             const char* function = __builtin_FUNCTION())
{
    try {
        action();
    } catch (const rt::Error& e) {
        detail::logFailure(file, line, function, e.description());
    } catch (const std::exception& e) {
        detail::logFailure(file, line, function, QString::fromLocal8Bit(e.what()));
    }
}

}  // namespace toolbar
