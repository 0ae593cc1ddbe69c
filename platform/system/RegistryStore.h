#pragma once
// The registry store's life in a program: the tree loaded from its file on
// first use, the open key handles, and each change merged into the file as
// it is then, under the store's lock; a damaged file is kept aside.

#include "platform/system/RegistryTree.h"

#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace sys::registry {

// A change this process made, replayed onto the store as it is on disk when
// it is saved: what other programs saved meanwhile stays.
using Change = std::function<void(Roots&)>;

class Store final {
public:
    static Store& instance();

    std::recursive_mutex mutex;

    void ensureLoaded();
    // Forgets the tree and every handle; the next call loads the file again.
    void reset();

    // The key behind an open handle or a root; null with the error when the
    // handle is not open or its key was deleted.
    std::shared_ptr<Key> resolve(HKEY h, int32_t& error);
    HKEY addHandle(std::shared_ptr<Key> key);
    bool closeHandle(HKEY h);

    // Keeps a change made to the loaded tree for the next save.
    void record(Change change) { m_pending.push_back(std::move(change)); }

    // Merges the changes made since the last save into the store on disk;
    // ERROR_SUCCESS or ERROR_CANTWRITE (the changes then wait for the next
    // save), or ERROR_REGISTRY_QUOTA_LIMIT: the last change would take the
    // store past the size it can hold and is dropped.
    int32_t save();

private:
    Store() = default;
    void load();
    bool moveDamagedAside(const QString& path);
    void warnOnce(const QString& text);
    int32_t notSaved(const QString& cause);   // says so once; ERROR_CANTWRITE

    bool m_loaded = false;
    bool m_refused = false;   // the store is no regular file: nothing is saved this run
    QString m_lastWarning;
    QString m_path;
    Roots m_roots;
    std::vector<Change> m_pending;
    std::unordered_map<HKEY, std::shared_ptr<Key>> m_handles;
    HKEY m_nextHandle = 0x10;
};

}  // namespace sys::registry
