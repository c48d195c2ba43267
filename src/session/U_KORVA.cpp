/*
 * Implements the shared database chores declared in U_KORVA.h on the connection that BancoDados()
 * returns. When the data module is gone, it falls back to the connection registered as
 * "Data_Base". Lookups build their SQL through lookupSql from checked identifiers and fragments,
 * and bind the key as parameter 1. Audit and logo reads go through withoutSpoilingTransaction, so
 * their failures cannot undo the caller's work. Rows written to KORVA.CLAUSULA_IN are also
 * registered with the connection for replay after a reset, and LimpaClausulaIn withdraws that
 * registration. AuditoriaLiberada is shared state: GravaLogAuditoria writes nothing until
 * something sets it.
 */
#include "U_KORVA.h"

#include "TDataModule_Library.h"

#include "db/decimal.h"
#include "db/error.h"
#include "db/sqltext.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace korva {

// Starts false, so no audit row is written until something sets it; GravaLogAuditoria tests it
// last, after its configuration and user queries have already run.
bool AuditoriaLiberada = false;

// Prefers the data module's own connection. When DataModule_Library is null it looks the
// connection up by name, and it throws with the notConnected state only when neither exists.
db::Database &BancoDados()
{
    if (DataModule_Library)
        return DataModule_Library->Database1;
    if (db::Database *d = db::Database::find(QStringLiteral("Data_Base")))
        return *d;
    throw db::Error(QStringLiteral("A conexão \"Data_Base\" não existe."), db::sqlstate::notConnected);
}

namespace {

// Runs `f` so that a failure does not spoil the caller's open transaction
// (db::inTransaction: a savepoint of it, or a transaction of its own).
// Answers whether `f` succeeded; never throws.
template <typename F> bool withoutSpoilingTransaction(db::Database &database, F f)
{
    try {
        // Any exception from the lambda or from the transaction handling is caught below and
        // reported only as false.
        db::inTransaction(database, f);
        return true;
    } catch (...) {
        return false;
    }
}

// Column expressions and conditions written in code: whole SQL fragments,
// but never a second statement or a comment that hides the rest.
QString checkedFragment(const QString &fragment)
{
    // This is a plain text test, so these sequences are refused even inside a quoted literal; for
    // example, the expression nome || ';' is rejected.
    if (fragment.contains(u';') || fragment.contains(QLatin1String("--"))
        || fragment.contains(QLatin1String("/*")))
        throw db::Error(QStringLiteral("Expressão inválida: \"%1\"").arg(fragment),
                        db::sqlstate::invalidIdentifier);
    return fragment;
}

QString lookupSql(const QString &tabela, const QString &colunas, const QString &colunaChave,
                  const QString &condicao)
{
    // Example: tabela "empresa", colunas "razao_social" and colunaChave "codigo_empresa" give
    // SELECT razao_social FROM empresa WHERE codigo_empresa = :1, with the key always bound as
    // parameter 1.
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :1")
                      .arg(checkedFragment(colunas), db::checkedIdentifier(tabela),
                           db::checkedIdentifier(colunaChave));
    // The extra condition is wrapped in parentheses, so an OR inside it cannot widen the key
    // match: "a = 1 OR b = 2" becomes AND (a = 1 OR b = 2). A blank or whitespace-only condition
    // adds nothing.
    if (!condicao.trimmed().isEmpty())
        sql += QStringLiteral("\nAND (%1)").arg(checkedFragment(condicao));
    return sql;
}

} // namespace

void GravaLogAuditoria(const QString &log, const QString &action, const QString &form)
{
    // A null setting, whether no config row or a null column, leaves auditing off.
    const QVariant ativa = ValorConfiguracao(QStringLiteral("ativa_log_auditoria"));
    if (db::isNull(ativa))
        return;
    // Auditing counts as on only when the setting is numerically zero: either a zero Decimal, or a
    // non-string value convertible to integer that equals 0. A text "0" does not count, because
    // strings are excluded before the conversion.
    const bool zero = ativa.metaType() == QMetaType::fromType<db::Decimal>()
                          ? ativa.value<db::Decimal>().isZero()
                          : (ativa.canConvert<qlonglong>() && ativa.typeId() != QMetaType::QString
                             && ativa.toLongLong() == 0);
    if (!zero)
        return;
    // The schema owner is never audited (roles are lower case here).
    if (UsuarioAtual() == QLatin1String("korva"))
        return;
    if (!AuditoriaLiberada)
        return;
    // The row belongs to the caller's work: inside an open transaction it is
    // committed or rolled back with the rest and never commits anything
    // itself; without one it stands alone. A failed insert leaves the
    // caller's transaction as it was and is not reported. The database
    // writes the user and the time.
    db::Database &database = BancoDados();
    withoutSpoilingTransaction(database, [&] {
        // The row records session_user, the login, whereas the owner check above uses
        // UsuarioAtual, which reads current_user and so follows a switched role.
        database.exec(QStringLiteral("insert into korva.log_korva (usuario, data, form, action, observacao)"
                                     " values (session_user, korva.sysdate(), $1, $2, $3)"),
                      {form, action, log});
    });
}

bool PermissaoAcao(const QString &, const QString &) { return true; }

QString NomeEmpresa(const QVariant &codigoEmpresa)
{
    const qlonglong codigo = db::integerOf(codigoEmpresa);
    // Any code at or below zero yields the label for all companies without a query. An unknown
    // company yields an empty string, and a found name is returned upper-cased.
    if (codigo <= 0)
        return QStringLiteral("<Todas>");
    db::Query q(&BancoDados());
    q.setSql(QStringLiteral("select razao_social nome from korva_fis.empresa where codigo_empresa = :empresa"));
    q.setParam(QStringLiteral("empresa"), codigo);
    q.open();
    return q.isEmpty() ? QString() : q.field(QStringLiteral("nome")).asString().toUpper();
}

QImage LogotipoEmpresa()
{
    QImage image;
    // BancoDados() can throw before the transaction wrapper starts, so this outer try covers it;
    // query errors are already swallowed inside withoutSpoilingTransaction.
    try {
        db::Database &database = BancoDados();
        withoutSpoilingTransaction(database, [&] {
            db::Query q(&database);
            q.setSql(QStringLiteral("SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA\n"
                                    " WHERE CODIGO_EMPRESA = PKG_KORVA.GET_EMPRESA()"));
            q.open();
            // An empty result or a null logo leaves the image null, and so do bytes that QImage
            // cannot decode.
            if (!q.isEmpty() && !q.field(0).isNull())
                image = QImage::fromData(q.field(0).asBlob());
        });
    } catch (...) {
    }
    return image;
}

QString UsuarioAtual()
{
    db::Query q(&BancoDados());
    // current_user follows a role switch, so after one this returns the role rather than the login
    // name.
    q.setSql(QStringLiteral("select current_user \"USER\""));
    q.open();
    return q.field(QStringLiteral("USER")).asString();
}

QVariant BuscaValor(const QString &tabela, const QString &coluna, const QString &colunaChave,
                    const QVariant &valorChave, const QString &condicao)
{
    db::Query q(&BancoDados());
    q.setSql(lookupSql(tabela, coluna, colunaChave, condicao));
    // The key goes as text, the server reads it as the key column's type. A
    // key read from another field may be an exact decimal or a date: it is
    // written as the server reads it, not through QVariant's own text.
    q.setParam(QStringLiteral("1"), db::isNull(valorChave)
                                        ? QVariant()
                                        : QVariant(QString::fromUtf8(db::toServerText(valorChave))));
    q.open();
    return q.isEmpty() ? QVariant() : q.field(0).value();
}

std::optional<std::vector<CampoRegistro>> BuscaRegistro(const QString &tabela, const QString &colunas,
                                                        const QString &colunaChave,
                                                        const QVariant &valorChave,
                                                        const QString &condicao)
{
    db::Query q(&BancoDados());
    q.setSql(lookupSql(tabela, colunas, colunaChave, condicao));
    // Unlike BuscaValor, the key is bound as the QVariant itself, without converting it to server
    // text first.
    q.setParam(QStringLiteral("1"), valorChave);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    std::vector<CampoRegistro> campos;
    // Only the first row is read; each column becomes its name, type and text value, in select
    // order.
    for (const auto &f : q.fields())
        campos.push_back({f->name(), f->type(), f->asString()});
    return campos;
}

QVariant ValorConfiguracao(const QString &nome)
{
    db::Query q(&BancoDados());
    // The setting name becomes a column of KORVA.CONFIG_KORVA, so it must pass the identifier
    // check. Only the first row is read, and no row gives a null QVariant.
    q.setSql(QStringLiteral("SELECT %1 FROM KORVA.CONFIG_KORVA").arg(db::checkedIdentifier(nome, false)));
    q.open();
    return q.isEmpty() ? QVariant() : q.field(0).value();
}

QVariant EmpresaAtual()
{
    db::Query q(&BancoDados());
    q.setSql(QStringLiteral("select pkg_korva.get_empresa() empresa"));
    q.open();
    const QVariant v = q.field(QStringLiteral("empresa")).value();
    // A result arriving as a Decimal is turned into qlonglong so callers receive an integer; other
    // types, including null, pass through unchanged.
    if (v.metaType() == QMetaType::fromType<db::Decimal>())
        return QVariant::fromValue<qlonglong>(v.value<db::Decimal>().toLongLong());
    return v;
}

qlonglong ProximoSequencial(const QString &sequencia)
{
    // The name is trimmed first, so " seq " and "seq" resolve alike, and the same trimmed name
    // appears in the error message.
    const QString nome = sequencia.trimmed();
    try {
        // The name travels as a value: the server resolves it as a sequence.
        db::Query q(&BancoDados());
        q.setSql(QStringLiteral("SELECT nextval(CAST(:nome AS regclass)) SEQUENCIAL"));
        q.setParam(QStringLiteral("nome"), db::checkedIdentifier(nome));
        q.open();
        return q.field(QStringLiteral("SEQUENCIAL")).asInteger();
    } catch (...) {
        throw db::Error(QStringLiteral("Sequence %1 não existe!").arg(nome));
    }
}

void HabilitaControles(QWidget *container, bool habilitar)
{
    if (!container)
        return;
    // Only direct children are listed here. Deeper levels are reached by the recursion below, and
    // only through widgets that are not input controls themselves, so the inner children of a
    // combo box or spin box are never visited.
    const auto children = container->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        // Line edits are made read-only rather than disabled, so their text stays readable and
        // selectable.
        if (auto *edit = qobject_cast<QLineEdit *>(child)) {
            edit->setReadOnly(!habilitar);
        } else if (qobject_cast<QTextEdit *>(child) || qobject_cast<QPlainTextEdit *>(child)
                   || qobject_cast<QAbstractButton *>(child) || qobject_cast<QAbstractSpinBox *>(child)
                   || qobject_cast<QComboBox *>(child) || qobject_cast<QAbstractItemView *>(child)
                   || child->inherits("korva::DBRadioGroup")) {
            child->setEnabled(habilitar);
        } else {
            // Panels, labels, group boxes and page controls keep their state;
            // their children are visited.
            HabilitaControles(child, habilitar);
        }
    }
}

QDateTime DataServidor()
{
    db::Query q(&BancoDados());
    q.setSql(QStringLiteral("SELECT korva.sysdate() \"Data\""));
    q.open();
    return q.field(QStringLiteral("Data")).asDateTime();
}

bool DataSetAlterado(const db::Query *dataset)
{
    // A missing, closed or empty dataset counts as unchanged.
    if (!dataset || !dataset->isOpen() || dataset->isEmpty())
        return false;
    const db::DataSetState state = dataset->state();
    for (const auto &f : dataset->fields()) {
        if (f->isCalculated())
            continue;
        // Blobs are never compared by value; their modified flag decides in every dataset state.
        if (f->type() == db::FieldType::Blob) {
            if (f->isModified())
                return true;
            continue;
        }
        // In edit mode, fields are compared by their display text, so a value retyped to the same
        // text counts as unchanged.
        if (state == db::DataSetState::Edit) {
            const QString now = db::Field::displayText(f->value(), f->type(), QString());
            const QString before = db::Field::displayText(f->oldValue(), f->type(), QString());
            if (now != before)
                return true;
        } else if (state == db::DataSetState::Insert) {
            if (!f->isNull())
                return true;
        }
    }
    return false;
}

void LimpaClausulaIn(int chave)
{
    db::Query q(&BancoDados());
    q.setSql(QStringLiteral("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = :Chave"));
    q.setParam(QStringLiteral("Chave"), chave);
    q.execSql();
    // Forgetting the session record after the delete means a connection reset will not write these
    // rows again.
    BancoDados().forgetForSession(QStringLiteral("clausula_in %1").arg(chave));
}

void InsereClausulaIn(int chave, const QVariant &valor)
{
    QString coluna;
    QVariant dado = valor;
    // A null value maps to UnknownType and reaches the default branch, where it throws because it
    // is not a Decimal.
    switch (db::isNull(valor) ? QMetaType::UnknownType : valor.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::LongLong: // the data layer's integer
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::UChar:
        // The column text also closes the column list: a number gives INSERT INTO
        // KORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS ).
        coluna = QStringLiteral("NUMERO ) ");
        break;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        coluna = QStringLiteral("DATA )");
        // A date-time keeps only its date, so the time of day is absent both from the stored row
        // and from the session copy.
        dado = valor.toDate();
        break;
    case QMetaType::QString:
        coluna = QStringLiteral("CARACTER ) ");
        break;
    // Types not listed, such as bool or unsigned integers, throw unless they hold a Decimal.
    default:
        if (!db::isNull(valor) && valor.metaType() == QMetaType::fromType<db::Decimal>()) {
            coluna = QStringLiteral("NUMERO ) "); // money and quantities
            break;
        }
        throw db::Error(QStringLiteral("Tipo de dado inválido!"), db::sqlstate::invalidValue);
    }
    db::Query q(&BancoDados());
    q.setSql(QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN ( CHAVE , ") + coluna
             + QStringLiteral("VALUES ( :CHAVE , :DADOS )"));
    q.setParam(QStringLiteral("CHAVE"), chave);
    q.setParam(QStringLiteral("DADOS"), dado);
    q.execSql();
    // Session rows: written again should the connection be lost and reset.
    BancoDados().keepForSession(QStringLiteral("clausula_in %1").arg(chave), q.sql(), {chave, dado});
}

QString SubstituiTexto(const QString &texto, const QString &busca, const QString &troca)
{
    // An empty search string would match at every position, so the text is returned unchanged
    // instead of looping.
    if (busca.isEmpty())
        return texto;
    QString out;
    out.reserve(texto.size());
    qsizetype from = 0;
    for (;;) {
        // The search is case-sensitive and non-overlapping, scanning left to right: replacing "aa"
        // with "b" in "aaa" gives "ba".
        const qsizetype at = texto.indexOf(busca, from, Qt::CaseSensitive);
        if (at < 0)
            break;
        out += QStringView(texto).mid(from, at - from);
        out += troca;
        from = at + busca.size();
    }
    out += QStringView(texto).mid(from);
    return out;
}

QString AlternaBlocosSQL(const QString &sql, const QStringList &blocos, bool ativar)
{
    QString text = sql;
    for (const QString &nome : blocos) {
        // An active block is a pair of marker comments around live SQL, while an inactive block is
        // one comment spanning the whole block.
        const QString activeStart = QStringLiteral("/*") + nome + QStringLiteral("(I)*/");
        const QString activeEnd = QStringLiteral("/*") + nome + QStringLiteral("(F)*/");
        const QString inactiveStart = QStringLiteral("/*") + nome + QStringLiteral("(R)");
        const QString inactiveEnd = nome + QStringLiteral("(R)*/");
        const QString &findStart = ativar ? inactiveStart : activeStart;
        const QString &findEnd = ativar ? inactiveEnd : activeEnd;
        const QString &newStart = ativar ? activeStart : inactiveStart;
        const QString &newEnd = ativar ? activeEnd : inactiveEnd;
        for (;;) {
            const qsizetype s = text.indexOf(findStart);
            const qsizetype e = text.indexOf(findEnd, s < 0 ? 0 : s + findStart.size());
            // An opening marker without its closing one stays as it is, and any later blocks of
            // the same name are then left untouched.
            if (s < 0 || e < 0)
                break;
            const qsizetype blockEnd = e + findEnd.size();
            QString inner = text.mid(s + findStart.size(), e - s - findStart.size());
            // Colons are doubled when a block is commented out and halved when it is reactivated,
            // so the round trip restores the text; an existing :: cast becomes :::: and then ::
            // again.
            inner = ativar ? SubstituiTexto(inner, QStringLiteral("::"), QStringLiteral(":"))
                           : SubstituiTexto(inner, QStringLiteral(":"), QStringLiteral("::"));
            text = text.left(s) + newStart + inner + newEnd + text.mid(blockEnd);
        }
    }
    return text;
}

void AlternaBlocosSQL(db::Query &query, const QStringList &blocos, bool ativar)
{
    // Rewrites the query's own SQL in place, using the string overload above.
    query.setSql(AlternaBlocosSQL(query.sql(), blocos, ativar));
}

std::unique_ptr<db::Query> AbreQuery(const QString &sql)
{
    // The caller owns the open query; if open() throws, the unique_ptr frees it as the error
    // propagates.
    auto q = std::make_unique<db::Query>(&BancoDados());
    q->setSql(sql);
    q->open();
    return q;
}

int EntidadeAtiva(qlonglong idEntidade)
{
    db::Query q(&BancoDados());
    q.setSql(QStringLiteral(" select ativa \n   from korva_ven.entidade \n  where id_entidade = :id_entidade "));
    q.setParam(QStringLiteral("id_entidade"), idEntidade);
    q.open();
    // No entity row gives 0; otherwise the column is returned as an integer.
    return q.isEmpty() ? 0 : int(q.field(QStringLiteral("ativa")).asInteger());
}

QVariant IIf(const QVariant &condicao, const QVariant &seVerdadeiro, const QVariant &seFalso)
{
    bool verdadeiro = false;
    // A Decimal is true when it is non-zero; other types follow QVariant::toBool, under which an
    // invalid value is false.
    if (condicao.metaType() == QMetaType::fromType<db::Decimal>())
        verdadeiro = !condicao.value<db::Decimal>().isZero();
    else
        verdadeiro = condicao.toBool();
    return verdadeiro ? seVerdadeiro : seFalso;
}

QString LeParametrosSessao()
{
    db::Database &database = BancoDados();
    db::Query q(&database);
    // The '*' in the pattern is a literal character for LIKE, so only names beginning with *BDE*
    // match, and rows come in n_value order.
    q.setSql(QStringLiteral("select * from korva.korva_session where name like '*BDE*%' order by n_value"));
    q.open();
    QStringList lines;
    for (; !q.eof(); q.next())
        lines << SubstituiTexto(q.field(QStringLiteral("name")).asString(), QStringLiteral("*BDE*"), QString())
                     + u'=' + q.field(QStringLiteral("c_value")).asString();
    q.close();
    // The query is closed before the delete. After the delete, a second call finds no rows and
    // returns an empty string.
    database.exec(QStringLiteral("delete from korva.korva_session where name like '*BDE*%'"));
    return lines.join(u'\n');
}

} // namespace korva
