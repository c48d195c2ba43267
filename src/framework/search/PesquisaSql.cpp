/*
 * Builds the SQL text pieces of the search dialogs. condicaoPesquisa is the centre: for a text
 * column, or for any of the three pattern operators, it compares the column's text form,
 * case-folded by expressaoColuna, with the value folded the same way by valorCaixa, through
 * Predicado. Otherwise it compares the bare quoted column with the value rewritten into a form the
 * server reads the same way regardless of its settings. linhaWhere, envolveSelect, ordemPesquisa
 * and padraoWordSearch supply the WHERE line, the wrapping statement, the title-click order and
 * the :WordSearch value.
 */
#include "PesquisaSql.h"

#include "../filter/FiltroSql.h"

#include "db/error.h"
#include "db/format.h"
#include "db/sqltext.h"


namespace korva::pesquisa {

using filtro::aspasDuplas;

// Both lists hold the same nine operators; they differ only in the order of the three pattern
// operators, and each is built once on first use.
const QStringList &operadoresGeracao2()
{
    static const QStringList l = {
        QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
        QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
        QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
    return l;
}

const QStringList &operadoresGeracao5()
{
    static const QStringList l = {
        QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
        QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
        QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
    return l;
}

// A pattern operator sends condicaoPesquisa down the text path even for a numeric or date column.
static bool ehPadrao(const QString &op)
{
    return op == QLatin1String("Contendo") || op == QLatin1String("Iniciado") ||
           op == QLatin1String("Finalizado");
}

QString Predicado(const QString &operador, const QString &valor)
{
    // The value is trimmed before any operator sees it, so " ab " and "ab" search alike.
    const QString v = valor.trimmed();
    if (operador == QLatin1String("Contendo"))
        return QStringLiteral("LIKE ") + db::likePattern(v, db::LikeMatch::Contains) + QLatin1Char(' ');
    if (operador == QLatin1String("Iniciado"))
        return QStringLiteral("LIKE ") + db::likePattern(v, db::LikeMatch::StartsWith) + QLatin1Char(' ');
    if (operador == QLatin1String("Finalizado"))
        return QStringLiteral("LIKE ") + db::likePattern(v, db::LikeMatch::EndsWith) + QLatin1Char(' ');
    // The comparison operators of the lists, and nothing else, become SQL.
    static const QStringList comparacoes = {QStringLiteral("="),  QStringLiteral("<"),
                                            QStringLiteral("<="), QStringLiteral(">"),
                                            QStringLiteral(">="), QStringLiteral("<>")};
    // Only the six comparison texts reach the statement unquoted; any other operator text,
    // including an empty one, raises db::Error instead of being spliced into the SQL.
    if (!comparacoes.contains(operador))
        throw db::Error(QStringLiteral("Operador desconhecido: %1").arg(operador),
                        db::sqlstate::invalidValue);
    return operador + QLatin1Char(' ') + db::quoteText(v) + QLatin1Char(' ');
}

// A column whose type is Unknown is compared as text.
static bool ehTexto(db::FieldType type)
{
    return type == db::FieldType::Text || type == db::FieldType::Unknown;
}

// Gives the text form of a column for LIKE and case folding: dates in the dd/mm/yyyy shape the
// user types, date-times with the time appended, anything else cast with ::text.
static QString formaTexto(const QString &col, db::FieldType type)
{
    switch (type) {
    case db::FieldType::Text:
    case db::FieldType::Unknown:
        return col;
    case db::FieldType::Date:
        return QStringLiteral("to_char(") + col + QStringLiteral(", 'DD/MM/YYYY')");
    case db::FieldType::DateTime:
        return QStringLiteral("to_char(") + col + QStringLiteral(", 'DD/MM/YYYY HH24:MI:SS')");
    default:
        return col + QStringLiteral("::text");
    }
}

QString expressaoColuna(const QString &coluna, db::FieldType type, Caixa caixa)
{
    // The identifier is quoted before conversion, so the case function wraps the converted text,
    // as in Upper(to_char("DT", 'DD/MM/YYYY')).
    const QString col = formaTexto(aspasDuplas(coluna), type);
    switch (caixa) {
    case Caixa::Maiusculas:
        return QStringLiteral("Upper(") + col + QLatin1Char(')');
    case Caixa::Minusculas:
        return QStringLiteral("Lower(") + col + QLatin1Char(')');
    case Caixa::Identico:
        break;
    }
    return col;
}

// Folds the value the same way expressaoColuna folds the column, so Maiusculas compares upper with
// upper.
QString valorCaixa(const QString &valor, Caixa caixa)
{
    switch (caixa) {
    case Caixa::Maiusculas:
        return valor.toUpper();
    case Caixa::Minusculas:
        return valor.toLower();
    case Caixa::Identico:
        break;
    }
    return valor;
}

QString condicaoPesquisa(const QString &coluna, db::FieldType type, Caixa caixa,
                         const QString &operador, const QString &valor)
{
    QString expr, comparacao;
    // Example: column NOME, Text, Maiusculas, "Contendo", "ana" gives Upper("NOME") LIKE '%ANA%'
    // with a trailing space.
    if (ehTexto(type) || ehPadrao(operador)) {
        expr = expressaoColuna(coluna, type, caixa);
        comparacao = Predicado(operador, valorCaixa(valor, caixa));
    } else {
        // A number or a date compared as itself: the literal takes the column's
        // type on the server; a date typed dd/mm/yyyy is sent as yyyy-mm-dd so
        // the server's date style cannot swap day and month.
        expr = aspasDuplas(coluna);
        QString v = valor.trimmed();
        if (type == db::FieldType::Date || type == db::FieldType::DateTime) {
            const QDate d = db::parseUserDate(v);
            // A date that does not parse is left as typed and goes to the server as a quoted
            // literal.
            if (d.isValid())
                v = d.toString(Qt::ISODate);
        } else if (const auto n = db::parseUserNumber(v)) {
            v = n->toString();
        }
        comparacao = Predicado(operador, v);
    }
    return expr + QLatin1Char(' ') + comparacao;
}

QString linhaWhere(const QString &coluna, db::FieldType type, Caixa caixa, const QString &operador,
                   const QString &valor)
{
    return QStringLiteral("WHERE ") + condicaoPesquisa(coluna, type, caixa, operador, valor);
}

SqlMarcado envolveSelect(const QString &sql, const QString &colunaOrdem)
{
    SqlMarcado s = SqlMarcado::envolvido(sql);
    // A blank order column leaves ordem untouched, so the wrapped statement keeps its own order.
    if (!colunaOrdem.trimmed().isEmpty())
        s.ordem = aspasDuplas(colunaOrdem.trimmed());
    return s;
}

SqlMarcado envolveSelectRelatorio(const QString &sql)
{
    return SqlMarcado::envolvido(sql, QStringLiteral("SELECT T.*  FROM ("), QStringLiteral("T "));
}

QString ordemPesquisa(const QString &ordemAtual, const QString &coluna)
{
    // The comparison is against the quoted column name, so only an order written exactly as that
    // quoted name is dropped.
    if (ordemAtual == aspasDuplas(coluna))
        return {};
    return SqlMarcado::ordemTitulo(ordemAtual, coluna, true);
}

QString padraoWordSearch(const QString &texto, Modo modo)
{
    // What the user typed is looked for as typed: % and _ are letters.
    const QString t = db::likeEscaped(texto.toUpper().trimmed());
    // Example: "ab" in Conteudo gives %AB%; the text is upper-cased and trimmed before escaping.
    switch (modo) {
    case Modo::Conteudo:
        return QLatin1Char('%') + t + QLatin1Char('%');
    case Modo::IniciadoPor:
        return t + QLatin1Char('%');
    case Modo::FinalizadoPor:
        return QLatin1Char('%') + t;
    }
    // Reached only for a Modo value outside the three listed, giving the escaped text with no
    // wildcards.
    return t;
}

} // namespace korva::pesquisa
