#pragma once
// What the developer does on screen reaches handlers of the control's
// events; their errors must not escape into Qt's event loop. Each caught
// error is logged with the place of the guarded call, so it can be found.

#include "platform/runtime/Error.h"

#include <QLoggingCategory>

#include <exception>
#include <source_location>

namespace toolbar {

Q_DECLARE_LOGGING_CATEGORY(lcToolbarView)

namespace detail {
inline void logFailure(const std::source_location& where, const QString& why)
{
    QMessageLogger(where.file_name(), int(where.line()), where.function_name())
            .warning(lcToolbarView())
            .noquote()
        << QStringLiteral("toolbar event failed at %1:%2: %3")
               .arg(QString::fromUtf8(where.file_name()))
               .arg(where.line())
               .arg(why);
}
}  // namespace detail

template <class F>
void guarded(F&& action, std::source_location where = std::source_location::current())
{
    try {
        action();
    } catch (const rt::Error& e) {
        detail::logFailure(where, e.description());
    } catch (const std::exception& e) {
        detail::logFailure(where, QString::fromLocal8Bit(e.what()));
    }
}

}  // namespace toolbar
