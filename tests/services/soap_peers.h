#pragma once

// The python3 peers of the web-service tests: the spyne server (started on a
// free loopback port, stopped with the object) and the zeep script.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace korva::test {

class SoapServer
{
public:
    SoapServer();
    ~SoapServer();
    QString url(const QString &path) const { return QStringLiteral("http://127.0.0.1:%1/%2").arg(port).arg(path); }
    int port = 0;

private:
    QProcess m_process;
};

// Runs tests/services/zeep_peer.py with `args`; its standard output, or the
// error output after "FAILED: " when it fails.
QString runZeep(const QStringList &args, int timeoutMs = 60000);

} // namespace korva::test
