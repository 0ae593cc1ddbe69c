#pragma once
// The registry's keys in memory: a tree of keys under the seven predefined
// roots, names compared without case, and the walks the calls and the
// replayed changes make through it.

#include "platform/system/Registry.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace sys::registry {

inline constexpr size_t kRootCount = 7;
// In handle order, from HKEY_CLASSES_ROOT on.
extern const std::array<const char*, kRootCount> kRootNames;

// The root a predefined handle names, as an index into Roots; none for any
// other handle.
std::optional<size_t> rootIndex(HKEY h);

// FILETIME of the Unix epoch, in 100 ns steps since 1601.
inline constexpr uint64_t kEpochFileTime = 116444736000000000ull;
uint64_t nowFileTime();

// The form names are compared in.
QString fold(const QString& name);

struct Value {
    QString name;
    uint32_t type = REG_SZ;
    QByteArray data;
};

struct Key {
    QString name;
    QString keyClass;
    uint64_t lastWrite = 0;
    bool deleted = false;
    std::map<QString, std::shared_ptr<Key>> subkeys;   // folded name -> key
    std::map<QString, Value> values;                    // folded name -> value
    Key* parent = nullptr;   // null for a root; alive while this key is not deleted
};

using Roots = std::array<std::shared_ptr<Key>, kRootCount>;

// The seven roots, named and empty.
Roots emptyRoots();

// The parts of a sub-key path joined by backslashes; empty parts dropped.
QStringList splitPath(const QString& path);

// Walks `parts` below `key`; null when a part is missing.
std::shared_ptr<Key> walk(std::shared_ptr<Key> key, const QStringList& parts);

// Walks `parts` below `key`, creating the keys that are missing; the last key
// and whether any was new.
std::pair<std::shared_ptr<Key>, bool> createPath(std::shared_ptr<Key> key,
                                                 const QStringList& parts,
                                                 const QString& keyClass, uint64_t stamp);

// Where a key is: its root and the names below it, as a change replays it.
struct KeyPath {
    size_t root = 0;
    QStringList names;
};
KeyPath pathOf(const Key& key);

}  // namespace sys::registry
