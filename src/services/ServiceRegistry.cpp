/*
 * Keeps one module-wide soap::Registry holding every web-service unit's registrations.
 * registerServices builds it once and releaseServices frees it. Between those two calls registry()
 * returns it; outside that span it returns null.
 */
#include "ServiceRegistry.h"

#include "ApisulLog.h"
#include "ApisulLogProd.h"
#include "InvoiceCareServices1.h"
#include "U_AverbacaoSeguroATM.h"
#include "U_RoterizacaoVisilogWS.h"
#include "WSCTe.h"
#include "WSCargas.h"
#include "WSIntegracaoRavex.h"
#include "WSIntegracaoSafeTrace.h"
#include "WSMDFe.h"
#include "WSNFe.h"
#include "WS_CEP.h"
#include "WS_MDE.h"
#include "WS_PamCard.h"

#include <memory>

namespace korva::services {

namespace {
std::unique_ptr<soap::Registry> moduleRegistry;
}

// The units are registered in this fixed order into the registry passed in. Each call only adds
// its own unit's types.
void registerAll(soap::Registry &registry)
{
    WSCargas::registerUnit(registry);
    WSNFe::registerUnit(registry);
    WSCTe::registerUnit(registry);
    WSMDFe::registerUnit(registry);
    ApisulLog::registerUnit(registry);
    ApisulLogProd::registerUnit(registry);
    WSIntegracaoRavex::registerUnit(registry);
    WSIntegracaoSafeTrace::registerUnit(registry);
    WS_PamCard::registerUnit(registry);
    InvoiceCareServices1::registerUnit(registry);
    U_RoterizacaoVisilogWS::registerUnit(registry);
    U_AverbacaoSeguroATM::registerUnit(registry);
    WS_CEP::registerUnit(registry);
    WS_MDE::registerUnit(registry);
}

soap::Registry *registry() { return moduleRegistry.get(); }

void registerServices()
{
    // A second call does nothing, so the registry is built at most once until it is released.
    if (moduleRegistry)
        return;
    // The registry is filled before it is published. If a unit's registration throws,
    // moduleRegistry stays null and a later call can try again.
    auto made = std::make_unique<soap::Registry>();
    registerAll(*made);
    moduleRegistry = std::move(made);
}

// After this, registry() returns null, and registerServices can build a new registry.
void releaseServices() { moduleRegistry.reset(); }

} // namespace korva::services
