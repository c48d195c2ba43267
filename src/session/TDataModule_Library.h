#pragma once

#include "db/database.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QTranslator;

namespace korva {

// The interface language: 1 Portuguese (the texts in the code), 2 Spanish,
// 3 English. Switching installs the matching Qt translation, which sends every
// window a LanguageChange event so it retranslates itself.
class LanguageDispatcher : public QObject
{
    Q_OBJECT
public:
    static constexpr int Portuguese = 1, Spanish = 2, English = 3;
    explicit LanguageDispatcher(QObject *parent = nullptr);
    ~LanguageDispatcher() override;
    int activeLanguage() const { return m_language; }
    void setActiveLanguage(int language); // anything else than 1..3 means 1
    static QStringList languageNames() { return {"Portuguese", "Spanish", "English"}; }

signals:
    void languageChanged(int language);

private:
    int m_language = Portuguese;
    std::vector<std::unique_ptr<QTranslator>> m_translators;
};

} // namespace korva

// The module's data module: the connection "Data_Base", the language
// dispatcher and the texts of the grid component.
class TDataModule_Library : public QObject
{
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject *owner = nullptr);
    ~TDataModule_Library() override;

    db::Database Database1{QStringLiteral("Data_Base")};
    korva::LanguageDispatcher siLangDispatcher_Main;
    // Grid texts read from "traducaodevexpress.ini" beside the host program (key -> text).
    QHash<QString, QString> gridTexts;

    void SetEmpresa(qlonglong codigoEmpresa);
    void DataModuleCreate();
    void Database1AfterConnect(db::Database &database);

    // The module's session on the connection just adopted: timeouts and ISO
    // dates, and a note of what the host prepared (company, program, role)
    // to prepare it again should the connection be lost and reset.
    void prepareSession();

private:
    void rememberSession();
    void restoreSession(db::Database &database);

    struct SessionState
    {
        QString empresa;  // as the session setting holds it; empty when none was chosen
        QString programa;
        QString role;     // the role switched to; empty when the login's own
    } m_session;
};

// The single instance, created at library load and freed by LibExit.
extern TDataModule_Library *DataModule_Library;
