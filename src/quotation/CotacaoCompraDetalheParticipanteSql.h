#pragma once

// The two supplier lists of the add-participant dialog and their searches.
// "Sugeridos": suppliers of a material asked for in the process (or of its
// group and family); "Todos": every other supplier. Both leave out blocked
// suppliers and those already taking part. Parameters :ano_processo,
// :numero_processo, :id_cotacao_compra, and :pParametro for the value searched.
//
// The searched column and the operator come from fixed lists of the dialog;
// the value the buyer typed is always bound as :pParametro.

#include <QString>
#include <QStringList>

namespace korva::quotation::participante {

// Column choices of both search panels, in the order shown.
enum Coluna { Fornecedor = 0, RazaoSocial, NomeFantasia, Cnpj };
// The column titles of the lists, which are also the outer select's column names.
const QStringList &titulosColunas();
// Operator choices, in the order shown ("Contendo", "Iniciado", "Finalizado", "=", ...).
const QStringList &operadores();

// The comparison of an operator with a value: "LIKE ('%'|| v ||'%')" for
// "Contendo", "LIKE ( v ||'%')" for "Iniciado", "LIKE ('%'|| v )" for
// "Finalizado", else the operator, a blank and the trimmed value.
QString Predicado(const QString &operador, const QString &valor);

// The condition of a "Sugeridos" search over the outer select's column:
// UPPER of the column compared with :pParametro. Empty for an unknown choice.
QString condicaoSugeridos(int coluna, const QString &operador);
// The condition of a "Todos" search inside the inner select, starting with
// AND. Empty for an unknown choice.
QString condicaoTodos(int coluna, const QString &operador);

// The statements, with their condition ("" for none) and order ("" for the
// plain one: by company name). The order is a column title of the list.
QString sqlSugeridos(const QString &condicao = {}, const QString &ordem = {});
QString sqlTodos(const QString &condicao = {}, const QString &ordem = {});

} // namespace korva::quotation::participante
