#pragma once

// HTTP for the SOAP clients (libcurl): TLS verification always on, limits of
// time and size from the settings, and nothing of a message in any log.

#include "Registry.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

namespace korva::soap {

struct TransportOptions
{
    double connectTimeout = 10; // seconds
    double timeout = 30;        // seconds for the whole exchange; 0 = no limit
    qint64 maxAnswerBytes = 32 * 1024 * 1024;
    QString caFile;             // extra certificate authorities; empty = the system's

    // KORVA_SOAP_CONNECT_TIMEOUT, KORVA_SOAP_TIMEOUT (seconds, decimals
    // allowed), KORVA_SOAP_MAX_ANSWER (bytes), KORVA_SOAP_CA_FILE; `value`
    // returns a null string for a setting that is not set.
    static TransportOptions fromSettings(const std::function<QString(const QString &)> &value);
};

struct HttpAnswer
{
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

class Transport
{
public:
    virtual ~Transport() = default;
    virtual HttpAnswer post(const QString &url, const QList<QByteArray> &headers,
                            const QByteArray &body) = 0;
    virtual HttpAnswer get(const QString &url) = 0;
};

class CurlTransport : public Transport
{
public:
    explicit CurlTransport(TransportOptions options = {});
    HttpAnswer post(const QString &url, const QList<QByteArray> &headers, const QByteArray &body) override;
    HttpAnswer get(const QString &url) override;

private:
    HttpAnswer exchange(const QString &url, const QList<QByteArray> &headers, const QByteArray *body);
    TransportOptions m_options;
};

// One interface at one address: writes the call, sends it, reads the answer
// into the response message or throws the typed error of what went wrong.
class Client
{
public:
    Client(const InterfaceInfo &iface, Transport &transport, QString endpoint);
    const InterfaceInfo &interfaceInfo() const { return m_iface; }
    void call(const OperationInfo &op, const Remotable &request, Remotable &response);

private:
    const InterfaceInfo &m_iface;
    Transport &m_transport;
    QString m_endpoint;
};

} // namespace korva::soap
