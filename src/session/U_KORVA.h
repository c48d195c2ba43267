#pragma once

// Global routines every window uses for recurring database chores. All SQL
// runs on the module's connection "Data_Base"; values are bound, and the few
// table, column and sequence names that reach SQL text come from code and are
// checked as identifiers first.

#include "db/field.h"
#include "db/query.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace korva {

// Set when the first list window is created; until then nothing is audited.
extern bool AuditoriaLiberada;

// The module's connection; throws when the data module does not exist.
db::Database &BancoDados();

// Audit row in korva.log_korva, when auditing is on (ativa_log_auditoria = 0),
// the user is not the schema owner and a list window exists; written inside
// the caller's open transaction, on its own when none is open.
void GravaLogAuditoria(const QString &log, const QString &action, const QString &form);
bool PermissaoAcao(const QString &action, const QString &form);
QString NomeEmpresa(const QVariant &codigoEmpresa);
// The current company's logo; a null image when there is none or anything fails.
QImage LogotipoEmpresa();
QString UsuarioAtual();
// First column of the first row of "SELECT coluna FROM tabela WHERE chave = :1
// [AND (condicao)]", or a null QVariant. `coluna` may be an expression.
QVariant BuscaValor(const QString &tabela, const QString &coluna, const QString &colunaChave,
                    const QVariant &valorChave, const QString &condicao = {});

// One column of a record found by BuscaRegistro: its name, type and value as text.
struct CampoRegistro
{
    QString name;
    db::FieldType type;
    QString value; // empty for null
};
std::optional<std::vector<CampoRegistro>> BuscaRegistro(const QString &tabela, const QString &colunas,
                                                        const QString &colunaChave,
                                                        const QVariant &valorChave,
                                                        const QString &condicao = {});
QVariant ValorConfiguracao(const QString &nome);
QVariant EmpresaAtual();
qlonglong ProximoSequencial(const QString &sequencia);
// Line edits become read-only, other input controls disabled (or the reverse),
// recursing into containers.
void HabilitaControles(QWidget *container, bool habilitar);
QDateTime DataServidor();
bool DataSetAlterado(const db::Query *dataset);
void LimpaClausulaIn(int chave);
void InsereClausulaIn(int chave, const QVariant &valor);
QString SubstituiTexto(const QString &texto, const QString &busca, const QString &troca);
void AlternaBlocosSQL(db::Query &query, const QStringList &blocos, bool ativar);
QString AlternaBlocosSQL(const QString &sql, const QStringList &blocos, bool ativar);
std::unique_ptr<db::Query> AbreQuery(const QString &sql);
int EntidadeAtiva(qlonglong idEntidade);
QVariant IIf(const QVariant &condicao, const QVariant &seVerdadeiro, const QVariant &seFalso);
// The connection parameters the host left in korva.korva_session, as lines
// "NAME=VALUE" in row order; the rows are deleted.
QString LeParametrosSessao();

} // namespace korva
