#include "platform/toolbar/ClientHost.h"

#include "platform/forms/MsgBox.h"
#include "platform/runtime/Files.h"
#include "platform/toolbar/model/QrvFormat.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace toolbar {

namespace {
const QString kMarker = QStringLiteral("!KTWD!");
}

void ClientControl::LoadConfiguration(const QString& file)
{
    handed.append(file);
    // The file is the utility's hand-over copy, of no use once loaded or
    // refused: it goes either way, so that the temporary folder does not
    // fill up with them.
    struct RemoveWhenDone {
        QString path;
        ~RemoveWhenDone() { QFile::remove(path); }
    } handover{fileNameOfArgument(file)};
    const QByteArray document = qrv::readFileBytes(handover.path);
    loadDocument(document, QStringLiteral("'%1'").arg(handover.path));
    if (!boundFile.isEmpty()) {
        keepOtherVersion();
        // Just read whole, the document is the configuration: written as it
        // came, it needs no second encoding of every tool.
        qrv::writeFileBytes(document, boundFile);
        known = fingerprintOf(document);
    }
}

ClientControl::Fingerprint ClientControl::fingerprintOf(const QByteArray& bytes)
{
    return {true, bytes.size(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256)};
}

ClientControl::Fingerprint ClientControl::fingerprintOfFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    Fingerprint found{true, info.size(), {}};
    QFile file(path);
    QString error;
    // What cannot be read, or is too large to be ours, keeps an empty digest.
    if (info.size() <= qrv::MaxDocumentBytes + 1 && rt::openRegularFile(file, error))
        found = fingerprintOf(file.read(qrv::MaxDocumentBytes + 2));
    return found;
}

void ClientControl::keepOtherVersion()
{
    const Fingerprint now = fingerprintOfFile(boundFile);
    const QString file = QDir::toNativeSeparators(boundFile);
    const bool unread = std::exchange(boundFileUnread, false);
    if (now == known && !(unread && now.exists))
        return;
    if (!now.exists) {
        forms::MsgBox(QStringLiteral("The configuration file \"%1\" was removed by another "
                                     "program after it was last read or saved here; the "
                                     "configuration is written to \"%1\" again.")
                          .arg(file),
                      forms::vbInformation);
        known = {};   // said once, also when the write that follows fails
        return;
    }
    // A file the control could not read is still the developer's, perhaps
    // to be mended by hand; one another program wrote is someone's work too:
    // either is moved aside, never written over.
    const bool damaged = now == known;
    QString kept;
    if (!rt::keepFileAside(boundFile, damaged ? QStringLiteral("damaged")
                                              : QStringLiteral("changed"),
                           kept)) {
        boundFileUnread = unread;
        rt::raise(rt::errc::PathFileAccess, QStringLiteral("MqZentribar"),
                  QStringLiteral("The configuration file \"%1\" %2 and could not be kept as "
                                 "\"%3\"; it was not overwritten.")
                      .arg(file,
                           damaged ? QStringLiteral("could not be read")
                                   : QStringLiteral("was changed by another program"),
                           QDir::toNativeSeparators(kept)));
    }
    const QString what =
        damaged ? QStringLiteral("could not be read")
        : known.exists
            ? QStringLiteral("was changed by another program after it was last read or "
                             "saved here")
            : QStringLiteral("was made by another program after this session began");
    forms::MsgBox(QStringLiteral("The configuration file \"%1\" %2. It was kept as \"%3\", "
                                 "and the new configuration is written to \"%1\".")
                      .arg(file, what, QDir::toNativeSeparators(kept)),
                  forms::vbInformation);
    known = {};   // nothing is at the name now
}

ClientHost::ClientHost(const QString& boundFile) : m_control(std::make_shared<ClientControl>())
{
    m_control->boundFile = boundFile;
    m_control->UtilityExiting.connect([c = m_control.get()] { c->exited = true; });
    if (!boundFile.isEmpty() && QFileInfo::exists(boundFile)) {
        // Read once: what was loaded is what a later save compares with.
        const QByteArray bytes = qrv::readFileBytes(boundFile);
        m_control->loadDocument(bytes, QStringLiteral("'%1'").arg(boundFile));
        m_control->known = ClientControl::fingerprintOf(bytes);
    }
}

std::unique_ptr<ClientHost> ClientHost::unread(const QString& boundFile)
{
    auto host = std::make_unique<ClientHost>(QString());
    host->m_control->boundFile = boundFile;
    host->m_control->boundFileUnread = true;
    host->m_control->known = ClientControl::fingerprintOfFile(boundFile);
    return host;
}

QString ClientHost::lastLoadArgument() const
{
    return m_control->handed.isEmpty() ? QString() : m_control->handed.last();
}

bool ClientHost::lastHadMarker() const
{
    const QString arg = lastLoadArgument();
    const qsizetype nul = arg.indexOf(QChar(0));
    return nul >= 0 && arg.mid(nul + 1, kMarker.size() + 1) == kMarker + QChar(0);
}

}  // namespace toolbar
