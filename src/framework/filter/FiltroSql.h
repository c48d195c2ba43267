#pragma once

// The SQL text of the filter dialogs, as plain functions: how a value the user
// typed becomes a literal of its field's type, the criterion rows of the
// generation-5 filter and the WHERE block they become between the markers,
// and the condition, order and statements of the generation-2 filter.
//
// A value typed by the user only ever reaches the statement as one literal:
// text in single quotes with inner quotes doubled, a date through TO_DATE, a
// number only when it reads as a number. The free-text criterion of the
// generation-2 filter is the user's own SQL and is not touched here.

#include "SqlMarcado.h"

#include "db/field.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace korva::filtro {

using korva::aspasDuplas;

// How a field's values are written into SQL text.
enum class TipoValor { Texto, Data, Numero };
TipoValor tipoValor(db::FieldType type);

// A value that should be a date and is not one; the dialogs show their message.
class DataInvalida : public std::runtime_error
{
public:
    explicit DataInvalida(const QString &value) : std::runtime_error("data inválida"), valor(value)
    {
    }
    QString valor;
};

// A value as a literal of the field's type. Text: 'it''s'. Date: the value read
// as dd/mm/yyyy and written TO_DATE('dd/mm/yyyy', 'DD-MM-YYYY'), or DataInvalida.
// Number: the number when the text reads as one ("1.234,56", "-3", "2.5"),
// otherwise the text quoted, so the server refuses it when the statement is tested.
QString formataValor(const QString &value, TipoValor tipo);

// The items of a "DENTRO" list: split at commas outside single quotes; an item
// written in quotes ('A', 'O''Brien') is taken without them. Blank items are dropped.
QStringList itensLista(const QString &list);

// ---- generation 5: criterion rows ------------------------------------------

struct Criterio
{
    QString conector; // "E", "OU"
    QString campo;
    QString operador; // one of operadores()
    QString valor1;
    QString valor2;
};

// The operators of the criterion rows, in the order the combo box lists them.
const QStringList &operadores();
// The SQL operator of a criterion operator ("MAIOR IGUAL" gives ">="); empty when unknown.
QString operadorSql(const QString &operador);

// One line of the WHERE block for a row: connector (none on the first row), two
// spaces, the field in double quotes, the SQL operator and the value. Throws
// DataInvalida for a date that does not read as one, db::Error for an unknown
// operator or an empty field name.
QString linhaCriterio(const Criterio &row, bool primeira, db::FieldType type);

struct ComandoFiltro
{
    SqlMarcado comando; // the list's statement with the rows as its condition
    QString teste;      // the same with "1 = 0", without the order
};

// The list's statement with its condition replaced by the rows, joined as
// they come (none: no condition at all); its order stays.
// `typeOf` answers the type of a field by name.
ComandoFiltro aplicaCriterios(SqlMarcado sql, const QList<Criterio> &rows,
                              const std::function<db::FieldType(const QString &)> &typeOf);

// ---- generation 2: free criterion and ordering --------------------------------

// "(M) AND (X)", "(M)", "(X)" or empty.
QString condicao(const QString &criterio, const QString &condicaoExtra);

// The order list from the entries of "Classificar por": comma text, an entry
// "name desc" written as "name" followed by desc, entries without spaces bare.
QString ajustaOrdem(const QStringList &entradas);

struct ComandoFiltro2
{
    SqlMarcado resultado; // the statement the list gets
    QString teste;        // the same with "1 = 0"
};
// The list's first statement wrapped, the condition and the order on top.
ComandoFiltro2 montaFiltro2(const QString &sqlPrincipal, const QString &condicao,
                            const QString &ordem);

// The texts the operator buttons append to the criterion.
QString trechoComparacao(const QString &campo, const QString &operador,
                         const QString &valorFormatado);
enum class Padrao { IniciadoPor, Contendo, FinalizadoPor };
// The pattern is always text; a field that is not text is compared through its text form.
QString trechoPadrao(const QString &campo, Padrao padrao, const QString &texto, TipoValor tipo);
QString trechoPeriodo(const QString &campo, const QString &inicial, const QString &final);

// Comma text of a list of entries and back, as the list window remembers the order.
QString textoVirgulas(const QStringList &entradas);
QStringList entradasVirgulas(const QString &texto);

} // namespace korva::filtro
