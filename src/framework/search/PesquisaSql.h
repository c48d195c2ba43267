#pragma once

// The SQL text of the search dialogs, as plain functions: the wrapping select
// with its two marker lines, the search condition put between them (replacing
// the previous one), the comparison built from an operator and a typed value,
// and sorting by a column title.
//
// The value the user typed reaches the statement only as one quoted literal.

#include "SqlMarcado.h"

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

// The statement of a search dialog: the caller's statement wrapped as
// "SELECT * FROM (" ... ") X"; generation 5 orders it by the trimmed order
// column when one is given.
SqlMarcado envolveSelect(const QString &sql, const QString &colunaOrdem = {});
// The same for the multi-selection dialog ("SELECT T.*  FROM (" ... ") T ").
SqlMarcado envolveSelectRelatorio(const QString &sql);

// The condition of a search: column expression + " " + comparison.
QString condicaoPesquisa(const QString &coluna, db::FieldType type, Caixa caixa,
                         const QString &operador, const QString &valor);
// The same as its WHERE line.
QString linhaWhere(const QString &coluna, db::FieldType type, Caixa caixa, const QString &operador,
                   const QString &valor);

// Title click of the free search: toggles " ASC /* ORDER ASC */" and
// " DESC /* ORDER DESC */"; a click on the column the statement is ordered by
// as written drops the order.
QString ordemPesquisa(const QString &ordemAtual, const QString &coluna);

// The value bound to :WordSearch for a typed text and a mode.
enum class Modo { Conteudo, IniciadoPor, FinalizadoPor };
QString padraoWordSearch(const QString &texto, Modo modo);

} // namespace korva::pesquisa
