#include "platform/system/Registry.h"

#include "platform/system/RegistryStore.h"

#include <QDateTime>
#include <QDir>
#include <QTimeZone>

#include <iterator>
#include <optional>
#include <tuple>

namespace sys {

using namespace registry;

namespace {

// Copies `text` into a caller buffer of *capacity characters (NUL counted).
int32_t giveName(const QString& text, QString* out, uint32_t* capacity)
{
    if (!out || !capacity)
        return ERROR_INVALID_PARAMETER;
    if (uint32_t(text.size()) + 1 > *capacity) {
        *capacity = uint32_t(text.size()) + 1;
        return ERROR_MORE_DATA;
    }
    *out = text;
    *capacity = uint32_t(text.size());
    return ERROR_SUCCESS;
}

// Checks a caller data buffer of *capacity bytes for size bytes; no buffer
// needs no room.
int32_t checkRoom(const QByteArray* data, uint32_t* capacity, uint32_t size)
{
    if (!data)
        return ERROR_SUCCESS;
    if (!capacity)
        return ERROR_INVALID_PARAMETER;
    if (size > *capacity) {
        *capacity = size;
        return ERROR_MORE_DATA;
    }
    return ERROR_SUCCESS;
}

FILETIME toFileTime(uint64_t t)
{
    return FILETIME{uint32_t(t & 0xFFFFFFFFu), uint32_t(t >> 32)};
}

// Runs call(store, key) on the key behind hKey with the store locked; a handle
// that is not open, or whose key was deleted, gives its error instead.
template <class Call>
int32_t withKey(HKEY hKey, Call&& call)
{
    Store& s = Store::instance();
    std::lock_guard lock(s.mutex);
    int32_t error = ERROR_SUCCESS;
    auto key = s.resolve(hKey, error);
    return key ? call(s, std::move(key)) : error;
}

}  // namespace

QString registryFilePath()
{
    const QString explicitFile = qEnvironmentVariable("BW_REGISTRY_FILE");
    if (!explicitFile.isEmpty())
        return explicitFile;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/barwright/registry.json");
}

int32_t RegOpenKeyExA(HKEY hKey, const QString& lpSubKey, uint32_t, uint32_t, HKEY* phkResult)
{
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    *phkResult = 0;
    return withKey(hKey, [&](Store& s, std::shared_ptr<Key> key) {
        auto target = walk(key, splitPath(lpSubKey));
        if (!target)
            return ERROR_FILE_NOT_FOUND;
        *phkResult = s.addHandle(std::move(target));
        return ERROR_SUCCESS;
    });
}

int32_t RegCreateKeyExA(HKEY hKey, const QString& lpSubKey, uint32_t, const QString& lpClass,
                        uint32_t, uint32_t, const void*, HKEY* phkResult,
                        uint32_t* lpdwDisposition)
{
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    *phkResult = 0;
    return withKey(hKey, [&](Store& s, std::shared_ptr<Key> key) {
        const uint64_t stamp = nowFileTime();
        bool created = false;
        std::tie(key, created) = createPath(key, splitPath(lpSubKey), lpClass, stamp);
        if (lpdwDisposition)
            *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
        if (created) {
            s.record([path = pathOf(*key), keyClass = lpClass, stamp](Roots& roots) {
                createPath(roots[path.root], path.names, keyClass, stamp);
            });
            const int32_t saved = s.save();
            if (saved != ERROR_SUCCESS)
                return saved;
        }
        *phkResult = s.addHandle(std::move(key));
        return ERROR_SUCCESS;
    });
}

int32_t RegCloseKey(HKEY hKey)
{
    Store& s = Store::instance();
    std::lock_guard lock(s.mutex);
    return s.closeHandle(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

int32_t RegEnumKeyExA(HKEY hKey, uint32_t dwIndex, QString* lpName, uint32_t* lpcchName,
                      uint32_t*, QString* lpClass, uint32_t* lpcchClass,
                      FILETIME* lpftLastWriteTime)
{
    return withKey(hKey, [&](Store&, std::shared_ptr<Key> key) {
        if (dwIndex >= key->subkeys.size())
            return ERROR_NO_MORE_ITEMS;
        const Key& sub = *std::next(key->subkeys.begin(), dwIndex)->second;
        int32_t error = giveName(sub.name, lpName, lpcchName);
        if (error != ERROR_SUCCESS)
            return error;
        if (lpClass && lpcchClass) {
            error = giveName(sub.keyClass, lpClass, lpcchClass);
            if (error != ERROR_SUCCESS)
                return error;
        }
        if (lpftLastWriteTime)
            *lpftLastWriteTime = toFileTime(sub.lastWrite);
        return ERROR_SUCCESS;
    });
}

int32_t RegEnumValueA(HKEY hKey, uint32_t dwIndex, QString* lpValueName,
                      uint32_t* lpcchValueName, uint32_t*, uint32_t* lpType, QByteArray* lpData,
                      uint32_t* lpcbData)
{
    return withKey(hKey, [&](Store&, std::shared_ptr<Key> key) {
        if (dwIndex >= key->values.size())
            return ERROR_NO_MORE_ITEMS;
        const Value& v = std::next(key->values.begin(), dwIndex)->second;
        const uint32_t size = uint32_t(v.data.size());
        int32_t error = checkRoom(lpData, lpcbData, size);
        if (error != ERROR_SUCCESS)
            return error;
        error = giveName(v.name, lpValueName, lpcchValueName);
        if (error != ERROR_SUCCESS)
            return error;
        if (lpType)
            *lpType = v.type;
        if (lpData)
            *lpData = v.data;
        if (lpcbData)
            *lpcbData = size;
        return ERROR_SUCCESS;
    });
}

int32_t RegQueryValueExA(HKEY hKey, const QString& lpValueName, uint32_t*, uint32_t* lpType,
                         QByteArray* lpData, uint32_t* lpcbData)
{
    return withKey(hKey, [&](Store&, std::shared_ptr<Key> key) {
        auto it = key->values.find(fold(lpValueName));
        if (it == key->values.end())
            return ERROR_FILE_NOT_FOUND;
        const Value& v = it->second;
        const uint32_t size = uint32_t(v.data.size());
        if (lpType)
            *lpType = v.type;
        const int32_t error = checkRoom(lpData, lpcbData, size);
        if (error != ERROR_SUCCESS)
            return error;
        if (lpData)
            *lpData = v.data;
        if (lpcbData)
            *lpcbData = size;
        return ERROR_SUCCESS;
    });
}

int32_t RegSetValueExA(HKEY hKey, const QString& lpValueName, uint32_t, uint32_t dwType,
                       const QByteArray& lpData, uint32_t cbData)
{
    return withKey(hKey, [&](Store& s, std::shared_ptr<Key> key) {
        if (cbData > uint32_t(lpData.size()))
            return ERROR_INVALID_PARAMETER;
        const Value v{lpValueName, dwType, lpData.left(qsizetype(cbData))};
        const uint64_t stamp = nowFileTime();
        const auto old = key->values.find(fold(v.name));
        const std::optional<Value> before =
            old == key->values.end() ? std::nullopt : std::optional<Value>(old->second);
        const uint64_t lastWrite = key->lastWrite;
        key->values[fold(v.name)] = v;
        key->lastWrite = stamp;
        s.record([path = pathOf(*key), v, stamp](Roots& roots) {
            // Kept even when another program deleted the key meanwhile.
            auto target = createPath(roots[path.root], path.names, {}, stamp).first;
            target->values[fold(v.name)] = v;
            target->lastWrite = stamp;
        });
        const int32_t saved = s.save();
        if (saved == ERROR_REGISTRY_QUOTA_LIMIT) {   // refused: the key reads as before
            if (before)
                key->values[fold(v.name)] = *before;
            else
                key->values.erase(fold(v.name));
            key->lastWrite = lastWrite;
        }
        return saved;
    });
}

int32_t RegDeleteKeyA(HKEY hKey, const QString& lpSubKey)
{
    return withKey(hKey, [&](Store& s, std::shared_ptr<Key> key) {
        QStringList parts = splitPath(lpSubKey);
        if (parts.isEmpty())
            return ERROR_INVALID_PARAMETER;
        const QString last = parts.takeLast();
        auto parent = walk(key, parts);
        if (!parent)
            return ERROR_FILE_NOT_FOUND;
        auto it = parent->subkeys.find(fold(last));
        if (it == parent->subkeys.end())
            return ERROR_FILE_NOT_FOUND;
        if (!it->second->subkeys.empty())
            return ERROR_ACCESS_DENIED;
        const uint64_t stamp = nowFileTime();
        s.record([path = pathOf(*it->second), stamp](Roots& roots) {
            QStringList names = path.names;
            const QString name = fold(names.takeLast());
            const auto above = walk(roots[path.root], names);
            if (!above)
                return;
            const auto gone = above->subkeys.find(name);
            // Sub-keys another program added meanwhile keep the key.
            if (gone == above->subkeys.end() || !gone->second->subkeys.empty())
                return;
            above->subkeys.erase(gone);
            above->lastWrite = stamp;
        });
        it->second->deleted = true;
        parent->subkeys.erase(it);
        parent->lastWrite = stamp;
        return s.save();
    });
}

int32_t RegDeleteValueA(HKEY hKey, const QString& lpValueName)
{
    return withKey(hKey, [&](Store& s, std::shared_ptr<Key> key) {
        if (key->values.erase(fold(lpValueName)) == 0)
            return ERROR_FILE_NOT_FOUND;
        const uint64_t stamp = nowFileTime();
        key->lastWrite = stamp;
        s.record([path = pathOf(*key), name = fold(lpValueName), stamp](Roots& roots) {
            const auto target = walk(roots[path.root], path.names);
            if (target && target->values.erase(name) > 0)
                target->lastWrite = stamp;
        });
        return s.save();
    });
}

bool FileTimeToSystemTime(const FILETIME* lpFileTime, SYSTEMTIME* lpSystemTime)
{
    if (!lpFileTime || !lpSystemTime)
        return false;
    const uint64_t t = (uint64_t(lpFileTime->dwHighDateTime) << 32) | lpFileTime->dwLowDateTime;
    if (t >= 0x8000000000000000ull)
        return false;
    const int64_t msSince1601 = int64_t(t / 10000);
    const int64_t ms = msSince1601 - int64_t(kEpochFileTime / 10000);
    const QDateTime dt = QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc());
    if (!dt.isValid() || dt.date().year() > 30827)
        return false;
    const QDate d = dt.date();
    const QTime tm = dt.time();
    lpSystemTime->wYear = uint16_t(d.year());
    lpSystemTime->wMonth = uint16_t(d.month());
    lpSystemTime->wDayOfWeek = uint16_t(d.dayOfWeek() % 7);   // Sunday is 0
    lpSystemTime->wDay = uint16_t(d.day());
    lpSystemTime->wHour = uint16_t(tm.hour());
    lpSystemTime->wMinute = uint16_t(tm.minute());
    lpSystemTime->wSecond = uint16_t(tm.second());
    lpSystemTime->wMilliseconds = uint16_t(tm.msec());
    return true;
}

namespace testing {

void reloadRegistry()
{
    Store& s = Store::instance();
    std::lock_guard lock(s.mutex);
    s.reset();
}

}  // namespace testing

}  // namespace sys
