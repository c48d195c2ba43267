#pragma once

// The module's registrations of the outside web services: made when the
// module starts, freed when it ends. No window calls these services; callers
// build an interface class (for example WSCargas::ICargas) with a transport
// and the service's address.

#include "soap/Registry.h"

namespace korva::services {

// Every service unit's interfaces, contracts, arrays and enumerations, into `registry`.
void registerAll(soap::Registry &registry);

// The module's registry: made by registerServices(), freed by releaseServices();
// null outside that span.
soap::Registry *registry();
void registerServices();
void releaseServices();

} // namespace korva::services
