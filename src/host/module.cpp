#include "module.h"

#include "clock.h"

#include "exports.h"
#include "shared_windows.h"

#include "TDataModule_Library.h"
#include "U_KORVA.h"
#include "exceptions.h"
#include "erro/U_Erro.h"

#include "integration/boleto/U_MapeamentoDadosPlugBoleto.h"
#include "quotation/U_CotacaoCompra.h"
#include "report/Hooks.h"
#include "requests/U_Solicitacao_Compra2_Novo.h"
#include "services/ServiceRegistry.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>

#include <memory>

#include <libpq-fe.h>

namespace korva::module {

namespace {
bool started = false;

// The module's own application object, when the host has none.
int fakeArgc = 1;
char fakeName[] = "korva_compras";
char *fakeArgv[] = {fakeName, nullptr};
QApplication *ownApplication = nullptr;

void ensureApplication()
{
    if (!QCoreApplication::instance())
        ownApplication = new QApplication(fakeArgc, fakeArgv);
}
} // namespace

SharedObjects &shared()
{
    static SharedObjects objects;
    return objects;
}

bool isStarted() { return started; }

void startUp()
{
    if (started)
        return;
    ensureApplication();
    started = true;
    // The boleto service's field maps, as the module's units register theirs
    // before the shared windows are made.
    korva::boleto::CriarMapeamentosPlugBoleto();
    // The outside web services' descriptions, registered for the module's lifetime.
    korva::services::registerServices();
    SharedObjects &s = shared();
    s.F_PesquisaGlobal = new TF_PesquisaGlobal();
    s.F_PesquisaGlobal2 = new TF_PesquisaGlobal2();
    s.F_PesquisaGlobal5 = new TF_PesquisaGlobal5();
    s.F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report();
    s.F_Erro = createErrorWindow();
    DataModule_Library = new TDataModule_Library();
    // The reports ask the session for the print right and the company's logo.
    report::setPermissionHook(&korva::PermissaoAcao);
    report::setLogoHook(&korva::LogotipoEmpresa);
    // Dates the module writes or reads as text use dd/mm/yyyy.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

} // namespace korva::module

using namespace korva::module;

// Runs when the library is loaded: the host already has its application object.
__attribute__((constructor)) static void korvaLibraryLoaded()
{
    if (QCoreApplication::instance() && qobject_cast<QApplication *>(QCoreApplication::instance()))
        startUp();
}

extern "C" void DBSync(std::uint32_t, PGconn *handle, std::uint32_t)
{
    startUp();
    installErrorHandler(shared().F_Erro);
    db::Database &database = DataModule_Library->Database1;
    database.closeDatasets();
    database.close();
    database.adopt(handle);
    const QString lines = korva::LeParametrosSessao();
    database.close(); // lets go of the host's handle without closing it
    database.setParams(lines.isEmpty() ? QStringList() : lines.split(u'\n'));
    database.adopt(handle);
    DataModule_Library->prepareSession();
    bool ok = false;
    const int language = database.param(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(ok ? language : 1);
}

extern "C" void Ex_F_CotacaoCompra(std::uint32_t, std::uint8_t modal)
{
    startUp();
    // The window is the caller's to free until it is shown non-modally: a
    // failure reading the server's clock must not leave it behind.
    auto window = std::make_unique<TF_CotacaoCompra>();
    const QDateTime server = korva::DataServidor();
    const QDateTime local = QDateTime::currentDateTime();
    if (!modal) {
        window->setAttribute(Qt::WA_DeleteOnClose);
        window.release()->show();
        return;
    }
    if (clockTooFar(server, local))
        showClockWarning();
    else
        window->exec();
}

extern "C" void Ex_F_SolicitacaoCompra(std::uint32_t, std::uint8_t modal)
{
    startUp();
    auto *window = new TF_Solicitacao_Compra2_Novo();
    if (!modal) {
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        return;
    }
    window->exec();
    delete window;
}

extern "C" void LibExit()
{
    SharedObjects &s = shared();
    auto release = [](auto *&ref) {
        auto *object = ref;
        ref = nullptr;
        delete object;
    };
    release(s.F_PesquisaGlobal);
    release(s.F_PesquisaGlobal2);
    release(s.F_PesquisaGlobal5);
    release(s.F_PesquisaGlobal5Report);
    korva::setExceptionHandler({});
    report::setPermissionHook({});
    report::setLogoHook({});
    F_Erro = nullptr;
    release(s.F_Erro);
    release(DataModule_Library);
    korva::boleto::LiberarMapeamentosPlugBoleto();
    korva::services::releaseServices();
    started = false;
}
