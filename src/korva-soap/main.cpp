// korva-soap: the registered web-service interfaces, their WSDL, and one call
// of an operation against an address given on the command line.
//
//   korva-soap list [INTERFACE]
//   korva-soap wsdl INTERFACE [--endpoint URL] [OPERATION...]
//   korva-soap call URL INTERFACE OPERATION [NAME=VALUE...]
//   korva-soap envelope INTERFACE OPERATION [NAME=VALUE...]   (the request, not sent)
//
// A VALUE is text, a number, true/false, an enumeration member, a decimal or a
// dateTime; arrays of text or int take items separated by commas; a contract
// takes @FILE, a file holding its XML element.

#include "ServiceRegistry.h"
#include "soap/Envelope.h"
#include "soap/Errors.h"
#include "soap/Transport.h"
#include "soap/Wsdl.h"

#include "session/settings.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <memory>
#include <vector>

using namespace korva;

namespace {

// Text is written as UTF-8 with no newline added.
void out(const QString &text) { std::fputs(text.toUtf8().constData(), stdout); }
void err(const QString &text) { std::fputs(text.toUtf8().constData(), stderr); }

// The type name shown in signatures. Enums and objects show their XML type name, other listed
// scalar kinds show a fixed word, and any kind not listed shows its arrayType text.
QString kindName(const soap::PropertyInfo &p)
{
    using soap::Kind;
    switch (p.kind) {
    case Kind::Text: return QStringLiteral("text");
    case Kind::Int: return QStringLiteral("int");
    case Kind::Long: return QStringLiteral("long");
    case Kind::Short: return QStringLiteral("short");
    case Kind::Byte: return QStringLiteral("byte");
    case Kind::Boolean: return QStringLiteral("boolean");
    case Kind::Enum: return QString::fromUtf8(p.enumInfo->xmlName);
    case Kind::Decimal: return QStringLiteral("decimal");
    case Kind::DateTime: return QStringLiteral("dateTime");
    case Kind::Bytes: return QStringLiteral("StreamBody");
    case Kind::Variant: return QStringLiteral("variant");
    case Kind::Object: return QString::fromUtf8(p.type->xmlName);
    default: return QString::fromUtf8(p.arrayType);
    }
}

// Builds text such as "Op(var text a, out int b) -> boolean". Each parameter's kind comes from the
// property with the same XML or field name, looked up in the response type for out parameters and
// in the request type otherwise.
QString signature(const soap::OperationInfo &op)
{
    QStringList params;
    for (int i = 0; i < op.parameterCount; ++i) {
        const QString name = QString::fromUtf8(op.parameters[i].name);
        const soap::TypeInfo &t = op.parameters[i].direction == soap::Direction::Out ? *op.response : *op.request;
        QString kind;
        for (int j = 0; j < t.propertyCount; ++j)
            if (name == QLatin1StringView(t.properties[j].xmlName) || name == QLatin1StringView(t.properties[j].name))
                kind = kindName(t.properties[j]);
        const QString dir = op.parameters[i].direction == soap::Direction::Var   ? QStringLiteral("var ")
                            : op.parameters[i].direction == soap::Direction::Out ? QStringLiteral("out ")
                                                                                 : QString();
        params << dir + kind + u' ' + name;
    }
    // When the operation has a result, its kind is taken from the response's first property.
    const QString result = op.hasResult ? kindName(op.response->properties[0]) : QStringLiteral("nothing");
    return QStringLiteral("%1(%2) -> %3").arg(QString::fromUtf8(op.name), params.join(QStringLiteral(", ")), result);
}

const char *styleName(soap::Style s)
{
    switch (s) {
    case soap::Style::Document: return "document/literal";
    case soap::Style::RpcEncoded: return "rpc/encoded";
    case soap::Style::HttpGet: return "http-get";
    case soap::Style::HttpPost: return "http-post";
    }
    return "";
}

int list(const soap::Registry &registry, const QString &name)
{
    // Without a name, every interface is listed on one line each. With a name, only the interfaces
    // matching its bare name or unit.name are shown, each followed by its operations' signatures.
    for (const soap::InterfaceInfo *i : registry.interfaces()) {
        if (!name.isEmpty() && name != QLatin1StringView(i->name)
            && name != QString::fromUtf8(i->unit) + u'.' + QString::fromUtf8(i->name))
            continue;
        out(QStringLiteral("%1.%2  %3  %4  %5 operations\n")
                .arg(QString::fromUtf8(i->unit), QString::fromUtf8(i->name), QString::fromUtf8(i->ns),
                     QLatin1StringView(styleName(i->style)))
                .arg(i->operationCount));
        if (!name.isEmpty())
            for (int k = 0; k < i->operationCount; ++k)
                out(QStringLiteral("  ") + signature(i->operations[k]) + u'\n');
    }
    return 0;
}

// Sets one argument of the call message from NAME=VALUE.
void setArgument(soap::Remotable &message, const QString &assignment,
                 std::vector<std::unique_ptr<soap::Remotable>> &kept,
                 std::vector<std::unique_ptr<soap::ObjectArrayBase>> &keptArrays)
{
    // eq <= 0 rejects both a missing "=" and an empty name. The value may be empty and may contain
    // "=", because only the first one splits.
    const qsizetype eq = assignment.indexOf(u'=');
    if (eq <= 0)
        throw soap::Error(QStringLiteral("expected NAME=VALUE, got \"%1\"").arg(assignment));
    const QString name = assignment.left(eq), value = assignment.mid(eq + 1);
    const soap::TypeInfo &t = message.typeInfo();
    // The name is matched only against each request property's XML name, and the first match
    // handles the argument.
    for (int i = 0; i < t.propertyCount; ++i) {
        const soap::PropertyInfo &p = t.properties[i];
        if (name != QLatin1StringView(p.xmlName))
            continue;
        switch (p.kind) {
        case soap::Kind::TextArray:
            // Text arrays keep empty items: "a,,b" gives three entries, and an empty value gives
            // one empty entry.
            soap::storage<QStringList>(p, &message) = value.split(u',');
            return;
        case soap::Kind::IntArray: {
            QList<qint32> items;
            // Int arrays skip empty items and trim each one, so " 1, 2,," gives 1 and 2. One bad
            // item fails the whole argument.
            for (const QString &v : value.split(u',', Qt::SkipEmptyParts)) {
                bool ok = false;
                items << v.trimmed().toInt(&ok);
                if (!ok)
                    throw soap::Error(QStringLiteral("%1: \"%2\" is not an int").arg(name, v));
            }
            soap::storage<QList<qint32>>(p, &message) = items;
            return;
        }
        case soap::Kind::Object:
        case soap::Kind::ObjectArray: {
            // A fresh empty array is set and kept alive in keptArrays. A non-empty value is
            // refused after that, so contract arrays only ever go empty from here.
            if (p.kind == soap::Kind::ObjectArray) {
                keptArrays.push_back(std::make_unique<soap::ObjectArrayBase>());
                *static_cast<const soap::ObjectArrayBase **>(p.field(&message)) = keptArrays.back().get();
                if (!value.isEmpty())
                    throw soap::Error(QStringLiteral("%1: arrays of contracts are sent empty from here").arg(name));
                return;
            }
            if (!value.startsWith(u'@'))
                throw soap::Error(QStringLiteral("%1 is a contract: give @FILE with its XML").arg(name));
            QFile f(value.mid(1));
            if (!f.open(QIODevice::ReadOnly))
                throw soap::Error(QStringLiteral("cannot read %1").arg(f.fileName()));
            // The contract is read from the file's XML element, using the parameter's name and
            // namespace. The object is then owned by kept, so the message's pointer stays valid
            // until call returns.
            std::unique_ptr<soap::Remotable> object = p.type->create();
            soap::readElement(f.readAll(), name, QString::fromUtf8(p.ns), *object);
            *static_cast<const soap::Remotable **>(p.field(&message)) = object.get();
            kept.push_back(std::move(object));
            return;
        }
        default:
            // Any other kind is parsed from its text form by setValueText.
            soap::setValueText(p, message, value);
            return;
        }
    }
    // Reached when no request property has this XML name.
    throw soap::Error(QStringLiteral("the operation has no parameter %1").arg(name));
}

// `call`, or with no URL (`envelope`) only the request it would send.
int call(const soap::Registry &registry, const QStringList &args)
{
    if (args.size() < 3) {
        err(QStringLiteral("usage: korva-soap call URL INTERFACE OPERATION [NAME=VALUE...]\n"));
        return 2;
    }
    // An empty URL means envelope mode: the request is built and printed, and nothing is sent.
    const bool send = !args.at(0).isEmpty();
    const soap::InterfaceInfo *iface = registry.interface(args.at(1));
    if (!iface)
        throw soap::Error(QStringLiteral("no interface %1 is registered").arg(args.at(1)));
    const soap::OperationInfo *op = iface->operation(args.at(2));
    if (!op)
        throw soap::Error(QStringLiteral("%1 has no operation %2").arg(args.at(1), args.at(2)));
    std::unique_ptr<soap::Remotable> request = op->request->create();
    std::vector<std::unique_ptr<soap::Remotable>> kept;
    std::vector<std::unique_ptr<soap::ObjectArrayBase>> keptArrays;
    std::vector<std::unique_ptr<soap::Remotable>> empty;
    // Contracts and arrays not given go empty.
    for (int i = 0; i < op->request->propertyCount; ++i) {
        const soap::PropertyInfo &p = op->request->properties[i];
        // These placeholders are owned by kept and keptArrays, which live until call returns. An
        // argument given later re-points the field, and the placeholder simply stays unused.
        if (p.kind == soap::Kind::Object) {
            kept.push_back(p.type->create());
            *static_cast<const soap::Remotable **>(p.field(request.get())) = kept.back().get();
        } else if (p.kind == soap::Kind::ObjectArray) {
            keptArrays.push_back(std::make_unique<soap::ObjectArrayBase>());
            *static_cast<const soap::ObjectArrayBase **>(p.field(request.get())) = keptArrays.back().get();
        }
    }
    // Arguments are applied in order, so a name given twice keeps its last value; for contracts
    // that is the last file.
    for (const QString &a : args.mid(3))
        setArgument(*request, a, kept, keptArrays);
    if (!send) {
        out(QString::fromUtf8(soap::writeEnvelope(*iface, *op, soap::MessagePart::Request, *request)) + u'\n');
        return 0;
    }
    // Client::call fills the response, which is then printed as a response envelope. A SOAP fault
    // comes back to main as soap::Fault.
    std::unique_ptr<soap::Remotable> response = op->response->create();
    soap::CurlTransport transport(
        soap::TransportOptions::fromSettings([](const QString &n) { return Settings::value(n); }));
    soap::Client(*iface, transport, args.at(0)).call(*op, *request, *response);
    out(QString::fromUtf8(soap::writeEnvelope(*iface, *op, soap::MessagePart::Response, *response)) + u'\n');
    return 0;
}

int wsdl(const soap::Registry &registry, QStringList args)
{
    if (args.isEmpty()) {
        err(QStringLiteral("usage: korva-soap wsdl INTERFACE [--endpoint URL] [OPERATION...]\n"));
        return 2;
    }
    const soap::InterfaceInfo *iface = registry.interface(args.takeFirst());
    if (!iface)
        throw soap::Error(QStringLiteral("no such interface is registered"));
    QString endpoint = QStringLiteral("http://localhost/");
    const qsizetype at = args.indexOf(QStringLiteral("--endpoint"));
    if (at >= 0 && at + 1 < args.size()) {
        endpoint = args.at(at + 1);
        args.remove(at, 2);
    }
    out(QString::fromUtf8(soap::writeWsdl(*iface, endpoint, args)));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    soap::Registry registry;
    services::registerAll(registry);
    try {
        // No arguments give an empty command, which falls through to the usage text.
        const QString command = args.isEmpty() ? QString() : args.takeFirst();
        if (command == u"list")
            return list(registry, args.value(0));
        if (command == u"wsdl")
            return wsdl(registry, args);
        if (command == u"call")
            return call(registry, args);
        // envelope reuses call with an empty URL in front, which call reads as "do not send".
        if (command == u"envelope")
            return call(registry, QStringList{QString()} + args);
        err(QStringLiteral("usage: korva-soap list [INTERFACE] | wsdl INTERFACE [--endpoint URL] [OPERATION...]"
                           " | call URL INTERFACE OPERATION [NAME=VALUE...] | envelope INTERFACE OPERATION [NAME=VALUE...]\n"));
        return 2;
    } catch (const soap::Fault &f) {
        err(QStringLiteral("fault %1: %2\n").arg(f.faultCode, f.faultString));
        return 1;
    } catch (const soap::Error &e) {
        err(e.message() + u'\n');
        return 1;
    }
}
