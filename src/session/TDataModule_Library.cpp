/*
 * Holds the library's database session and its UI language. LanguageDispatcher swaps the installed
 * Qt translators and announces each change. TDataModule_Library configures Database1's limits and
 * connect hooks, loads optional grid texts from an ini file beside the program, and keeps a copy
 * of the session state (company, program, role) read back from the database. restoreSession
 * replays that state on reconnects. The copy comes from rememberSession, which the first
 * after-connect on Database1 or prepareSession calls.
 */
#include "TDataModule_Library.h"

#include "settings.h"

#include "db/error.h"
#include "db/sqltext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTranslator>

TDataModule_Library *DataModule_Library = nullptr;

namespace korva {

LanguageDispatcher::LanguageDispatcher(QObject *parent) : QObject(parent) {}

// Guarded because removeTranslator needs a live application object, which may already be gone at
// destruction.
LanguageDispatcher::~LanguageDispatcher()
{
    if (QCoreApplication::instance())
        for (auto &t : m_translators)
            QCoreApplication::removeTranslator(t.get());
}

void LanguageDispatcher::setActiveLanguage(int language)
{
    // Any value outside the Portuguese..English range is treated as Portuguese, which needs no
    // translator.
    if (language < Portuguese || language > English)
        language = Portuguese;
    // Old translators are removed before new ones load, so two languages are never installed at
    // once.
    for (auto &t : m_translators)
        QCoreApplication::removeTranslator(t.get());
    m_translators.clear();
    m_language = language;
    if (language != Portuguese) {
        // One file per area of the module: quotation_es.qm, framework_es.qm, ...
        const QString suffix = language == Spanish ? QStringLiteral("_es.qm") : QStringLiteral("_en.qm");
        const QDir folder(QStringLiteral(":/i18n"));
        for (const QString &file : folder.entryList({QStringLiteral("*") + suffix}, QDir::Files)) {
            auto translator = std::make_unique<QTranslator>();
            // Files that fail to load are skipped silently and not kept.
            if (translator->load(folder.filePath(file))) {
                QCoreApplication::installTranslator(translator.get());
                m_translators.push_back(std::move(translator));
            }
        }
    }
    // Emitted on every call, even when the language did not change.
    emit languageChanged(m_language);
}

} // namespace korva

TDataModule_Library::TDataModule_Library(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1.setLimits(db::SessionLimits::fromSettings(&korva::Settings::value));
    // The hooks capture `this`. They are safe only because Database1 is a member and dies with the
    // module.
    Database1.afterConnect = [this](db::Database &d) { Database1AfterConnect(d); };
    Database1.afterReconnect = [this](db::Database &d) { restoreSession(d); };
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library() = default;

void TDataModule_Library::DataModuleCreate()
{
    // Texts of the grid component, when the installation ships them beside
    // the host program.
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/traducaodevexpress.ini");
    if (!QFile::exists(path))
        return;
    QSettings ini(path, QSettings::IniFormat);
    const QStringList groups = ini.childGroups();
    // Only the first group is read. An ini file without groups yields its top-level keys.
    if (!groups.isEmpty())
        ini.beginGroup(groups.first());
    for (const QString &key : ini.childKeys())
        gridTexts.insert(key, ini.value(key).toString());
}

void TDataModule_Library::SetEmpresa(qlonglong codigoEmpresa)
{
    Database1.exec(QStringLiteral("select pkg_korva.set_empresa($1)"), {codigoEmpresa});
    // Stored as text so restoreSession can pass it back as a parameter cast to numeric.
    m_session.empresa = QString::number(codigoEmpresa);
}

void TDataModule_Library::prepareSession()
{
    Database1.applySessionSettings();
    rememberSession();
}

void TDataModule_Library::rememberSession()
{
    // coalesce turns unset values into '', which the session treats as "not set". The role is
    // captured only while a SET ROLE is in effect, that is when current_user differs from
    // session_user.
    db::ResultPtr r = Database1.exec(QStringLiteral(
        "select coalesce(pkg_korva.get_empresa()::text, ''),"
        " coalesce(pkg_korva.get_programa()::text, ''),"
        " case when current_user <> session_user then current_user::text else '' end"));
    // Reads row 0 only. The query is a single select without FROM, so it returns exactly one row.
    auto text = [&r](int column) { return QString::fromUtf8(PQgetvalue(r.get(), 0, column)); };
    m_session = {text(0), text(1), text(2)};
}

void TDataModule_Library::restoreSession(db::Database &database)
{
    // An own connection has just run its after-connect handler; the host's
    // needs what the host had prepared.
    if (!database.ownsHandle()) {
        // A host-owned handle did not run Database1AfterConnect, so the role and NLS settings are
        // applied here. checkedIdentifier vets the role name before it is spliced into SQL.
        if (!m_session.role.isEmpty())
            database.exec(QStringLiteral("SET ROLE %1").arg(db::checkedIdentifier(m_session.role, false)));
        database.exec(QStringLiteral("select korva.set_nls_parameters()"));
    }
    // Company and program are reapplied for both kinds of connection, each only if one was
    // remembered.
    if (!m_session.empresa.isEmpty())
        database.exec(QStringLiteral("select pkg_korva.set_empresa($1::numeric)"), {m_session.empresa});
    if (!m_session.programa.isEmpty())
        database.exec(QStringLiteral("select pkg_korva.set_programa($1::numeric)"), {m_session.programa});
}

void TDataModule_Library::Database1AfterConnect(db::Database &database)
{
    // The ERP role of a self-opened connection is an installation setting;
    // PostgreSQL grants it by membership, so no role password travels.
    const QString role = korva::Settings::value(QStringLiteral("KORVA_ROLE"));
    if (!role.isEmpty())
        database.exec(QStringLiteral("SET ROLE %1").arg(db::checkedIdentifier(role, false)));
    database.exec(QStringLiteral("select korva.set_nls_parameters()"));
    bool ok = false;
    // An unset or non-numeric DEFAULT COMPANY falls back to company 1.
    qlonglong empresa = database.param(QStringLiteral("DEFAULT COMPANY")).trimmed().toLongLong(&ok);
    if (!ok)
        empresa = 1;
    database.exec(QStringLiteral("select pkg_korva.set_empresa($1)"), {empresa});
    // Captured only for Database1 and only while nothing was remembered yet, so later reconnects
    // or SetEmpresa values are not overwritten by this default.
    if (&database == &Database1 && m_session.empresa.isEmpty())
        rememberSession();
}
