#include "platform/system/RegistryStore.h"

#include "platform/runtime/Files.h"
#include "platform/runtime/SaveFile.h"

#include "platform/system/RegistryFile.h"
#include "platform/system/RegistryJson.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcRegistry, "bw.system.registry")

namespace sys::registry {

namespace {

// The store as it is on disk now.
struct DiskStore {
    StoreFileState state = StoreFileState::Missing;
    Roots roots;      // the store's keys; empty unless it is sound
    QString reason;   // what is wrong with it
    bool sound() const { return state == StoreFileState::Read && reason.isEmpty(); }
    bool damaged() const
    {
        return state == StoreFileState::TooLarge
               || (state == StoreFileState::Read && !reason.isEmpty());
    }
};

DiskStore readStore(const QString& path)
{
    StoreFile file = readStoreFile(path);
    DiskStore disk{file.state, {}, file.reason};
    if (file.state == StoreFileState::Read)
        disk.reason = storeFromJson(file.bytes, disk.roots);
    if (!disk.sound())
        disk.roots = emptyRoots();
    return disk;
}

// What is wrong with the store on disk, and what that means for this run.
QString diskProblem(const QString& path, const DiskStore& disk)
{
    const QString file = QDir::toNativeSeparators(path);
    if (disk.damaged())
        return QStringLiteral("The registry store %1 is %2 (%3); settings start from their "
                              "defaults, and the file is kept as %1.damaged when the store "
                              "is next saved.")
            .arg(file,
                 disk.state == StoreFileState::TooLarge ? QStringLiteral("too large")
                                                        : QStringLiteral("damaged"),
                 disk.reason);
    if (disk.state == StoreFileState::Unreadable)
        return QStringLiteral("The registry store %1 cannot be read (%2); settings start from "
                              "their defaults, and changes are not saved while it cannot be "
                              "read.")
            .arg(file, disk.reason);
    if (disk.state == StoreFileState::NotRegular)
        return QStringLiteral("The registry store %1 is not a regular file (%2); settings "
                              "start from their defaults, and changes are not saved.")
            .arg(file, disk.reason);
    return {};
}

}  // namespace

Store& Store::instance()
{
    static Store store;
    return store;
}

void Store::ensureLoaded()
{
    if (!m_loaded)
        load();
}

void Store::reset()
{
    m_loaded = false;
    m_handles.clear();
    for (auto& r : m_roots)
        r.reset();
    m_pending.clear();
    m_refused = false;
    m_lastWarning.clear();
}

std::shared_ptr<Key> Store::resolve(HKEY h, int32_t& error)
{
    ensureLoaded();
    error = ERROR_SUCCESS;
    std::shared_ptr<Key> key;
    if (const auto root = rootIndex(h)) {
        key = m_roots[*root];
    } else {
        auto it = m_handles.find(h);
        if (it != m_handles.end())
            key = it->second;
    }
    if (!key)
        error = ERROR_INVALID_HANDLE;
    else if (key->deleted)
        error = ERROR_KEY_DELETED;
    return error == ERROR_SUCCESS ? key : nullptr;
}

HKEY Store::addHandle(std::shared_ptr<Key> key)
{
    const HKEY h = m_nextHandle;
    m_nextHandle += 4;
    if (m_nextHandle <= 0)   // wrapped; handles stay positive
        m_nextHandle = 0x10;
    m_handles[h] = std::move(key);
    return h;
}

bool Store::closeHandle(HKEY h)
{
    if (rootIndex(h))
        return true;
    return m_handles.erase(h) > 0;
}

void Store::warnOnce(const QString& text)
{
    if (text == m_lastWarning)
        return;
    m_lastWarning = text;
    qCWarning(lcRegistry).noquote() << text;
}

void Store::load()
{
    m_loaded = true;
    m_path = registryFilePath();
    DiskStore disk = readStore(m_path);
    m_roots = disk.roots;
    m_refused = disk.state == StoreFileState::NotRegular;
    const QString problem = diskProblem(m_path, disk);
    if (!problem.isEmpty())
        warnOnce(problem);
}

bool Store::moveDamagedAside(const QString& path)
{
    QString target;
    if (!rt::keepDamagedFile(path, target)) {
        warnOnce(QStringLiteral("The damaged registry store %1 could not be moved to %2; "
                                "changes are kept in memory only.")
                     .arg(QDir::toNativeSeparators(m_path), QDir::toNativeSeparators(target)));
        return false;
    }
    qCInfo(lcRegistry).noquote() << QStringLiteral("The damaged registry store was kept as %1.")
                                        .arg(QDir::toNativeSeparators(target));
    return true;
}

int32_t Store::notSaved(const QString& cause)
{
    warnOnce(QStringLiteral("The registry store %1 could not be saved: %2")
                 .arg(QDir::toNativeSeparators(m_path), cause));
    return ERROR_CANTWRITE;
}

int32_t Store::save()
{
    if (m_refused) {
        m_pending.clear();
        return ERROR_CANTWRITE;
    }
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // Programs naming the store through a link and by its real name must
    // lock the same file; the link itself is never replaced.
    QString path, refusedLink;
    if (!rt::resolveForSaving(m_path, path, refusedLink))
        return notSaved(rt::refusedLinkText(refusedLink));
    const StoreLock lock(path);
    if (!lock.refusal().isEmpty())
        return notSaved(lock.refusal());
    if (!lock.locked()) {
        warnOnce(QStringLiteral("The registry store %1 stays locked by another program; "
                                "changes are kept in memory only.")
                     .arg(QDir::toNativeSeparators(m_path)));
        return ERROR_CANTWRITE;
    }
    DiskStore disk = readStore(path);
    if (disk.state == StoreFileState::NotRegular) {
        warnOnce(diskProblem(m_path, disk));
        m_refused = true;
        m_pending.clear();
        return ERROR_CANTWRITE;
    }
    if (disk.state == StoreFileState::Unreadable) {
        warnOnce(diskProblem(m_path, disk));
        return ERROR_CANTWRITE;
    }
    const Roots* result = &disk.roots;
    if (disk.damaged()) {
        if (!moveDamagedAside(path))
            return ERROR_CANTWRITE;
        result = &m_roots;   // nothing to merge into: the loaded tree holds every change
    } else {
        for (const Change& change : m_pending)
            change(disk.roots);
    }

    const QByteArray json = storeToJson(*result);
    if (json.size() > kMaxRegistryStoreBytes) {
        // The next program would not read it: the change that takes the
        // store there is refused, the others stay for the next save.
        warnOnce(QStringLiteral("A change to the registry store %1 was refused: the store would "
                                "grow to %2 bytes, past the %3 bytes it can hold.")
                     .arg(QDir::toNativeSeparators(m_path))
                     .arg(json.size())
                     .arg(kMaxRegistryStoreBytes));
        if (!m_pending.empty())
            m_pending.pop_back();
        return ERROR_REGISTRY_QUOTA_LIMIT;
    }
    QString error;
    if (!rt::saveWholeFile(path, json, &error))
        return notSaved(error);
    m_pending.clear();
    m_lastWarning.clear();
    return ERROR_SUCCESS;
}

}  // namespace sys::registry
