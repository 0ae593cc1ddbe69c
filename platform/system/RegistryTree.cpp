#include "platform/system/RegistryTree.h"

#include <QDateTime>

namespace sys::registry {

const std::array<const char*, kRootCount> kRootNames = {
    "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",      "HKEY_LOCAL_MACHINE", "HKEY_USERS",
    "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA"};

std::optional<size_t> rootIndex(HKEY h)
{
    const uint32_t offset = uint32_t(h) - uint32_t(HKEY_CLASSES_ROOT);
    return offset < kRootCount ? std::optional<size_t>(offset) : std::nullopt;
}

uint64_t nowFileTime()
{
    return kEpochFileTime + uint64_t(QDateTime::currentMSecsSinceEpoch()) * 10000ull;
}

QString fold(const QString& name)
{
    return name.toCaseFolded();
}

Roots emptyRoots()
{
    Roots roots;
    for (size_t i = 0; i < roots.size(); ++i) {
        roots[i] = std::make_shared<Key>();
        roots[i]->name = QString::fromLatin1(kRootNames[i]);
    }
    return roots;
}

QStringList splitPath(const QString& path)
{
    return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

std::shared_ptr<Key> walk(std::shared_ptr<Key> key, const QStringList& parts)
{
    for (const QString& part : parts) {
        auto it = key->subkeys.find(fold(part));
        if (it == key->subkeys.end())
            return nullptr;
        key = it->second;
    }
    return key;
}

std::pair<std::shared_ptr<Key>, bool> createPath(std::shared_ptr<Key> key,
                                                 const QStringList& parts,
                                                 const QString& keyClass, uint64_t stamp)
{
    bool created = false;
    for (const QString& part : parts) {
        auto& slot = key->subkeys[fold(part)];
        if (!slot) {
            slot = std::make_shared<Key>();
            slot->name = part;
            slot->keyClass = keyClass;
            slot->lastWrite = stamp;
            slot->parent = key.get();
            key->lastWrite = stamp;
            created = true;
        }
        key = slot;
    }
    return {key, created};
}

KeyPath pathOf(const Key& key)
{
    KeyPath path;
    const Key* k = &key;
    for (; k->parent; k = k->parent)
        path.names.prepend(k->name);
    while (path.root + 1 < kRootNames.size()
           && k->name != QLatin1String(kRootNames[path.root]))
        ++path.root;
    return path;
}

}  // namespace sys::registry
