#pragma once

// The statement of a list, a filter or a search as three values: the head the
// window declared, the current condition and the current order. The text that
// runs is built from them every time, with the marker comments the windows
// know ("/* Clausula WHERE */", "/* Clausula ORDER BY */") in fixed places.
//
// Only the window's own statement is ever read for markers or keywords, once,
// when it becomes the base. A condition holds values the user typed (quoted
// literals that may contain anything, line breaks and marker texts included);
// it is never searched again, so nothing typed can move a marker, end a
// literal or reach another part of the statement.

#include <QString>
#include <QStringList>

namespace korva {

inline const QString marcaWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString marcaOrderBy = QStringLiteral("/* Clausula ORDER BY */");
inline const QString ordemAsc = QStringLiteral(" ASC /* ORDER ASC */");
inline const QString ordemDesc = QStringLiteral(" DESC /* ORDER DESC */");

class SqlMarcado
{
public:
    SqlMarcado() = default;

    // A window's statement with markers: what stands before its first marker
    // line is the head; the lines after the WHERE marker are its condition
    // (without the word WHERE), the lines after the ORDER BY marker its order
    // (without ORDER BY). A marker on the first line counts as absent. Without
    // markers the whole statement is the head.
    static SqlMarcado deMarcadores(const QString &sql);
    // The statement as one subquery: "SELECT * FROM (" ... ") X" (or the
    // given opening and alias), condition and order applying to its columns.
    static SqlMarcado envolvido(const QString &sql,
                                const QString &abertura = QStringLiteral("SELECT * FROM ("),
                                const QString &alias = QStringLiteral("X"));
    // A plain statement read by its keywords: the head before the first
    // "where" (or "order by"), the condition up to the first "order by" after
    // it, and the order to the end.
    static SqlMarcado dePalavras(const QString &sql);
    // Title sorting of the first-generation lists: a statement with the order
    // marker is read by its markers, any other is wrapped once.
    static SqlMarcado paraOrdenacao(const QString &sql);

    const QString &cabeca() const { return m_cabeca; }
    QString condicao; // empty: no WHERE
    QString ordem;    // empty: no ORDER BY

    // The head, the WHERE marker and "WHERE" + condition, the ORDER BY marker
    // and "ORDER BY" + order, one part a line.
    QString texto() const;
    // The same statement, checked by the server without returning rows: the
    // condition becomes "(condition) AND 1 = 0"; `comOrdem` keeps the order.
    QString teste(bool comOrdem) const;

    // The order of a title click: the column in double quotes, ascending; with
    // `alterna`, descending when the current order is that column ascending.
    static QString ordemTitulo(const QString &ordemAtual, const QString &coluna, bool alterna);
    // The same by several columns, all in one direction ("ano", then "numero").
    static QString ordemTitulo(const QString &ordemAtual, const QStringList &colunas, bool alterna);

    bool operator==(const SqlMarcado &) const = default;

private:
    QString m_cabeca;
};

// "name" with inner double quotes doubled: one identifier, whatever its name.
QString aspasDuplas(const QString &name);

} // namespace korva
