#pragma once
// The registry store's file format: the key tree as a JSON document, and
// back, refusing any document that is not a whole, sound store.

#include "platform/system/RegistryTree.h"

#include <QByteArray>
#include <QString>

namespace sys::registry {

QByteArray storeToJson(const Roots& roots);

// Fills `roots` from a store document; an error text, in words, when it is
// not one (then `roots` holds no more than a part of it).
QString storeFromJson(const QByteArray& bytes, Roots& roots);

}  // namespace sys::registry
