/*
 * Writes a WSDL 1.1 document for an interface from its registered type tables. Collector walks the
 * request and response members of the chosen operations and sorts every reachable type, enum,
 * array type and foreign global element into one Schema per namespace, in the order first met. Out
 * then wraps a QXmlStreamWriter with a namespace-to-prefix map; its prefixes must be filled before
 * any qname or typeOf call. writeWsdl runs these in sequence: collect, assign prefixes, then write
 * types, messages, portType, binding and service. RPC-encoded interfaces get typed message parts,
 * while document style gets one wrapper element per message.
 */
#include "Wsdl.h"

#include "Envelope.h"
#include "Errors.h"

#include <QMap>
#include <QSet>
#include <QXmlStreamWriter>

namespace korva::soap {

namespace {

// Treats a null C string as empty, so absent descriptor fields compare equal to "".
QString u8(const char *s) { return QString::fromUtf8(s ? s : ""); }

// Maps simple kinds to their XSD built-in names. Kinds not listed, including the composite ones,
// fall back to "string".
const char *xsName(Kind k)
{
    switch (k) {
    case Kind::Text: return "string";
    case Kind::Int: return "int";
    case Kind::Long: return "long";
    case Kind::Short: return "short";
    case Kind::Byte: return "unsignedByte";
    case Kind::Boolean: return "boolean";
    case Kind::Decimal: return "decimal";
    case Kind::DateTime: return "dateTime";
    case Kind::Bytes: return "base64Binary";
    case Kind::Variant: return "anyType";
    default: return "string";
    }
}

// What one schema (one target namespace) holds, in the order first met.
struct Schema
{
    QList<const TypeInfo *> types;
    QList<const EnumInfo *> enums;
    QList<const PropertyInfo *> arrays;              // array types, by their first use
    QList<QPair<QString, const PropertyInfo *>> elements; // global elements
    QList<const OperationInfo *> wrappers;
    // Never read in the code shown here.
    QSet<QString> names;
};

class Collector
{
public:
    QMap<QString, Schema> schemas;
    // Namespaces in first-use order; QMap alone would sort them by URI.
    QStringList order;

    // Registers `ns` on first sight. schemas[ns] also creates the empty Schema.
    Schema &schema(const QString &ns)
    {
        if (!schemas.contains(ns))
            order << ns;
        return schemas[ns];
    }

    void type(const TypeInfo *t)
    {
        Schema &s = schema(u8(t->ns));
        // Added before recursing into the base and members, so a type that reaches itself again
        // stops here instead of looping.
        if (s.types.contains(t))
            return;
        s.types << t;
        if (t->base)
            type(t->base);
        for (int i = 0; i < t->propertyCount; ++i)
            property(t->properties[i]);
    }

    void property(const PropertyInfo &p)
    {
        switch (p.kind) {
        // Object members pull in their type's whole closure, base included.
        case Kind::Object: type(p.type); break;
        case Kind::Enum: {
            Schema &s = schema(u8(p.enumInfo->ns));
            if (!s.enums.contains(p.enumInfo))
                s.enums << p.enumInfo;
            break;
        }
        // An object array records its item type and then falls through, so all three array kinds
        // also register their array type.
        case Kind::ObjectArray:
            type(p.type);
            [[fallthrough]];
        case Kind::TextArray:
        case Kind::IntArray: {
            Schema &s = schema(u8(p.itemNs));
            const QString name = u8(p.arrayType);
            bool known = false;
            // Array types are deduplicated by their XML name within the item namespace. The first
            // property seen with a given arrayType is the one later written.
            for (const PropertyInfo *a : s.arrays)
                known = known || u8(a->arrayType) == name;
            if (!known)
                s.arrays << &p;
            break;
        }
        default: break;
        }
    }

    // A message member in a namespace other than its wrapper's: a global element there.
    void element(const PropertyInfo &p)
    {
        Schema &s = schema(u8(p.ns));
        for (const auto &[name, q] : s.elements)
            if (name == u8(p.xmlName)) {
                // The same name in the same namespace may appear many times, but only with the
                // same kind, type and enum. Otherwise one global element could not describe both
                // uses.
                if (q->kind != p.kind || q->type != p.type || q->enumInfo != p.enumInfo)
                    throw Error(QStringLiteral("element %1 of %2 is used with two types; describe the operations apart")
                                    .arg(name, u8(p.ns)));
                return;
            }
        s.elements.append({u8(p.xmlName), &p});
    }
};

class Out
{
public:
    // Auto-formatting only indents the output.
    explicit Out(QByteArray *b) : w(b) { w.setAutoFormatting(true); }
    QXmlStreamWriter w;
    QMap<QString, QString> prefixes; // namespace -> prefix

    // For a namespace with no prefix, value() gives an empty string and the result starts with
    // ':'.
    QString qname(const QString &ns, const QString &name) const { return prefixes.value(ns) + u':' + name; }

    QString typeOf(const PropertyInfo &p) const
    {
        switch (p.kind) {
        case Kind::Object: return qname(u8(p.type->ns), u8(p.type->xmlName));
        case Kind::Enum: return qname(u8(p.enumInfo->ns), u8(p.enumInfo->xmlName));
        case Kind::ObjectArray:
        case Kind::TextArray:
        case Kind::IntArray: return qname(u8(p.itemNs), u8(p.arrayType));
        // Simple kinds use the built-in "xs:" types from xsName.
        default: return QStringLiteral("xs:") + QLatin1StringView(xsName(p.kind));
        }
    }

    // A member of a type or a message, local to `schemaNs` or referring to a global element.
    void member(const PropertyInfo &p, const QString &schemaNs)
    {
        w.writeStartElement(QStringLiteral("xs:element"));
        // Three cases. Same namespace as the schema: a local named element. Empty namespace: a
        // local element marked unqualified, since each schema declares elementFormDefault
        // qualified. Any other namespace: a ref to the global element collected for it.
        if (u8(p.ns) == schemaNs) {
            w.writeAttribute(QStringLiteral("name"), u8(p.xmlName));
            w.writeAttribute(QStringLiteral("type"), typeOf(p));
        } else if (!*p.ns) {
            w.writeAttribute(QStringLiteral("name"), u8(p.xmlName));
            w.writeAttribute(QStringLiteral("form"), QStringLiteral("unqualified"));
            w.writeAttribute(QStringLiteral("type"), typeOf(p));
        } else {
            w.writeAttribute(QStringLiteral("ref"), qname(u8(p.ns), u8(p.xmlName)));
        }
        w.writeAttribute(QStringLiteral("minOccurs"), p.optional ? QStringLiteral("0") : QStringLiteral("1"));
        w.writeEndElement();
    }

    void complexType(const TypeInfo &t)
    {
        const QString ns = u8(t.ns);
        w.writeStartElement(QStringLiteral("xs:complexType"));
        w.writeAttribute(QStringLiteral("name"), u8(t.xmlName));
        // properties lists inherited members first, so the extension writes only the derived ones.
        // A base with 2 members and a type with 5 writes indexes 2 to 4.
        const int first = t.base ? t.base->propertyCount : 0;
        if (t.base) {
            w.writeStartElement(QStringLiteral("xs:complexContent"));
            w.writeStartElement(QStringLiteral("xs:extension"));
            w.writeAttribute(QStringLiteral("base"), qname(u8(t.base->ns), u8(t.base->xmlName)));
        }
        w.writeStartElement(QStringLiteral("xs:sequence"));
        for (int i = first; i < t.propertyCount; ++i)
            member(t.properties[i], ns);
        w.writeEndElement();
        if (t.base) {
            w.writeEndElement();
            w.writeEndElement();
        }
        w.writeEndElement();
    }

    void arrayType(const PropertyInfo &p)
    {
        w.writeStartElement(QStringLiteral("xs:complexType"));
        w.writeAttribute(QStringLiteral("name"), u8(p.arrayType));
        w.writeStartElement(QStringLiteral("xs:sequence"));
        w.writeStartElement(QStringLiteral("xs:element"));
        w.writeAttribute(QStringLiteral("name"), u8(p.itemName));
        w.writeAttribute(QStringLiteral("type"),
                         p.kind == Kind::ObjectArray ? qname(u8(p.type->ns), u8(p.type->xmlName))
                         : p.kind == Kind::TextArray ? QStringLiteral("xs:string")
                                                     : QStringLiteral("xs:int"));
        // Array items may be absent or repeated without bound, so an empty array is valid.
        w.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("maxOccurs"), QStringLiteral("unbounded"));
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndElement();
    }

    void enumType(const EnumInfo &e)
    {
        w.writeStartElement(QStringLiteral("xs:simpleType"));
        w.writeAttribute(QStringLiteral("name"), u8(e.xmlName));
        w.writeStartElement(QStringLiteral("xs:restriction"));
        w.writeAttribute(QStringLiteral("base"), QStringLiteral("xs:string"));
        for (int i = 0; i < e.memberCount; ++i) {
            // Enum members are written as string restrictions, in table order.
            w.writeEmptyElement(QStringLiteral("xs:enumeration"));
            w.writeAttribute(QStringLiteral("value"), u8(e.members[i]));
        }
        w.writeEndElement();
        w.writeEndElement();
    }

    // Message wrappers are anonymous complex types under a global element named after the
    // operation, matching the document-style part references below.
    void wrapper(const QString &name, const TypeInfo &t, const QString &ns)
    {
        w.writeStartElement(QStringLiteral("xs:element"));
        w.writeAttribute(QStringLiteral("name"), name);
        w.writeStartElement(QStringLiteral("xs:complexType"));
        w.writeStartElement(QStringLiteral("xs:sequence"));
        for (int i = 0; i < t.propertyCount; ++i)
            member(t.properties[i], ns);
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndElement();
    }
};

// An empty list selects every operation. The result follows the interface's order, so duplicate
// names add nothing. Every name is then checked, and the first unknown one throws.
QList<const OperationInfo *> chosen(const InterfaceInfo &iface, const QStringList &names)
{
    QList<const OperationInfo *> ops;
    for (int i = 0; i < iface.operationCount; ++i)
        if (names.isEmpty() || names.contains(QString::fromUtf8(iface.operations[i].name)))
            ops << &iface.operations[i];
    for (const QString &n : names)
        if (!iface.operation(n))
            throw Error(QStringLiteral("%1 has no operation %2").arg(u8(iface.name), n));
    return ops;
}

} // namespace

QByteArray writeWsdl(const InterfaceInfo &iface, const QString &endpoint, const QStringList &operations)
{
    const QString tns = u8(iface.ns);
    const bool rpc = iface.style == Style::RpcEncoded;
    // HttpGet and HttpPost bindings have no SOAP description and are refused.
    if (iface.style == Style::HttpGet || iface.style == Style::HttpPost)
        throw Error(QStringLiteral("%1 is a plain HTTP binding").arg(u8(iface.name)));
    const QList<const OperationInfo *> ops = chosen(iface, operations);

    Collector c;
    // Registers the target namespace first, so its schema leads `order` even when no member uses
    // it.
    c.schema(tns);
    for (const OperationInfo *op : ops)
        for (const TypeInfo *t : {op->request, op->response})
            for (int i = 0; i < t->propertyCount; ++i) {
                const PropertyInfo &p = t->properties[i];
                c.property(p);
                // Global elements are only needed in document style, for message members qualified
                // by a namespace other than the target's. RPC parts are typed, not element-based.
                if (!rpc && *p.ns && u8(p.ns) != tns)
                    c.element(p);
            }

    QByteArray out;
    Out o(&out);
    // The target namespace is always "tns". The other namespaces get q1, q2, … in first-use order,
    // for example a second namespace met after tns becomes q1.
    o.prefixes.insert(tns, QStringLiteral("tns"));
    int n = 0;
    for (const QString &ns : c.order)
        if (!o.prefixes.contains(ns))
            o.prefixes.insert(ns, QStringLiteral("q%1").arg(++n));

    QXmlStreamWriter &w = o.w;
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("wsdl:definitions"));
    w.writeAttribute(QStringLiteral("xmlns:wsdl"), QStringLiteral("http://schemas.xmlsoap.org/wsdl/"));
    w.writeAttribute(QStringLiteral("xmlns:soap"), QStringLiteral("http://schemas.xmlsoap.org/wsdl/soap/"));
    w.writeAttribute(QStringLiteral("xmlns:xs"), QLatin1StringView(ns::xsd));
    w.writeAttribute(QStringLiteral("xmlns:soapenc"), QLatin1StringView(ns::encoding));
    // Iterates the QMap, so the declarations come out sorted by namespace URI rather than in
    // first-use order.
    for (auto it = o.prefixes.cbegin(); it != o.prefixes.cend(); ++it)
        w.writeAttribute(QStringLiteral("xmlns:") + it.value(), it.key());
    w.writeAttribute(QStringLiteral("name"), u8(iface.name));
    w.writeAttribute(QStringLiteral("targetNamespace"), tns);

    w.writeStartElement(QStringLiteral("wsdl:types"));
    for (const QString &ns : c.order) {
        const Schema &s = c.schemas[ns];
        w.writeStartElement(QStringLiteral("xs:schema"));
        w.writeAttribute(QStringLiteral("targetNamespace"), ns);
        w.writeAttribute(QStringLiteral("elementFormDefault"), QStringLiteral("qualified"));
        // Each schema imports every other collected namespace, whether or not it refers to it.
        for (const QString &other : c.order)
            if (other != ns) {
                w.writeEmptyElement(QStringLiteral("xs:import"));
                w.writeAttribute(QStringLiteral("namespace"), other);
            }
        for (const EnumInfo *e : s.enums)
            o.enumType(*e);
        for (const TypeInfo *t : s.types)
            o.complexType(*t);
        for (const PropertyInfo *a : s.arrays)
            o.arrayType(*a);
        for (const auto &[name, p] : s.elements) {
            w.writeEmptyElement(QStringLiteral("xs:element"));
            w.writeAttribute(QStringLiteral("name"), name);
            w.writeAttribute(QStringLiteral("type"), o.typeOf(*p));
        }
        // Wrapper elements exist only in document style and sit in the target namespace's schema,
        // where the "tns:" part references below expect them.
        if (!rpc && ns == tns)
            for (const OperationInfo *op : ops) {
                o.wrapper(u8(op->name), *op->request, tns);
                o.wrapper(u8(op->name) + QStringLiteral("Response"), *op->response, tns);
            }
        w.writeEndElement();
    }
    w.writeEndElement(); // types

    // Each operation gets two messages named <op>In and <op>Out. The portType below refers to them
    // by these names.
    for (const OperationInfo *op : ops)
        for (int part = 0; part < 2; ++part) {
            const TypeInfo &t = part == 0 ? *op->request : *op->response;
            w.writeStartElement(QStringLiteral("wsdl:message"));
            w.writeAttribute(QStringLiteral("name"), u8(op->name) + (part == 0 ? QStringLiteral("In") : QStringLiteral("Out")));
            // RPC style gets one part per member, named by its XML name and typed by typeOf.
            // Document style gets one "parameters" part pointing at the wrapper element (<op> or
            // <op>Response).
            if (rpc) {
                for (int i = 0; i < t.propertyCount; ++i) {
                    w.writeEmptyElement(QStringLiteral("wsdl:part"));
                    w.writeAttribute(QStringLiteral("name"), u8(t.properties[i].xmlName));
                    w.writeAttribute(QStringLiteral("type"), o.typeOf(t.properties[i]));
                }
            } else {
                w.writeEmptyElement(QStringLiteral("wsdl:part"));
                w.writeAttribute(QStringLiteral("name"), QStringLiteral("parameters"));
                w.writeAttribute(QStringLiteral("element"),
                                 QStringLiteral("tns:") + u8(op->name) + (part == 0 ? QString() : QStringLiteral("Response")));
            }
            w.writeEndElement();
        }

    w.writeStartElement(QStringLiteral("wsdl:portType"));
    w.writeAttribute(QStringLiteral("name"), u8(iface.name));
    for (const OperationInfo *op : ops) {
        w.writeStartElement(QStringLiteral("wsdl:operation"));
        w.writeAttribute(QStringLiteral("name"), u8(op->name));
        w.writeEmptyElement(QStringLiteral("wsdl:input"));
        w.writeAttribute(QStringLiteral("message"), QStringLiteral("tns:") + u8(op->name) + QStringLiteral("In"));
        w.writeEmptyElement(QStringLiteral("wsdl:output"));
        w.writeAttribute(QStringLiteral("message"), QStringLiteral("tns:") + u8(op->name) + QStringLiteral("Out"));
        w.writeEndElement();
    }
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("wsdl:binding"));
    w.writeAttribute(QStringLiteral("name"), u8(iface.name) + QStringLiteral("Binding"));
    w.writeAttribute(QStringLiteral("type"), QStringLiteral("tns:") + u8(iface.name));
    w.writeEmptyElement(QStringLiteral("soap:binding"));
    w.writeAttribute(QStringLiteral("style"), rpc ? QStringLiteral("rpc") : QStringLiteral("document"));
    w.writeAttribute(QStringLiteral("transport"), QStringLiteral("http://schemas.xmlsoap.org/soap/http"));
    for (const OperationInfo *op : ops) {
        w.writeStartElement(QStringLiteral("wsdl:operation"));
        w.writeAttribute(QStringLiteral("name"), u8(op->name));
        w.writeEmptyElement(QStringLiteral("soap:operation"));
        w.writeAttribute(QStringLiteral("soapAction"), iface.soapActionFor(*op));
        w.writeAttribute(QStringLiteral("style"), rpc ? QStringLiteral("rpc") : QStringLiteral("document"));
        // Input and output use identical soap:body settings. RPC adds the encoded use with the
        // target namespace and SOAP encoding style.
        for (const char *dir : {"wsdl:input", "wsdl:output"}) {
            w.writeStartElement(QLatin1StringView(dir));
            w.writeEmptyElement(QStringLiteral("soap:body"));
            if (rpc) {
                w.writeAttribute(QStringLiteral("use"), QStringLiteral("encoded"));
                w.writeAttribute(QStringLiteral("namespace"), tns);
                w.writeAttribute(QStringLiteral("encodingStyle"), QLatin1StringView(ns::encoding));
            } else {
                w.writeAttribute(QStringLiteral("use"), QStringLiteral("literal"));
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();

    // The service exposes a single port whose address is the endpoint given by the caller, written
    // as is.
    w.writeStartElement(QStringLiteral("wsdl:service"));
    w.writeAttribute(QStringLiteral("name"), u8(iface.name) + QStringLiteral("Service"));
    w.writeStartElement(QStringLiteral("wsdl:port"));
    w.writeAttribute(QStringLiteral("name"), u8(iface.name) + QStringLiteral("Port"));
    w.writeAttribute(QStringLiteral("binding"), QStringLiteral("tns:") + u8(iface.name) + QStringLiteral("Binding"));
    w.writeEmptyElement(QStringLiteral("soap:address"));
    w.writeAttribute(QStringLiteral("location"), endpoint);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

} // namespace korva::soap
