#include "platform/system/RegistryJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace sys::registry {

namespace {

constexpr auto kFormat = "barwright-registry";
constexpr int kVersion = 1;

QJsonObject keyToJson(const Key& key)
{
    QJsonObject o;
    o.insert(QStringLiteral("name"), key.name);
    if (!key.keyClass.isEmpty())
        o.insert(QStringLiteral("class"), key.keyClass);
    o.insert(QStringLiteral("lastWrite"), QString::number(key.lastWrite));
    QJsonArray values;
    for (const auto& [folded, v] : key.values) {
        QJsonObject jv;
        jv.insert(QStringLiteral("name"), v.name);
        jv.insert(QStringLiteral("type"), qint64(v.type));
        const QString text = QString::fromUtf8(v.data);
        if (v.type == REG_SZ && text.toUtf8() == v.data)
            jv.insert(QStringLiteral("text"), text);
        else
            jv.insert(QStringLiteral("base64"), QString::fromLatin1(v.data.toBase64()));
        values.append(jv);
    }
    o.insert(QStringLiteral("values"), values);
    QJsonArray keys;
    for (const auto& [folded, sub] : key.subkeys)
        keys.append(keyToJson(*sub));
    o.insert(QStringLiteral("keys"), keys);
    return o;
}

// Fills `key` from `o`; an error text when the object is not a key.
QString keyFromJson(const QJsonObject& o, Key& key, const QString& where)
{
    const QJsonValue name = o.value(QStringLiteral("name"));
    if (!name.isString())
        return QStringLiteral("a key under %1 has no name").arg(where);
    key.name = name.toString();
    key.keyClass = o.value(QStringLiteral("class")).toString();
    bool ok = false;
    key.lastWrite = o.value(QStringLiteral("lastWrite")).toString().toULongLong(&ok);
    if (!ok)
        key.lastWrite = 0;
    const QString here = where + QLatin1Char('\\') + key.name;
    const QJsonValue values = o.value(QStringLiteral("values"));
    if (!values.isUndefined() && !values.isArray())
        return QStringLiteral("the values of %1 are not a list").arg(here);
    for (const QJsonValue& jv : values.toArray()) {
        const QJsonObject vo = jv.toObject();
        if (!jv.isObject() || !vo.value(QStringLiteral("name")).isString()
            || !vo.value(QStringLiteral("type")).isDouble())
            return QStringLiteral("a value of %1 is malformed").arg(here);
        Value v;
        v.name = vo.value(QStringLiteral("name")).toString();
        v.type = uint32_t(vo.value(QStringLiteral("type")).toInteger());
        if (vo.value(QStringLiteral("text")).isString()) {
            v.data = vo.value(QStringLiteral("text")).toString().toUtf8();
        } else if (vo.value(QStringLiteral("base64")).isString()) {
            const auto decoded = QByteArray::fromBase64Encoding(
                vo.value(QStringLiteral("base64")).toString().toLatin1(),
                QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded)
                return QStringLiteral("the value \"%1\" of %2 has bad data").arg(v.name, here);
            v.data = *decoded;
        } else {
            return QStringLiteral("the value \"%1\" of %2 has no data").arg(v.name, here);
        }
        if (!key.values.emplace(fold(v.name), v).second)
            return QStringLiteral("the value \"%1\" of %2 appears twice").arg(v.name, here);
    }
    const QJsonValue keys = o.value(QStringLiteral("keys"));
    if (!keys.isUndefined() && !keys.isArray())
        return QStringLiteral("the sub-keys of %1 are not a list").arg(here);
    for (const QJsonValue& jk : keys.toArray()) {
        if (!jk.isObject())
            return QStringLiteral("a sub-key of %1 is malformed").arg(here);
        auto sub = std::make_shared<Key>();
        sub->parent = &key;
        const QString error = keyFromJson(jk.toObject(), *sub, here);
        if (!error.isEmpty())
            return error;
        const QString folded = fold(sub->name);
        if (sub->name.isEmpty() || sub->name.contains(QLatin1Char('\\')))
            return QStringLiteral("a sub-key of %1 has an invalid name").arg(here);
        if (!key.subkeys.emplace(folded, std::move(sub)).second)
            return QStringLiteral("a sub-key of %1 appears twice").arg(here);
    }
    return {};
}

}  // namespace

QByteArray storeToJson(const Roots& roots)
{
    QJsonObject jr;
    for (const auto& root : roots)
        jr.insert(root->name, keyToJson(*root));
    QJsonObject top;
    top.insert(QStringLiteral("format"), QLatin1String(kFormat));
    top.insert(QStringLiteral("version"), kVersion);
    top.insert(QStringLiteral("roots"), jr);
    return QJsonDocument(top).toJson(QJsonDocument::Indented);
}

QString storeFromJson(const QByteArray& bytes, Roots& roots)
{
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    const QJsonObject top = doc.object();
    if (doc.isNull())
        return QStringLiteral("not valid JSON (%1 at offset %2)")
            .arg(parseError.errorString())
            .arg(parseError.offset);
    if (top.value(QStringLiteral("format")).toString() != QLatin1String(kFormat))
        return QStringLiteral("not a registry store");
    if (top.value(QStringLiteral("version")).toInt() != kVersion)
        return QStringLiteral("unknown store version %1")
            .arg(top.value(QStringLiteral("version")).toInt());
    // Starting empty here would overwrite the file on the next save.
    if (!top.value(QStringLiteral("roots")).isObject())
        return QStringLiteral("the roots are missing or malformed");
    const QJsonObject jr = top.value(QStringLiteral("roots")).toObject();
    roots = emptyRoots();
    for (const auto& root : roots) {
        const QJsonValue jv = jr.value(root->name);
        if (jv.isUndefined())
            continue;
        if (!jv.isObject())
            return QStringLiteral("the root %1 is malformed").arg(root->name);
        const QString rootName = root->name;
        const QString error = keyFromJson(jv.toObject(), *root, QString());
        root->name = rootName;
        if (!error.isEmpty())
            return error;
    }
    return {};
}

}  // namespace sys::registry
