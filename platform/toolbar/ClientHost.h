#pragma once
// The stand-in for the developer's control on a form: a client toolbar
// control bound to a .qrv file. It starts with that file's configuration;
// when the utility hands it a configuration through LoadConfiguration (a
// NUL-padded 260-character name, "!KTWD!" after the first NUL on Apply) it
// loads that file, removes it, and writes the result back to its own file.
// It records what it was handed and whether the utility said it was exiting.
// It never writes over what it did not write: a bound file it could not load,
// or one that another program changed, made or removed since this session
// last read or wrote it, is kept aside (and the developer told) first.

#include "platform/toolbar/model/MqZentribar.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace toolbar {

class ClientControl final : public MqZentribar {
public:
    QString className() const override { return QStringLiteral("MqZentribar"); }
    void LoadConfiguration(const QString& file) override;

    // What a file held: whether it was there, its size and a digest.
    struct Fingerprint {
        bool exists = false;
        qint64 size = 0;
        QByteArray digest;
        bool operator==(const Fingerprint&) const = default;
    };
    static Fingerprint fingerprintOf(const QByteArray& bytes);
    static Fingerprint fingerprintOfFile(const QString& path);

    QString boundFile;
    bool boundFileUnread = false;    // the first write keeps the file aside
    Fingerprint known;               // the bound file as last read or written
    QStringList handed;              // every argument, exactly as passed
    bool exited = false;

private:
    void keepOtherVersion();
};

class ClientHost {
public:
    // Loads the bound file when it exists (raises when it cannot be read).
    explicit ClientHost(const QString& boundFile);
    // Bound to a file that could not be loaded: the control starts empty.
    static std::unique_ptr<ClientHost> unread(const QString& boundFile);

    const std::shared_ptr<ClientControl>& control() const { return m_control; }
    com::Object object() const { return com::Object(m_control); }
    const QString& boundFile() const { return m_control->boundFile; }

    // The arguments LoadConfiguration was handed, in order.
    const QStringList& handedArguments() const { return m_control->handed; }
    QString lastLoadArgument() const;
    // The last handed argument carried the "!KTWD!" marker after its first NUL.
    bool lastHadMarker() const;
    bool wasExited() const { return m_control->exited; }
    void setTestProgram(bool on) { m_control->setCallerIsVBTestPgm(on); }

private:
    std::shared_ptr<ClientControl> m_control;
};

}  // namespace toolbar
