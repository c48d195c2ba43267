#pragma once

// The registries of the SOAP runtime: interfaces with their operations, data
// contract types, array types and enumerations, each found by name. Entries
// point at the static descriptions the generated code holds; the registry
// itself is made when the module starts and freed when it ends.

#include "Remotable.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

namespace korva::soap {

enum class Style {
    Document,   // document/literal
    RpcEncoded, // RPC/encoded, SOAP 1.1 section 5
    HttpGet,    // plain HTTP GET, answer without an envelope
    HttpPost,   // plain HTTP POST (form fields), answer without an envelope
};

enum class Direction { In, Var, Out };

struct ParameterInfo
{
    const char *name;
    Direction direction;
};

struct OperationInfo
{
    const char *name;
    const TypeInfo *request;  // the in and var parameters, in order
    const TypeInfo *response; // the result (when hasResult) first, then var and out parameters
    bool hasResult;
    const char *returnName;   // element of the result: "<name>Result" or "return"
    const ParameterInfo *parameters;
    int parameterCount;
};

struct InterfaceInfo
{
    const char *name;
    const char *unit;
    const char *ns;
    const char *encoding; // "" = not set
    const char *soapAction; // pattern with "%operationName%"; "" = no SOAPAction
    Style style;
    const OperationInfo *operations;
    int operationCount;

    const OperationInfo *operation(QStringView name) const;
    // The SOAPAction of a call, or a null string when none is sent.
    QString soapActionFor(const OperationInfo &op) const;
};

class Registry
{
public:
    // A unit registers once; later calls with the same unit name do nothing.
    // Returns whether the unit was registered by this call.
    bool registerUnit(const QString &unit, const std::function<void(Registry &)> &entries);
    bool hasUnit(const QString &unit) const { return m_units.contains(unit); }

    void addInterface(const InterfaceInfo &i);
    void addType(const TypeInfo &t);
    void addEnum(const EnumInfo &e);

    QList<const InterfaceInfo *> interfaces() const { return m_interfaces; }
    // By "Name" (the first unit that registered it) or "Unit.Name".
    const InterfaceInfo *interface(const QString &name) const;
    const TypeInfo *type(const QString &ns, const QString &xmlName) const;
    const TypeInfo *typeByClass(const QString &unit, const QString &className) const;
    const EnumInfo *enumeration(const QString &ns, const QString &xmlName) const;
    qsizetype typeCount() const { return m_types.size(); }
    qsizetype enumCount() const { return m_enums.size(); }

private:
    QList<QString> m_units;
    QString m_currentUnit;
    QList<const InterfaceInfo *> m_interfaces;
    QHash<QString, const TypeInfo *> m_types;     // ns + '|' + xml name
    QHash<QString, const TypeInfo *> m_classes;   // unit + '|' + class name
    QHash<QString, const EnumInfo *> m_enums;     // ns + '|' + xml name
};

} // namespace korva::soap
