// The request list by status, write-off and its reversal, and the
// attachments of a request: adding, the send flag, viewing under hostile
// stored names, and deleting a request with its attachments.

#include "fixture.h"

#include "requests/AnexosSolicitacao.h"
#include "requests/SolicitacaoCompra.h"
#include "requests/U_Detalhe_Solicitacao_Compra2_Novo.h"
#include "requests/U_Solicitacao_Compra2_Novo.h"

#include "framework/Dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using korva::BoxKind;
using korva::DialogResult;

class ListaSolicitacoes : public korva::test::SolicitacoesTeste
{
protected:
    // The window is destroyed before the base fixture's own teardown runs, so it and its query are
    // gone before that teardown starts.
    void TearDown() override
    {
        lista.reset();
        SolicitacoesTeste::TearDown();
    }

    // Assigning a new window destroys any earlier one, so each call starts from a fresh list that
    // reads the configuration as it stands now. Showing it and processing events lets the
    // isVisible and height checks see the window as it was laid out on opening.
    void abreLista()
    {
        lista = std::make_unique<TF_Solicitacao_Compra2_Novo>();
        lista->show();
        QApplication::processEvents();
    }

    // Scans every loaded row of the list query and keeps the request numbers whose material
    // matches. The comparison is on text because both values go through texto(). The result is
    // sorted so the checks do not depend on query order: rows numbered 12 and 10 for material 9301
    // give {10, 12}.
    QList<qlonglong> listadas(int material)
    {
        QList<qlonglong> numeros;
        const db::Query &q = lista->Q_Solicitacao_Compra;
        const int m = q.field(QStringLiteral("codigo_material")).index();
        const int n = q.field(QStringLiteral("numero_solicitacao")).index();
        for (int r = 0; r < q.recordCount(); ++r)
            if (texto(q.valueAt(r, m)) == QString::number(material))
                numeros << texto(q.valueAt(r, n)).toLongLong();
        std::sort(numeros.begin(), numeros.end());
        return numeros;
    }

    // Moves the list's current row to the request and returns false when that request is not among
    // the loaded rows.
    bool localiza(qlonglong numero)
    {
        return lista->Q_Solicitacao_Compra.locate({QStringLiteral("numero_solicitacao")}, {numero});
    }

    // Reads the stored write-off as "date user", with "-" for each null part. A fresh request
    // gives "- -", and the one written off in the second test gives "2020-01-01 bruno_lima".
    QString baixa(qlonglong numero)
    {
        return scalar(QStringLiteral("select coalesce(to_char(data_baixa, 'YYYY-MM-DD'), '-') || ' '"
                                     " || coalesce(usuario_baixa, '-')"
                                     " from korva_mat.solicitacao_compra where numero_solicitacao = $1"),
                      {numero})
            .toString();
    }

    // Null between tests, and replaced by each abreLista call.
    std::unique_ptr<TF_Solicitacao_Compra2_Novo> lista;
};

TEST_F(ListaSolicitacoes, StatusBoxesListTheirRequestsWithOrWithoutWriteOff)
{
    // The default status gives an approved request, "P" one awaiting approval and "N" a refused
    // one. baixada is approved and then written off directly in the database.
    material({.codigo = 9301});
    const qlonglong aprovada = solicitacao(9301, 1);
    const qlonglong aguardando = solicitacao(9301, 1, QStringLiteral("P"));
    const qlonglong recusada = solicitacao(9301, 1, QStringLiteral("N"));
    const qlonglong baixada = solicitacao(9301, 1);
    admin->exec(QStringLiteral("update korva_mat.solicitacao_compra set data_baixa = localtimestamp(0),"
                               " usuario_baixa = 'bruno_lima' where numero_solicitacao = $1"),
                {baixada});
    // The boxes are held as pointers to members because the window is rebuilt for each case, so
    // they can only be resolved on the window of that case.
    struct Caso
    {
        const char *nome;
        bool comBaixa;
        std::vector<QCheckBox *TF_Solicitacao_Compra2_Novo::*> marcadas;
        QList<qlonglong> esperadas;
    };
    using L = TF_Solicitacao_Compra2_Novo;
    const std::vector<Caso> casos = {
        // Without write-off a written-off request is still an approved one.
        {"sem baixa, caixas iniciais", false, {&L::ckAguardando, &L::ckAprovadas, &L::ckEmCompra},
         {aprovada, aguardando, baixada}},
        {"sem baixa, não aprovadas", false, {&L::ckNaoAprovadas}, {recusada}},
        {"com baixa, caixas iniciais", true, {&L::ckAguardando, &L::ckAprovadas, &L::ckEmCompra},
         {aprovada, aguardando}},
        {"com baixa, baixadas", true, {&L::ckBaixadas}, {baixada}},
    };
    // The configuration is restored first so a write-off setting from the previous case does not
    // leak. The setting is applied before abreLista because the visibility and height checks
    // depend on it at opening.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        restauraConfiguracao();
        if (c.comBaixa)
            configura(QStringLiteral("utiliza_baixa_solicit_compra"), 1);
        abreLista();
        EXPECT_EQ(lista->b_baixar->isVisible(), c.comBaixa);
        EXPECT_EQ(lista->ckBaixadas->isVisible(), c.comBaixa);
        // The filter panel grows from 60 to 100 to make room for the extra write-off box.
        EXPECT_EQ(lista->Panel_Filtro->height(), c.comBaixa ? 100 : 60);
        // Every box found among the window's children is cleared, so only the case's own boxes
        // decide which requests are listed.
        for (QCheckBox *b : lista->findChildren<QCheckBox *>())
            b->setChecked(false);
        for (auto caixa : c.marcadas)
            ((*lista).*caixa)->setChecked(true);
        lista->b_executa->click();
        QList<qlonglong> esperadas = c.esperadas;
        std::sort(esperadas.begin(), esperadas.end());
        EXPECT_EQ(listadas(9301), esperadas);
        // Only the case that lists written-off rows finds baixada. There its row must be drawn
        // grey, and the button must offer the reversal instead of the write-off.
        if (c.comBaixa && localiza(baixada)) {
            EXPECT_EQ(lista->corLinha(lista->Q_Solicitacao_Compra.currentRow()), QColor(128, 128, 128));
            EXPECT_EQ(lista->b_baixar->text(), QStringLiteral("&Cancelar baixa"));
        }
    }
    // errors collects anything the fixture caught during the test, so it must stay empty.
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

TEST_F(ListaSolicitacoes, WriteOffAndItsReversal)
{
    configura(QStringLiteral("utiliza_baixa_solicit_compra"), 1);
    material({.codigo = 9302});
    // Company 3 is one the user works outside of. "on conflict do nothing" keeps the insert
    // harmless if the row is already there.
    admin->exec(QStringLiteral("insert into korva_fis.empresa (codigo_empresa, razao_social)"
                               " values (3, 'EMPRESA ALHEIA') on conflict do nothing"));
    const qlonglong livre = solicitacao(9302, 1);
    const qlonglong jaBaixada = solicitacao(9302, 1);
    // alheia and alheiaBaixada belong to company 3, so they test that only the user's companies
    // are touched.
    const qlonglong alheia = solicitacao(9302, 1, QStringLiteral("S"), 3);
    const qlonglong alheiaBaixada = solicitacao(9302, 1, QStringLiteral("S"), 3);
    admin->exec(QStringLiteral("update korva_mat.solicitacao_compra set data_baixa = timestamp '2020-01-01 10:00',"
                               " usuario_baixa = 'bruno_lima' where numero_solicitacao in ($1, $2)"),
                {jaBaixada, alheiaBaixada});
    abreLista();
    // Written-off rows are listed too, so jaBaixada can be made the current row in the steps
    // below.
    lista->ckBaixadas->setChecked(true);
    lista->b_executa->click();
    // Today's date is taken from the database, the same clock the write-off date comes from.
    const QString hoje = scalar(QStringLiteral("select to_char(current_date, 'YYYY-MM-DD')")).toString();
    // The typed list mixes a free request, one already written off and one of another company.
    const QString lst = QStringLiteral("%1,%2,%3").arg(livre).arg(jaBaixada).arg(alheia);
    const QString tipoErrado = QStringLiteral("Tipo selecionado incorreto!! Selecione outro.");
    const QString naoBaixada = QStringLiteral("- -");

    // depois pairs a request with what baixa() must return after the step, and listaDepois is the
    // expected text of the edit afterwards.
    struct Passo
    {
        const char *nome;
        qlonglong linha;   // the current row
        int tipo;          // 0 "Baixar", 1 "Cancelar"
        QString lista;     // typed write-off list
        std::vector<std::tuple<BoxKind, DialogResult, QString>> caixas;
        std::vector<std::pair<qlonglong, QString>> depois;
        QString listaDepois;
    };
    // The steps run in order on shared state. The "baixa" step writes off livre, and the next step
    // still expects livre written off with today's date.
    const std::vector<Passo> passos = {
        {"lista com letras recusada antes do banco", livre, 0, QStringLiteral("%1,abc").arg(livre),
         {{BoxKind::Information, DialogResult::Ok,
           QStringLiteral("A lista de solicitações deve ter somente números separados por vírgula. "
                          "Nada foi alterado.")}},
         {{livre, naoBaixada}}, QStringLiteral("%1,abc").arg(livre)},
        {"lista vazia", livre, 0, QString(),
         {{BoxKind::Information, DialogResult::Ok, QStringLiteral("Selecione a(s) solicitação(ões) primeiro!")}},
         {{livre, naoBaixada}}, QString()},
        {"cancelar numa linha não baixada", livre, 1, lst, {{BoxKind::Information, DialogResult::Ok, tipoErrado}},
         {{livre, naoBaixada}}, lst},
        {"baixar numa linha baixada", jaBaixada, 0, lst, {{BoxKind::Information, DialogResult::Ok, tipoErrado}},
         {{jaBaixada, QStringLiteral("2020-01-01 bruno_lima")}}, lst},
        {"respondido não", livre, 0, lst,
         {{BoxKind::Confirmation, DialogResult::No, QStringLiteral("Deseja baixar o(s) registro(s) selecionado(s) ?")},
          {BoxKind::Information, DialogResult::Ok, QStringLiteral("Registro(s) não baixado(s)!")}},
         {{livre, naoBaixada}}, lst},
        // Only what is not written off yet, and only of the user's companies:
        // the earlier write-off keeps its date and user.
        {"baixa", livre, 0, lst,
         {{BoxKind::Confirmation, DialogResult::Yes, QStringLiteral("Deseja baixar o(s) registro(s) selecionado(s) ?")},
          {BoxKind::Information, DialogResult::Ok, QStringLiteral("Registro(s) baixado(s)!!")}},
         {{livre, hoje + QStringLiteral(" ana_souza")},
          {jaBaixada, QStringLiteral("2020-01-01 bruno_lima")},
          {alheia, naoBaixada}},
         QString()},
        {"cancela a baixa", jaBaixada, 1, QStringLiteral("%1, %2").arg(jaBaixada).arg(alheiaBaixada),
         {{BoxKind::Confirmation, DialogResult::Yes,
           QStringLiteral("Deseja cancelar a(s) baixa(s) deste(s) registro(s) ?")},
          {BoxKind::Information, DialogResult::Ok, QStringLiteral("Registro(s) cancelado(s)!!")}},
         {{jaBaixada, naoBaixada}, {alheiaBaixada, QStringLiteral("2020-01-01 bruno_lima")},
          {livre, hoje + QStringLiteral(" ana_souza")}},
         QString()},
    };
    // The row is located first because the chosen type is checked against the current row:
    // cancelling on a row that is not written off gives tipoErrado. Each queued dialog answer must
    // be consumed by the click.
    for (const Passo &p : passos) {
        SCOPED_TRACE(p.nome);
        ASSERT_TRUE(localiza(p.linha));
        lista->Combo_Tipo->setCurrentIndex(p.tipo);
        lista->Edit_Solicitacao->setText(p.lista);
        for (const auto &[kind, result, text] : p.caixas)
            dialogs.expect(kind, result, text);
        lista->b_baixar->click();
        EXPECT_TRUE(dialogs.allAnswered());
        for (const auto &[numero, estado] : p.depois)
            EXPECT_EQ(baixa(numero), estado) << numero;
        // The typed list is cleared only after a confirmed operation. On any refusal or "No"
        // answer it is left as typed.
        EXPECT_EQ(lista->Edit_Solicitacao->text(), p.listaDepois);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

TEST_F(ListaSolicitacoes, CtrlACollectsTheCurrentRequestForTheWriteOff)
{
    configura(QStringLiteral("utiliza_baixa_solicit_compra"), 1);
    material({.codigo = 9303});
    const qlonglong a = solicitacao(9303, 1);
    const qlonglong b = solicitacao(9303, 2);
    abreLista();
    // Each row is fully selected before Ctrl+A is pressed, so the empty selection afterwards shows
    // the key clears the selection instead of selecting all rows.
    for (qlonglong n : {a, b}) {
        ASSERT_TRUE(localiza(n));
        lista->DBGrid1->view()->selectAll();
        QTest::keyClick(lista->DBGrid1->view(), Qt::Key_A, Qt::ControlModifier);
        EXPECT_TRUE(lista->DBGrid1->view()->selectionModel()->selectedRows().isEmpty());
    }
    // Numbers are appended in the order the key was pressed, separated by a comma with no space.
    EXPECT_EQ(lista->Edit_Solicitacao->text(), QStringLiteral("%1,%2").arg(a).arg(b));
    // Collecting only fills the edit, and nothing is written off.
    EXPECT_EQ(count(QStringLiteral("select count(*) from korva_mat.solicitacao_compra"
                                   " where codigo_material = 9303 and data_baixa is not null")),
              0);
}

// ---- attachments ----------------------------------------------------------------------------

class AnexosTeste : public ListaSolicitacoes
{
protected:
    // Each attachment test gets material 9310 and one request awaiting approval, made current in a
    // freshly opened list. A failed locate aborts the setup.
    void SetUp() override
    {
        ListaSolicitacoes::SetUp();
        material({.codigo = 9310});
        numero = solicitacao(9310, 1, QStringLiteral("P"));
        abreLista();
        ASSERT_TRUE(localiza(numero));
        // d points at the list's detail form. Its MainTable is bound to the list query so it works
        // on the current request.
        d = lista->F_Detalhe_Solicitacao_Compra2_Novo;
        d->MainTable = &lista->Q_Solicitacao_Compra;
        // Opening a file is replaced by recording its path and reporting success, so no outside
        // viewer starts and each opened copy can be inspected.
        d->Anexos->abreArquivo = [this](const QString &caminho) {
            abertos << caminho;
            return true;
        };
    }

    // Inserts directly as admin for year 2026. The content goes as base64 text that the database
    // decodes, so any bytes pass through a text parameter.
    void anexo(const QString &nome, const QByteArray &conteudo)
    {
        admin->exec(QStringLiteral("insert into korva_mat.solicitacao_compra_anexos (ano_solicitacao,"
                                   " numero_solicitacao, nome_arquivo, anexo) values (2026, $1, $2,"
                                   " decode($3, 'base64'))"),
                    {numero, nome, QString::fromLatin1(conteudo.toBase64())});
    }

    qlonglong numero = 0;
    TF_Detalhe_Solicitacao_Compra2_Novo *d = nullptr;
    // Paths handed to the opener, in the order they were opened.
    QStringList abertos;
};

TEST_F(AnexosTeste, ViewingCopiesUnderTheBaseNameInsideAPrivateFolder)
{
    // The absolute target carries the process id and is removed beforehand, so its absence at the
    // end can only mean nothing was written there.
    const QString alvo = QStringLiteral("/tmp/korva-alvo-%1").arg(getpid());
    QDir(alvo).removeRecursively();
    // A name of this run only: a stray file of that name beside the private
    // folder can only be a copy that climbed out of it.
    const QString fuga = QStringLiteral("korva-fuga-%1").arg(getpid());
    struct Caso
    {
        QString armazenado;
        QString copia;
        QByteArray conteudo;
    };
    // Each stored name must be reduced to a base name: a parent climb, an absolute path, backslash
    // separators and a bare "..", which becomes "anexo". Two files share one name.
    const std::vector<Caso> casos = {
        {QStringLiteral("../../") + fuga, fuga, "um"},
        {alvo + QStringLiteral("/alvo.txt"), QStringLiteral("alvo.txt"), "dois"},
        {QStringLiteral("..\\..\\win.txt"), QStringLiteral("win.txt"), "tres"},
        {QStringLiteral(".."), QStringLiteral("anexo"), "quatro"},
        {QStringLiteral("relatorio.txt"), QStringLiteral("relatorio.txt"), "primeiro"},
        {QStringLiteral("relatorio.txt"), QStringLiteral("relatorio.txt"), "segundo"},
        // Names within the column's 255 letters but over a file name's 255
        // bytes: the extension stays, the stem is cut on a whole letter.
        {QString(240, QChar(0xE7)) + QStringLiteral(".pdf"), QString(125, QChar(0xE7)) + QStringLiteral(".pdf"),
         "cedilhas"},
        {QStringLiteral("\U0001F600").repeated(70) + QStringLiteral(".txt"),
         QStringLiteral("\U0001F600").repeated(62) + QStringLiteral(".txt"), "sorrisos"},
    };
    for (const Caso &c : casos)
        anexo(c.armazenado, c.conteudo);
    d->Anexos->abre();
    ASSERT_EQ(d->Anexos->Q_Anexos.recordCount(), int(casos.size()));
    QString pasta;
    // The i-th row is expected to be the i-th inserted case.
    for (int i = 0; i < int(casos.size()); ++i) {
        SCOPED_TRACE(casos[size_t(i)].armazenado.toStdString());
        d->Anexos->Q_Anexos.moveTo(i);
        const QString caminho = d->Anexos->visualiza();
        ASSERT_EQ(abertos.size(), i + 1);
        EXPECT_EQ(abertos.last(), caminho) << "the copy is what is opened";
        const QFileInfo info(caminho);
        EXPECT_EQ(info.fileName(), casos[size_t(i)].copia);
        // <private folder>/<folder of this viewing>/<base name>
        const QString sessao = info.dir().absolutePath().section(u'/', 0, -2);
        if (pasta.isEmpty())
            pasta = sessao;
        EXPECT_EQ(sessao, pasta);
        // Canonical paths resolve ".." and symbolic links, so the copy must really lie under the
        // private folder.
        EXPECT_TRUE(info.canonicalFilePath().startsWith(QFileInfo(pasta).canonicalFilePath() + u'/'));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), casos[size_t(i)].conteudo);
    }
    // No group or other permission bit may be set on the private folder.
    EXPECT_EQ(QFile::permissions(pasta) & (QFileDevice::ReadGroup | QFileDevice::ReadOther
                                           | QFileDevice::WriteGroup | QFileDevice::WriteOther
                                           | QFileDevice::ExeGroup | QFileDevice::ExeOther),
              QFileDevice::Permissions());
    // The two files of one name keep their own copies.
    QFile primeiro(abertos.at(4)), segundo(abertos.at(5));
    ASSERT_TRUE(primeiro.open(QIODevice::ReadOnly));
    ASSERT_TRUE(segundo.open(QIODevice::ReadOnly));
    EXPECT_NE(abertos.at(4), abertos.at(5));
    EXPECT_EQ(primeiro.readAll(), QByteArray("primeiro"));
    EXPECT_EQ(segundo.readAll(), QByteArray("segundo"));
    EXPECT_FALSE(QFileInfo::exists(alvo));
    // "../../" from a copy in pasta/<viewing>/ would land beside pasta, which is where this
    // checks.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(pasta).dir().filePath(fuga)));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

TEST_F(AnexosTeste, AddingTheSendFlagAndTheSizeLimit)
{
    QTemporaryDir origem;
    ASSERT_TRUE(origem.isValid());
    // The small file holds 16 bytes, which the stored length must match. The large one is 1536
    // KiB, above the 1 MB limit set below for company 1.
    const QString pequeno = origem.filePath(QStringLiteral("especificacao.pdf"));
    const QString grande = origem.filePath(QStringLiteral("desenho.dwg"));
    {
        QFile f(pequeno);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 pequeno");
        QFile g(grande);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(QByteArray(1536 * 1024, 'x'));
    }
    admin->exec(QStringLiteral("update korva_mat.parametro_materiais set tamanho_maximo_anexo = 1"
                               " where codigo_empresa = 1"));
    QString escolhido;
    // Returns whatever escolhido holds when the button is clicked, and an empty string stands for
    // a cancelled dialog.
    d->Anexos->escolheArquivo = [&escolhido] { return escolhido; };
    auto quantos = [this] {
        return count(QStringLiteral("select count(*) from korva_mat.solicitacao_compra_anexos"
                                    " where numero_solicitacao = $1"),
                     {numero});
    };

    escolhido.clear(); // the dialog cancelled
    d->Anexos->B_AdicionaAnexo->click();
    EXPECT_EQ(quantos(), 0);
    // A cancelled choice must not leave an unsaved row in the attachments query.
    EXPECT_EQ(d->Anexos->Q_Anexos.recordCount(), 0) << "no blank row";

    escolhido = grande;
    dialogs.expect(BoxKind::Error, DialogResult::Ok);
    d->Anexos->B_AdicionaAnexo->click();
    EXPECT_TRUE(dialogs.allAnswered());
    ASSERT_FALSE(dialogs.asked().empty());
    // The error must name the configured limit.
    EXPECT_TRUE(dialogs.asked().back().text.contains(QStringLiteral("limite de 1 MB"))) <<
        dialogs.asked().back().text.toStdString();
    EXPECT_EQ(quantos(), 0);

    escolhido = pequeno;
    d->Anexos->B_AdicionaAnexo->click();
    // Only the base name is stored, the send flag starts at 1 and the user is the logged-in one.
    EXPECT_EQ(scalar(QStringLiteral("select nome_arquivo || ' ' || enviar_fornecedor || ' ' || usuario || ' '"
                                    " || length(anexo) from korva_mat.solicitacao_compra_anexos"
                                    " where numero_solicitacao = $1"),
                     {numero}),
              QStringLiteral("especificacao.pdf 1 ana_souza 16"));
    ASSERT_EQ(d->Anexos->Q_Anexos.recordCount(), 1);
    // The new row is left in edit so a description can be typed at once.
    EXPECT_EQ(d->Anexos->Q_Anexos.state(), db::DataSetState::Edit) << "ready for its description";

    // The description and the flag are written as soon as they are posted.
    korva::QueryModel *m = d->Anexos->cxGrid5->model();
    // The description is posted explicitly, while the flag is changed through the check-state
    // role. Processing events lets the handling of that change run before the database is read.
    m->setData(m->index(0, m->columnOfField(QStringLiteral("observacao"))), QStringLiteral("ESPECIFICAÇÃO"));
    d->Anexos->postaPendente();
    m->setData(m->index(0, m->columnOfField(QStringLiteral("enviar_fornecedor"))), int(Qt::Unchecked),
               Qt::CheckStateRole);
    QApplication::processEvents();
    EXPECT_EQ(scalar(QStringLiteral("select observacao || ' ' || enviar_fornecedor"
                                    " from korva_mat.solicitacao_compra_anexos where numero_solicitacao = $1"),
                     {numero}),
              QStringLiteral("ESPECIFICAÇÃO 0"));
    // Both edits reached the database, so nothing is left pending.
    EXPECT_FALSE(d->Anexos->Q_Anexos.updatesPending());

    // A confirmed delete removes the only attachment.
    dialogs.expect(BoxKind::Confirmation, DialogResult::Yes, QStringLiteral("Deseja excluir o arquivo?"));
    d->Anexos->B_ExcluiAnexo->click();
    EXPECT_EQ(quantos(), 0);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// A request goes with its attachments in one transaction: a delete that
// cannot remove the request keeps its attachments too.
TEST_F(AnexosTeste, ARequestIsDeletedWithItsAttachmentsOrNotAtAll)
{
    anexo(QStringLiteral("a.txt"), "a");
    anexo(QStringLiteral("b.txt"), "b");
    // Packs attachments times ten plus requests into one number, so two attachments and the
    // request give 21 and a full delete gives 0.
    auto restantes = [this] {
        return count(QStringLiteral("select (select count(*) from korva_mat.solicitacao_compra_anexos"
                                    " where numero_solicitacao = $1) * 10 + (select count(*)"
                                    " from korva_mat.solicitacao_compra where numero_solicitacao = $1)"),
                     {numero});
    };
    // Bound to a process by someone else after the list was read: refused.
    admin->exec(QStringLiteral("insert into korva_mat.processo_compra (ano_processo, numero_processo,"
                               " data_abertura, situacao, codigo_usuario, codigo_empresa)"
                               " values (2026, 990800, current_date, 'D', 'ana_souza', 1) on conflict do nothing"));
    // The request is bound to a process directly in the database, after the list was read.
    admin->exec(QStringLiteral("update korva_mat.solicitacao_compra set ano_processo = 2026,"
                               " numero_processo = 990800 where numero_solicitacao = $1"),
                {numero});
    dialogs.expect(BoxKind::Confirmation, DialogResult::Yes, QStringLiteral("Deseja excluir registro?"));
    dialogs.expect(BoxKind::Error, DialogResult::Ok,
                   korva::solicitacao::SolicitacaoCompra::mensagemTelaDesatualizada());
    // The refused delete shows the stale-screen error and leaves the request and both attachments,
    // 21.
    lista->B_Exclui->click();
    EXPECT_EQ(restantes(), 21);

    // After re-reading the list and locating the request again, the same confirmed delete removes
    // the request and both attachments.
    lista->b_executa->click();
    ASSERT_TRUE(localiza(numero));
    dialogs.expect(BoxKind::Confirmation, DialogResult::Yes, QStringLiteral("Deseja excluir registro?"));
    lista->B_Exclui->click();
    EXPECT_EQ(restantes(), 0);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

} // namespace
