/*
 * Turns the values a user types and the criterion rows of the filter dialogs into SQL text.
 * tipoValor decides how a field type is written, formataValor writes one value as a literal of
 * that kind, and itensLista splits a DENTRO list into items that are then written one by one. For
 * the generation-5 rows, linhaCriterio looks each operator up in a fixed table and builds one
 * WHERE line, and aplicaCriterios joins those lines into the marked statement's condition and
 * produces its test statement. The generation-2 helpers combine condition and order texts, wrap
 * the list's first statement, build the snippets the operator buttons append, and convert order
 * entries to and from comma text.
 */
#include "FiltroSql.h"

#include "db/error.h"
#include "db/format.h"
#include "db/sqltext.h"

#include <QRegularExpression>

namespace korva::filtro {

// Date and DateTime both become Data; every other type, Text and Unknown included, falls through
// default to Texto, so values for those fields are quoted.
TipoValor tipoValor(db::FieldType type)
{
    switch (type) {
    case db::FieldType::Date:
    case db::FieldType::DateTime:
        return TipoValor::Data;
    case db::FieldType::Integer:
    case db::FieldType::Numeric:
    case db::FieldType::Float:
        return TipoValor::Numero;
    default:
        return TipoValor::Texto;
    }
}

// The literal is rebuilt from the parsed QDate in one fixed day/month/year form, so the text
// inside TO_DATE never depends on how the user wrote the date.
static QString dataSql(const QString &value)
{
    const QDate d = db::parseUserDate(value);
    // A date that cannot be read throws DataInvalida with the original text, before any SQL is
    // produced.
    if (!d.isValid())
        throw DataInvalida(value);
    return QStringLiteral("TO_DATE('") + d.toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral("', 'DD-MM-YYYY')");
}

QString formataValor(const QString &value, TipoValor tipo)
{
    switch (tipo) {
    case TipoValor::Data:
        return dataSql(value);
    case TipoValor::Numero:
        // Only the trimmed text is parsed, and the parsed number's own text replaces what the user
        // typed.
        if (const auto n = db::parseUserNumber(value.trimmed()))
            return n->toString();
        // Not a number: as text, which the server refuses for a numeric field
        // when the statement is tested, instead of becoming part of the SQL.
        return db::quoteText(value);
    // Texto breaks out to the shared quoting below, which also serves any value outside the three
    // cases.
    case TipoValor::Texto:
        break;
    }
    return db::quoteText(value);
}

// Example: "'A', 'O''Brien' , x ,," gives A, O'Brien and x; the blank item between the last two
// commas is dropped and no trailing item is added.
QStringList itensLista(const QString &list)
{
    QStringList items;
    QString cur;
    bool quoted = false;    // inside '...'
    bool wasQuoted = false; // the current item was written in quotes
    // An unquoted item is trimmed and dropped when blank; a quoted item is kept exactly, even
    // empty, so '' yields one empty string.
    auto flush = [&] {
        const QString item = wasQuoted ? cur : cur.trimmed();
        if (wasQuoted || !item.isEmpty())
            items << item;
        cur.clear();
        wasQuoted = false;
    };
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QChar c = list.at(i);
        if (quoted) {
            if (c == QLatin1Char('\'')) {
                // Inside quotes a doubled quote stands for one quote character and both are
                // consumed; a single quote ends the quoted part.
                if (i + 1 < list.size() && list.at(i + 1) == QLatin1Char('\'')) {
                    cur += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cur += c;
            }
        } else if (c == QLatin1Char(',')) {
            flush();
        } else if (c == QLatin1Char('\'') && cur.trimmed().isEmpty() && !wasQuoted) {
            cur.clear();
            quoted = true;
            wasQuoted = true;
        } else if (wasQuoted) {
            // Text after a closing quote belongs to the item as typed ('a'b).
            if (!c.isSpace())
                cur += c;
        } else {
            cur += c;
        }
    }
    // An unterminated quote at the end still yields its item with the text read so far.
    if (quoted || !cur.isEmpty() || wasQuoted)
        flush();
    return items;
}

// ---- generation 5 ------------------------------------------------------------

namespace {
// Groups the operators by how their value is built: one literal, one of three LIKE patterns, two
// literals, a parenthesized list, or no value at all.
enum class Regra { Um, Iniciado, Finalizado, Contendo, Entre, Dentro, Nulo };
struct Operador
{
    QString nome;
    QString sql;
    Regra regra;
};
// The table's order is the order operadores() hands to the combo box; the three LIKE operators
// differ only in their Regra.
const QList<Operador> &tabela()
{
    static const QList<Operador> t = {
        {QStringLiteral("CONTENDO"), QStringLiteral("LIKE"), Regra::Contendo},
        {QStringLiteral("DENTRO"), QStringLiteral("IN"), Regra::Dentro},
        {QStringLiteral("DIFERENTE"), QStringLiteral("<>"), Regra::Um},
        {QStringLiteral("ENTRE"), QStringLiteral("BETWEEN"), Regra::Entre},
        {QStringLiteral("FINALIZADO"), QStringLiteral("LIKE"), Regra::Finalizado},
        {QStringLiteral("IGUAL"), QStringLiteral("="), Regra::Um},
        {QStringLiteral("INICIADO"), QStringLiteral("LIKE"), Regra::Iniciado},
        {QStringLiteral("MAIOR"), QStringLiteral(">"), Regra::Um},
        {QStringLiteral("MAIOR IGUAL"), QStringLiteral(">="), Regra::Um},
        {QStringLiteral("MENOR"), QStringLiteral("<"), Regra::Um},
        {QStringLiteral("MENOR IGUAL"), QStringLiteral("<="), Regra::Um},
        {QStringLiteral("NULO"), QStringLiteral("IS NULL"), Regra::Nulo},
    };
    return t;
}
// The match ignores case and surrounding spaces, so " maior igual " finds MAIOR IGUAL; an unknown
// name gives nullptr, which operadorSql turns into an empty string and linhaCriterio into
// db::Error.
const Operador *operador(const QString &nome)
{
    const QString n = nome.trimmed();
    for (const Operador &o : tabela())
        if (o.nome.compare(n, Qt::CaseInsensitive) == 0)
            return &o;
    return nullptr;
}

// A field compared with a pattern: the text form of a field that is not text.
QString campoTexto(const QString &campo, db::FieldType type)
{
    // Unknown is treated like text and left bare; Date and DateTime go through to_char in
    // day/month/year order so a pattern can match the form users type; every other type is cast
    // with ::text.
    switch (type) {
    case db::FieldType::Text:
    case db::FieldType::Unknown:
        return campo;
    case db::FieldType::Date:
        return QStringLiteral("to_char(") + campo + QStringLiteral(", 'DD/MM/YYYY')");
    case db::FieldType::DateTime:
        return QStringLiteral("to_char(") + campo + QStringLiteral(", 'DD/MM/YYYY HH24:MI:SS')");
    default:
        return campo + QStringLiteral("::text");
    }
}
} // namespace

const QStringList &operadores()
{
    // Built once from tabela() on first use and shared afterwards; it holds the names only.
    static const QStringList names = [] {
        QStringList l;
        for (const Operador &o : tabela())
            l << o.nome;
        return l;
    }();
    return names;
}

QString operadorSql(const QString &nome)
{
    const Operador *o = operador(nome);
    return o ? o->sql : QString();
}

QString linhaCriterio(const Criterio &row, bool primeira, db::FieldType type)
{
    // The operator is checked before the field, so a row with both wrong reports the operator.
    const Operador *op = operador(row.operador);
    if (!op)
        throw db::Error(QStringLiteral("Operador desconhecido: %1").arg(row.operador.trimmed()),
                        db::sqlstate::invalidValue);
    const QString nome = row.campo.trimmed();
    if (nome.isEmpty())
        throw db::Error(QStringLiteral("Campo não informado no critério."),
                        db::sqlstate::invalidValue);
    const TipoValor tipo = tipoValor(type);
    const QString v1 = row.valor1.trimmed();
    const QString v2 = row.valor2.trimmed();
    // The field is double-quoted first; the pattern rules below wrap that quoted name in
    // campoTexto.
    QString campo = aspasDuplas(nome);
    QString valor;
    switch (op->regra) {
    // Example: first row, field Nome of type Text, IGUAL with valor1 " Ana " gives two spaces,
    // "Nome", "=", and 'Ana', the value trimmed and quoted.
    case Regra::Um:
        valor = formataValor(v1, tipo);
        break;
    case Regra::Iniciado:
        campo = campoTexto(campo, type);
        valor = db::likePattern(v1, db::LikeMatch::StartsWith);
        break;
    case Regra::Finalizado:
        campo = campoTexto(campo, type);
        valor = db::likePattern(v1, db::LikeMatch::EndsWith);
        break;
    case Regra::Contendo:
        campo = campoTexto(campo, type);
        valor = db::likePattern(v1, db::LikeMatch::Contains);
        break;
    case Regra::Entre:
        valor = formataValor(v1, tipo) + QStringLiteral(" AND ") + formataValor(v2, tipo);
        break;
    // The untrimmed valor1 is passed because itensLista trims unquoted items itself and must keep
    // spaces inside quotes; each item is written for the field's type, so a date list becomes
    // TO_DATE calls, and an empty list gives "()".
    case Regra::Dentro: {
        QStringList itens;
        for (const QString &item : itensLista(row.valor1))
            itens << formataValor(item, tipo);
        valor = QLatin1Char('(') + itens.join(QStringLiteral(", ")) + QLatin1Char(')');
        break;
    }
    // NULO takes no value, so valor1 and valor2 are ignored and the line ends right after IS NULL.
    case Regra::Nulo:
        break;
    }
    QString conector;
    // Any connector other than OU, whether E, empty or unknown, becomes AND; the first row gets
    // none, leaving the line to start with the two spaces.
    if (!primeira)
        conector = row.conector.trimmed().compare(QStringLiteral("OU"), Qt::CaseInsensitive) == 0
                       ? QStringLiteral("OR")
                       : QStringLiteral("AND");
    return conector + QStringLiteral("  ") + campo + QLatin1Char(' ') + op->sql + QLatin1Char(' ') +
           valor;
}

// sql is taken by value, so the caller's statement is untouched. With no rows the condition
// becomes empty; with no typeOf every field counts as Text, so values are quoted and patterns use
// the bare field.
ComandoFiltro aplicaCriterios(SqlMarcado sql, const QList<Criterio> &rows,
                              const std::function<db::FieldType(const QString &)> &typeOf)
{
    QStringList linhas;
    for (int i = 0; i < rows.size(); ++i) {
        const Criterio &r = rows.at(i);
        linhas << linhaCriterio(r, i == 0, typeOf ? typeOf(r.campo.trimmed()) : db::FieldType::Text);
    }
    sql.condicao = linhas.join(QLatin1Char('\n'));
    return {sql, sql.teste(false)};
}

// ---- generation 2 --------------------------------------------------------------

QString condicao(const QString &criterio, const QString &condicaoExtra)
{
    // Blank-only texts count as absent, but a present part is inserted exactly as given,
    // untrimmed.
    const bool m = !criterio.trimmed().isEmpty();
    const bool x = !condicaoExtra.trimmed().isEmpty();
    if (m && x)
        return QLatin1Char('(') + criterio + QStringLiteral(") AND (") + condicaoExtra +
               QLatin1Char(')');
    if (m)
        return QLatin1Char('(') + criterio + QLatin1Char(')');
    if (x)
        return QLatin1Char('(') + condicaoExtra + QLatin1Char(')');
    return {};
}

// Example: "Nome desc", "Data Cadastro", "codigo" and "" give "Nome" desc, "Data Cadastro" in
// quotes and codigo bare, joined by commas; the blank entry is skipped, and desc is always written
// in lowercase.
QString ajustaOrdem(const QStringList &entradas)
{
    static const QString desc = QStringLiteral(" desc");
    QStringList out;
    for (const QString &raw : entradas) {
        const QString e = raw.trimmed();
        if (e.isEmpty())
            continue;
        if (e.endsWith(desc, Qt::CaseInsensitive))
            out << aspasDuplas(e.left(e.size() - desc.size()).trimmed()) + desc;
        else if (db::isIdentifier(e, false))
            out << e;
        else
            out << aspasDuplas(e);
    }
    return out.join(QLatin1Char(','));
}

ComandoFiltro2 montaFiltro2(const QString &sqlPrincipal, const QString &cond, const QString &ordem)
{
    ComandoFiltro2 r;
    // The first statement is wrapped by envolvido, so the new condition and order apply on top of
    // it instead of editing its own text.
    r.resultado = SqlMarcado::envolvido(sqlPrincipal);
    r.resultado.condicao = cond;
    r.resultado.ordem = ordem;
    r.teste = r.resultado.teste(true);
    return r;
}

QString trechoComparacao(const QString &campo, const QString &operador,
                         const QString &valorFormatado)
{
    // The value is appended unchanged, so it must already be a literal.
    return QLatin1Char(' ') + aspasDuplas(campo) + QLatin1Char(' ') + operador + QLatin1Char(' ') +
           valorFormatado;
}

QString trechoPadrao(const QString &campo, Padrao padrao, const QString &texto, TipoValor tipo)
{
    db::LikeMatch match = db::LikeMatch::Contains;
    switch (padrao) {
    case Padrao::IniciadoPor:
        match = db::LikeMatch::StartsWith;
        break;
    case Padrao::Contendo:
        match = db::LikeMatch::Contains;
        break;
    case Padrao::FinalizadoPor:
        match = db::LikeMatch::EndsWith;
        break;
    }
    // The TipoValor is mapped back to one representative field type only to choose campoTexto's
    // form: Data as a date without time, Numero through ::text, Texto bare.
    db::FieldType type = db::FieldType::Text;
    if (tipo == TipoValor::Data)
        type = db::FieldType::Date;
    else if (tipo == TipoValor::Numero)
        type = db::FieldType::Numeric;
    return QLatin1Char(' ') + campoTexto(aspasDuplas(campo), type) + QStringLiteral(" like ") +
           db::likePattern(texto.trimmed(), match);
}

QString trechoPeriodo(const QString &campo, const QString &inicial, const QString &final)
{
    // Both bounds are appended unchanged, so they must already be literals.
    return QLatin1Char(' ') + aspasDuplas(campo) + QStringLiteral(" BETWEEN ") + inicial +
           QStringLiteral(" AND ") + final;
}

QString textoVirgulas(const QStringList &entradas)
{
    QStringList out;
    for (const QString &e : entradas) {
        // An entry is quoted when it holds a space, comma or double quote or is empty, with inner
        // double quotes doubled; for example Nome desc, a"b and x give "Nome desc","a""b",x.
        if (e.contains(QLatin1Char(' ')) || e.contains(QLatin1Char(',')) ||
            e.contains(QLatin1Char('"')) || e.isEmpty()) {
            QString q = e;
            q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            out << QLatin1Char('"') + q + QLatin1Char('"');
        } else {
            out << e;
        }
    }
    return out.join(QLatin1Char(','));
}

// Reverses textoVirgulas: commas outside double quotes split entries, a doubled quote inside
// quotes is one quote, and every entry is trimmed, quoted text included.
QStringList entradasVirgulas(const QString &texto)
{
    QStringList out;
    QString cur;
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('"')) {
                    cur += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cur += c;
            }
        } else if (c == QLatin1Char(',')) {
            out << cur.trimmed();
            cur.clear();
            any = false;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            any = true;
        } else {
            cur += c;
            any = true;
        }
    }
    if (any || !cur.isEmpty())
        out << cur.trimmed();
    // QString() compares equal to any empty string, so every empty entry is removed, including one
    // that textoVirgulas wrote as "".
    out.removeAll(QString());
    return out;
}

} // namespace korva::filtro
