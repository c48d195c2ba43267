/*
 * Splits SQL text into three values (a head, a condition and an order) in one of three ways: by
 * marker comment lines, by keywords, or by wrapping the whole statement as a subquery. texto
 * rebuilds the statement from the three values, with both markers always present. teste derives a
 * variant that returns no rows. ordemTitulo builds title-click orders from quoted identifiers and
 * the ASC/DESC suffixes.
 */
#include "SqlMarcado.h"

#include <QRegularExpression>
#include <QStringList>

namespace korva {

namespace {

int ultimaLinha(const QStringList &linhas, const QString &marca)
{
    for (int i = int(linhas.size()) - 1; i > 0; --i)
        if (linhas.at(i).contains(marca))
            return i;
    return -1;
}

// The text of lines [de, ate) less a leading keyword ("WHERE", "ORDER BY").
QString semPalavra(const QStringList &linhas, int de, int ate, const QRegularExpression &palavra)
{
    // The anchored keyword is removed only when it begins the trimmed text: "  where a = 1" gives
    // "a = 1", while "a = 1" stays as it is.
    QString t = linhas.mid(de, ate - de).join(QLatin1Char('\n')).trimmed();
    const QRegularExpressionMatch m = palavra.match(t);
    if (m.hasMatch())
        t = t.mid(m.capturedEnd()).trimmed();
    return t;
}

const QRegularExpression &palavraWhere()
{
    static const QRegularExpression re(QStringLiteral("^where\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression &palavraOrderBy()
{
    static const QRegularExpression re(QStringLiteral("^order\\s+by\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// Strips only trailing newlines, carriage returns and spaces; tabs and leading whitespace remain.
QString semQuebraFinal(QString s)
{
    while (s.endsWith(QLatin1Char('\n')) || s.endsWith(QLatin1Char('\r')) ||
           s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

} // namespace

// For example, ab"c becomes "ab""c".
QString aspasDuplas(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

SqlMarcado SqlMarcado::deMarcadores(const QString &sql)
{
    const QStringList linhas = semQuebraFinal(sql).split(QLatin1Char('\n'));
    const int w = ultimaLinha(linhas, marcaWhere);
    const int o = ultimaLinha(linhas, marcaOrderBy);
    SqlMarcado s;
    const int fimCabeca = w > 0 && (o < 0 || w < o) ? w : (o > 0 ? o : int(linhas.size()));
    s.m_cabeca = semQuebraFinal(linhas.mid(0, fimCabeca).join(QLatin1Char('\n')));
    if (w > 0 && (o < 0 || w < o))
        s.condicao = semPalavra(linhas, w + 1, o > 0 ? o : int(linhas.size()), palavraWhere());
    if (o > 0)
        s.ordem = semPalavra(linhas, o + 1, int(linhas.size()), palavraOrderBy());
    return s;
}

SqlMarcado SqlMarcado::envolvido(const QString &sql, const QString &abertura,
                                 const QString &alias)
{
    SqlMarcado s;
    // The statement ends on a line of its own, so a comment on its last line
    // cannot swallow the closing parenthesis.
    s.m_cabeca = abertura + QLatin1Char('\n') + semQuebraFinal(sql) + QStringLiteral("\n) ") + alias;
    return s;
}

SqlMarcado SqlMarcado::dePalavras(const QString &sqlIn)
{
    static const QRegularExpression reWhere(QStringLiteral("\\bwhere\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression reOrder(QStringLiteral("\\border\\s+by\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString sql = semQuebraFinal(sqlIn);
    const QRegularExpressionMatch mw = reWhere.match(sql);
    // The order keyword is searched for only after the where keyword, when there is one: "select *
    // from t where a=1 order by b" gives head "select * from t", condition "a=1" and order "b".
    const QRegularExpressionMatch mo =
        mw.hasMatch() ? reOrder.match(sql, mw.capturedEnd()) : reOrder.match(sql);
    const qsizetype w = mw.hasMatch() ? mw.capturedStart() : -1;
    const qsizetype o = mo.hasMatch() ? mo.capturedStart() : -1;
    SqlMarcado s;
    s.m_cabeca = semQuebraFinal(sql.left(w >= 0 ? w : (o >= 0 ? o : sql.size())));
    if (w >= 0)
        s.condicao =
            sql.mid(mw.capturedEnd(), (o >= 0 ? o : sql.size()) - mw.capturedEnd()).trimmed();
    if (o >= 0)
        s.ordem = sql.mid(mo.capturedEnd()).trimmed();
    return s;
}

SqlMarcado SqlMarcado::paraOrdenacao(const QString &sql)
{
    const QStringList linhas = sql.split(QLatin1Char('\n'));
    // Only the ORDER BY marker decides; a statement carrying just the WHERE marker is wrapped.
    return ultimaLinha(linhas, marcaOrderBy) > 0 ? deMarcadores(sql) : envolvido(sql);
}

QString SqlMarcado::texto() const
{
    QString t = m_cabeca + QLatin1Char('\n') + marcaWhere;
    if (!condicao.isEmpty())
        t += QStringLiteral("\nWHERE ") + condicao;
    t += QLatin1Char('\n') + marcaOrderBy;
    if (!ordem.isEmpty())
        t += QStringLiteral("\nORDER BY ") + ordem;
    return t;
}

QString SqlMarcado::teste(bool comOrdem) const
{
    SqlMarcado t = *this;
    // Parentheses keep an OR in the condition from escaping the AND: "a = 1 OR b = 2" becomes "(a
    // = 1 OR b = 2) AND 1 = 0", spread across lines.
    t.condicao = condicao.isEmpty()
                     ? QStringLiteral("1 = 0")
                     : QStringLiteral("(\n") + condicao + QStringLiteral("\n) AND 1 = 0");
    if (!comOrdem)
        t.ordem.clear();
    return t.texto();
}

QString SqlMarcado::ordemTitulo(const QString &ordemAtual, const QString &coluna, bool alterna)
{
    return ordemTitulo(ordemAtual, QStringList{coluna}, alterna);
}

QString SqlMarcado::ordemTitulo(const QString &ordemAtual, const QStringList &colunas, bool alterna)
{
    auto ordem = [&](const QString &direcao) {
        QStringList l;
        for (const QString &c : colunas)
            l << aspasDuplas(c) + direcao;
        return l.join(QStringLiteral(", "));
    };
    if (!alterna)
        return ordem(QString());
    // The whole current order must equal the ascending form of these columns exactly to switch to
    // descending. Any other order, the descending one included, goes back to ascending. Without
    // alterna, no direction suffix is added.
    return ordem(ordemAtual == ordem(ordemAsc) ? ordemDesc : ordemAsc);
}

} // namespace korva
