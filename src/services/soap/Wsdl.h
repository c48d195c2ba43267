#pragma once

// A WSDL 1.1 description of a registered interface, written from the
// registrations alone: what another SOAP stack needs to speak to the same
// service as our client does.

#include "Registry.h"

#include <QByteArray>
#include <QStringList>

namespace korva::soap {

// The description of `iface` at `endpoint`; with `operations` given, only
// those operations (and the types they reach) are described.
QByteArray writeWsdl(const InterfaceInfo &iface, const QString &endpoint,
                     const QStringList &operations = {});

} // namespace korva::soap
