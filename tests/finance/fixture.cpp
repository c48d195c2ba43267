/*
 * Drives the payment-terms list window for the finance tests. SetUp opens an administrator
 * connection, deletes what earlier tests left, runs the base fixture, then shows the list and
 * makes it the active window. The helpers type into line edits and grid cell editors through
 * keyboard events, and add instalments through the detail window. termoDireto and escalar write
 * and read behind the window's back through the administrator connection. TearDown releases things
 * in reverse: the window, then the base fixture, then the administrator connection.
 */
#include "fixture.h"

#include "testdb.h"

#include "framework/DataGrid.h"

#include "db/decimal.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <libpq-fe.h>

namespace korva::test {

void CondicoesTeste::SetUp()
{
    admin = std::make_unique<db::Database>(QStringLiteral("cond_admin"));
    admin->setParams({QStringLiteral("CONNINFO=") + TestDatabase::instance().conninfo()});
    admin->open();
    // The demo terms (1 to 9) stay; whatever an earlier test created goes.
    admin->execScript(QStringLiteral(
        "delete from korva_mat.condicao_pagamento_compra where id_condicao_pagamento_compra > 9;"
        "delete from korva_mat.fornecedor where codigo_fornecedor >= 900;"
        "delete from korva_ven.entidade where id_entidade >= 9000;"));
    // The list window is built only after this, so it loads the tables as cleaned.
    WindowTest::SetUp();
    lista = std::make_unique<TF_CondicaoPagamentoCompra>();
    lista->show();
    QApplication::setActiveWindow(lista.get());
    QApplication::processEvents();
}

void CondicoesTeste::TearDown()
{
    lista.reset();
    WindowTest::TearDown();
    admin.reset();
}

// Focus arrives with TabFocusReason and the whole text is selected, so typing replaces it. An
// empty texto is sent as Backspace to clear the field. Moving focus to proximo and processing
// events lets the edit's leave handling run before returning.
void CondicoesTeste::digitaESai(QLineEdit *edit, const QString &texto, QWidget *proximo)
{
    edit->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    edit->selectAll();
    if (texto.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, texto);
    proximo->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

void CondicoesTeste::digitaCelula(const QString &campo, const QString &texto)
{
    korva::DataGrid *grid = detalhe().cxGridParcelas;
    // A field missing from the grid gives -1 and stops the test with the field's name.
    const int coluna = grid->model()->columnOfField(campo);
    ASSERT_GE(coluna, 0) << campo.toStdString();
    const QModelIndex cell = grid->model()->index(parcelas().currentRow(), coluna);
    grid->view()->setFocus();
    grid->view()->setCurrentIndex(cell);
    grid->view()->edit(cell);
    QApplication::processEvents();
    // The editor opened by edit() must be the focus widget and a QLineEdit; otherwise the helper
    // fails instead of typing elsewhere.
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "no editor opened in " << campo.toStdString();
    editor->selectAll();
    // The old content is removed first. An empty texto therefore leaves the cell empty, and Return
    // commits the edit.
    QTest::keyClick(editor, Qt::Key_Backspace);
    if (!texto.isEmpty())
        QTest::keyClicks(editor, texto);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}

void CondicoesTeste::incluiParcela(const QString &forma, const QString &percentual)
{
    // Both cells are then typed on whatever row is current after the click, which is the
    // instalment just added.
    detalhe().B_IncluiParcela->click();
    QApplication::processEvents();
    digitaCelula(QStringLiteral("codigo_forma_pagamento"), forma);
    digitaCelula(QStringLiteral("percentual_pagamento"), percentual);
}

// Inserts the header and returns its key, which escalar hands back as text. Each instalment pair
// (method, percentage) follows, with the percentage passed as text.
qlonglong CondicoesTeste::termoDireto(const QString &descricao, const QVariant &fornecedor,
                                      std::initializer_list<std::pair<int, const char *>> itens)
{
    const qlonglong id =
        escalar(QStringLiteral("insert into korva_mat.condicao_pagamento_compra (descricao, desconto,"
                               " codigo_fornecedor) values ($1, 0, $2) returning id_condicao_pagamento_compra"),
                {descricao, fornecedor})
            .toLongLong();
    for (const auto &[forma, percentual] : itens)
        admin->exec(QStringLiteral("insert into korva_mat.condicao_pagamento_compra_item"
                                   " (id_condicao_pagamento_compra, codigo_forma_pagamento, percentual_pagamento)"
                                   " values ($1, $2, $3)"),
                    {id, forma, QString::fromLatin1(percentual)});
    return id;
}

bool CondicoesTeste::localiza(qlonglong id)
{
    // Close and open re-read the table, so rows written through admin appear. locate then answers
    // whether the key was found.
    termo().close();
    termo().open();
    QApplication::processEvents();
    return termo().locate({QStringLiteral("id_condicao_pagamento_compra")}, {id});
}

QVariant CondicoesTeste::escalar(const QString &sql, const std::vector<QVariant> &values)
{
    db::ResultPtr r = admin->exec(sql, values);
    // No row and a NULL value both give an invalid QVariant, which callers compare against
    // QVariant() to mean nothing stored.
    if (PQntuples(r.get()) == 0 || PQgetisnull(r.get(), 0, 0))
        return {};
    return QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
}

} // namespace korva::test
