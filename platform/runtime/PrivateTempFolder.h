#pragma once
// The user's own temporary folder: hand-over files and the copies kept during
// a save go there, out of reach of every other user of a shared /tmp. It is
// made at first use and checked before each use.

#include <QString>

namespace rt {

// "$XDG_RUNTIME_DIR/bw-temp", else "bw-temp-UID" in TMPDIR or /tmp, made with
// mode 0700 when missing. Empty, with the reason in `why`, when it cannot be
// made or is not private: not a folder, a link, someone else's, or open to
// others.
QString privateTempFolder(QString* why = nullptr);

}  // namespace rt
