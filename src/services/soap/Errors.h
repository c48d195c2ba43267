#pragma once

#include <QString>

#include <stdexcept>

namespace korva::soap {

// Every failure of a call is one of these; callers catch Error or a kind of it.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// The server answered with a SOAP fault.
class Fault : public Error
{
public:
    Fault(QString code, QString text, QString detail, int httpStatus)
        : Error(QStringLiteral("SOAP fault %1: %2").arg(code, text))
        , faultCode(std::move(code)), faultString(std::move(text)), detail(std::move(detail))
        , httpStatus(httpStatus)
    {}
    QString faultCode, faultString, detail;
    int httpStatus;
};

// The server could not be reached, or stopped answering within the time allowed.
class TransportError : public Error
{
public:
    TransportError(const QString &message, bool timedOut)
        : Error(message), timedOut(timedOut) {}
    bool timedOut;
};

// An HTTP error status without a SOAP fault in the body.
class HttpError : public Error
{
public:
    HttpError(int status, const QString &message) : Error(message), status(status) {}
    int status;
};

// An answer that is not the message the operation describes: malformed XML,
// a wrong namespace, a missing required element, a value of the wrong kind.
class ProtocolError : public Error
{
public:
    using Error::Error;
};

} // namespace korva::soap
