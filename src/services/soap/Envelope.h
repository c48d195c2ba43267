#pragma once

// SOAP 1.1 envelopes driven by the registrations: a call message (the
// operation's request or response) written from, and read into, the message
// object the generated interface fills. Document/literal and RPC/encoded.

#include "Registry.h"

#include <QByteArray>
#include <QList>
#include <QPair>

class QXmlStreamReader;

namespace korva::soap {

namespace ns {
inline constexpr char envelope[] = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr char encoding[] = "http://schemas.xmlsoap.org/soap/encoding/";
inline constexpr char xsi[] = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr char xsd[] = "http://www.w3.org/2001/XMLSchema";
} // namespace ns

enum class MessagePart { Request, Response };

// The whole envelope of one message.
QByteArray writeEnvelope(const InterfaceInfo &iface, const OperationInfo &op, MessagePart part,
                         const Remotable &message);
// Reads an envelope into `message` (of the operation's request or response
// type). A SOAP fault in the body is thrown as Fault; anything else that is
// not this message is a ProtocolError.
void readEnvelope(const InterfaceInfo &iface, const OperationInfo &op, MessagePart part,
                  const QByteArray &xml, Remotable &message, int httpStatus = 200);
// Throws the Fault an answer carries, if it carries one; otherwise returns.
void throwIfFault(const QByteArray &xml, int httpStatus);

// One contract as an element of its own (name and namespace given), literal.
QByteArray writeElement(const TypeInfo &type, const Remotable &object, const QString &name,
                        const QString &elementNs);
// Reads the single root element of `xml` into `object`; the root must be
// named `name` in `elementNs`.
void readElement(const QByteArray &xml, const QString &name, const QString &elementNs,
                 Remotable &object);

// The plain HTTP bindings: the arguments as form fields (every value as text),
// and the answer's root element read into the result member of `response`.
QList<QPair<QString, QString>> formFields(const OperationInfo &op, const Remotable &request);
void readBareAnswer(const InterfaceInfo &iface, const OperationInfo &op, const QByteArray &xml,
                    Remotable &response);

// A simple member's value as text (numbers, booleans, enumerations by name,
// decimals, date-times, base64 bytes); used by the form bindings and the tool.
QString valueText(const PropertyInfo &p, const Remotable &object);
// Sets a simple member from text; throws ProtocolError for a value of the wrong kind.
void setValueText(const PropertyInfo &p, Remotable &object, const QString &text);

} // namespace korva::soap
