#pragma once

// The SQL text of the search dialogs, as plain functions: the wrapping select
// with its two marker lines, the search condition put between them (replacing
// the previous one), the comparison built from an operator and a typed value,
// and sorting by a column title.
//
// The value the user typed reaches the statement only as one quoted literal.

#include "db/field.h"

#include <QString>
#include <QStringList>

namespace korva::pesquisa {

// Operator lists of the search panels, in the order they are offered.
const QStringList &operadoresGeracao2();
const QStringList &operadoresGeracao5();

enum class Caixa { Maiusculas, Minusculas, Identico };

// "LIKE '%V%' ", "LIKE 'V%' ", "LIKE '%V' " or op + " 'V' ", V trimmed, quotes doubled.
// Any other operator than the listed ones is refused (db::Error).
QString Predicado(const QString &operador, const QString &valor);

// The column compared by a search: Upper("col"), Lower("col") or "col"; a column
// that is not text is compared through its text form (dates as dd/mm/yyyy).
QString expressaoColuna(const QString &coluna, db::FieldType type, Caixa caixa);
// The value as the case option wants it.
QString valorCaixa(const QString &valor, Caixa caixa);

// SELECT * FROM ( <sql> ) X with the WHERE and ORDER BY markers; generation 5
// adds "ORDER BY" the trimmed order column when one is given.
QString envolveSelect(const QString &sql, const QString &colunaOrdem = {});
// The same for the multi-selection dialog ("SELECT T.*  FROM (" ... ") T ").
QString envolveSelectRelatorio(const QString &sql);

// Removes the previous search condition (the lines from the last WHERE marker up
// to the last ORDER BY marker) and puts "/* Clausula WHERE */" and `linhas` there.
QString aplicaCondicao(const QString &sql, const QStringList &linhas);
// The WHERE line of a search: "WHERE " + column expression + " " + comparison.
QString linhaWhere(const QString &coluna, db::FieldType type, Caixa caixa, const QString &operador,
                   const QString &valor);

// Title click of generations 2 and 5: the lines from the last ORDER BY marker
// on are replaced by the marker and ORDER BY the column, ascending.
QString ordenaColuna(const QString &sql, const QString &coluna);

// Title click of the free search: toggles " ASC /* ORDER ASC */" and
// " DESC /* ORDER DESC */", keeping the statement's condition.
QString ordenaPesquisa(const QString &sql, const QString &coluna);

// The value bound to :WordSearch for a typed text and a mode.
enum class Modo { Conteudo, IniciadoPor, FinalizadoPor };
QString padraoWordSearch(const QString &texto, Modo modo);

} // namespace korva::pesquisa
