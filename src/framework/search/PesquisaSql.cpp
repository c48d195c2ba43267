#include "PesquisaSql.h"

#include "../filter/FiltroSql.h"

#include "db/error.h"
#include "db/format.h"
#include "db/sqltext.h"

#include <QRegularExpression>

namespace korva::pesquisa {

using filtro::aspasDuplas;
using filtro::orderMarker;
using filtro::whereMarker;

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

static bool ehPadrao(const QString &op)
{
    return op == QLatin1String("Contendo") || op == QLatin1String("Iniciado") ||
           op == QLatin1String("Finalizado");
}

QString Predicado(const QString &operador, const QString &valor)
{
    const QString v = valor.trimmed();
    if (operador == QLatin1String("Contendo"))
        return QStringLiteral("LIKE ") + db::quoteText(QLatin1Char('%') + v + QLatin1Char('%')) +
               QLatin1Char(' ');
    if (operador == QLatin1String("Iniciado"))
        return QStringLiteral("LIKE ") + db::quoteText(v + QLatin1Char('%')) + QLatin1Char(' ');
    if (operador == QLatin1String("Finalizado"))
        return QStringLiteral("LIKE ") + db::quoteText(QLatin1Char('%') + v) + QLatin1Char(' ');
    // The comparison operators of the lists, and nothing else, become SQL.
    static const QStringList comparacoes = {QStringLiteral("="),  QStringLiteral("<"),
                                            QStringLiteral("<="), QStringLiteral(">"),
                                            QStringLiteral(">="), QStringLiteral("<>")};
    if (!comparacoes.contains(operador))
        throw db::Error(QStringLiteral("Operador desconhecido: %1").arg(operador),
                        db::sqlstate::invalidValue);
    return operador + QLatin1Char(' ') + db::quoteText(v) + QLatin1Char(' ');
}

static bool ehTexto(db::FieldType type)
{
    return type == db::FieldType::Text || type == db::FieldType::Unknown;
}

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

QString linhaWhere(const QString &coluna, db::FieldType type, Caixa caixa, const QString &operador,
                   const QString &valor)
{
    QString expr, comparacao;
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
            if (d.isValid())
                v = d.toString(Qt::ISODate);
        } else if (const auto n = db::parseUserNumber(v)) {
            v = n->toString();
        }
        comparacao = Predicado(operador, v);
    }
    return QStringLiteral("WHERE ") + expr + QLatin1Char(' ') + comparacao;
}

QString envolveSelect(const QString &sql, const QString &colunaOrdem)
{
    QStringList l = {QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(") X"), whereMarker,
                     orderMarker};
    if (!colunaOrdem.trimmed().isEmpty())
        l << QStringLiteral("ORDER BY ") + aspasDuplas(colunaOrdem.trimmed());
    return l.join(QLatin1Char('\n'));
}

QString envolveSelectRelatorio(const QString &sql)
{
    return QStringList{QStringLiteral("SELECT T.*  FROM ("), sql, QStringLiteral(") T "),
                       whereMarker, orderMarker}
        .join(QLatin1Char('\n'));
}

static int ultimaLinha(const QStringList &lines, const QString &marker)
{
    for (int i = int(lines.size()) - 1; i >= 0; --i)
        if (lines.at(i).contains(marker))
            return i;
    return -1;
}

QString aplicaCondicao(const QString &sql, const QStringList &linhas)
{
    QStringList l = sql.split(QLatin1Char('\n'));
    int w = ultimaLinha(l, whereMarker);
    const int o = ultimaLinha(l, orderMarker);
    if (w >= 0 && o > w)
        l.remove(w, o - w);
    if (w < 0)
        w = o >= 0 ? o : int(l.size());
    QStringList bloco = {whereMarker};
    bloco += linhas;
    for (int i = 0; i < bloco.size(); ++i)
        l.insert(w + i, bloco.at(i));
    return l.join(QLatin1Char('\n'));
}

QString ordenaColuna(const QString &sql, const QString &coluna)
{
    QStringList l = sql.split(QLatin1Char('\n'));
    const int o = ultimaLinha(l, orderMarker);
    if (o >= 0)
        l = l.mid(0, o);
    l << orderMarker << QStringLiteral("ORDER BY ") + aspasDuplas(coluna);
    return l.join(QLatin1Char('\n'));
}

QString ordenaPesquisa(const QString &sqlIn, const QString &coluna)
{
    static const QString asc = QStringLiteral(" ASC /* ORDER ASC */");
    static const QString desc = QStringLiteral(" DESC /* ORDER DESC */");
    QString s = sqlIn;
    while (s.endsWith(QLatin1Char('\n')) || s.endsWith(QLatin1Char('\r')))
        s.chop(1);
    static const QRegularExpression reWhere(QStringLiteral("\\bwhere\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression reOrder(QStringLiteral("\\border\\s+by\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch mw = reWhere.match(s);
    QRegularExpressionMatch mo =
        mw.hasMatch() ? reOrder.match(s, mw.capturedEnd()) : reOrder.match(s);
    const qsizetype w = mw.hasMatch() ? mw.capturedStart() : -1;
    const qsizetype o = mo.hasMatch() ? mo.capturedStart() : -1;
    QString head, cond, oldOrder;
    if (w >= 0) {
        head = s.left(w);
        cond = s.mid(mw.capturedEnd(), (o >= 0 ? o : s.size()) - mw.capturedEnd());
    } else {
        head = o >= 0 ? s.left(o) : s;
    }
    if (o >= 0)
        oldOrder = s.mid(mo.capturedEnd()).trimmed();
    const QString quoted = aspasDuplas(coluna);
    const bool wasAsc =
        s.contains(QStringLiteral(" order by ") + quoted + asc, Qt::CaseInsensitive);
    QString out = head;
    while (out.endsWith(QLatin1Char(' ')))
        out.chop(1);
    if (!cond.trimmed().isEmpty())
        out += QStringLiteral(" where ") + cond.trimmed();
    if (oldOrder != quoted)
        out += QStringLiteral(" order by ") + quoted + (wasAsc ? desc : asc);
    return out;
}

QString padraoWordSearch(const QString &texto, Modo modo)
{
    const QString t = texto.toUpper().trimmed();
    switch (modo) {
    case Modo::Conteudo:
        return QLatin1Char('%') + t + QLatin1Char('%');
    case Modo::IniciadoPor:
        return t + QLatin1Char('%');
    case Modo::FinalizadoPor:
        return QLatin1Char('%') + t;
    }
    return t;
}

} // namespace korva::pesquisa
