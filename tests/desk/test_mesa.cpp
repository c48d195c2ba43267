// The quotation desk's engine, called as the window calls it but without a
// window: each check answers the same first refusal as the write after it,
// refusals arrive as keys of one enum, a refusal inside a caller's
// transaction undoes only the engine's own work, and the award state gives
// the actions the window enables.
#include "fixture.h"
#include "testdb.h"

#include "quotation/desk/MesaCotacao.h"
#include "quotation/desk/MesaCotacaoSql.h"

#include "db/database.h"
#include "db/error.h"
#include "db/query.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

using namespace korva::desk;
namespace dk = korva::desk;

namespace {

// Opens a Database on the test server with the conninfo for the given role, naming the connection
// after it; it is open on return and owned by the caller.
std::unique_ptr<db::Database> conectaComo(const char *papel)
{
    auto d = std::make_unique<db::Database>(QStringLiteral("mesa_%1").arg(QLatin1String(papel)));
    d->setParams({QStringLiteral("CONNINFO=") + korva::test::TestDatabase::instance().conninfo(QLatin1String(papel))});
    d->open();
    return d;
}

// Builds the engine for one quotation from the fixture's string id, year and number.
MesaCotacao mesaDe(db::Database &d, const Cotacao &c)
{
    return MesaCotacao(d, QString::fromStdString(c.id), QString::fromStdString(c.ano), QString::fromStdString(c.numero));
}

// One determination case: a label for SCOPED_TRACE, a setup that adds participants and offers to a
// fresh quotation, and the refusal both the check and the write must give.
struct CasoApuracao
{
    const char *nome;
    std::function<void(Mundo &, const Cotacao &)> montar;
    Recusa recusa;
};

TEST(MesaApuracao, TheCheckAnswersTheSameFirstRefusalAsTheDetermination)
{
    Mundo m;
    m.parametros(1, 0, 0);
    const std::vector<CasoApuracao> casos = {
        {"no participant", [](Mundo &, const Cotacao &) {}, Recusa::SemParticipantes},
        {"an open proposal",
         [](Mundo &m, const Cotacao &c) {
             Proposta aberta;
             aberta.encerrada = 0;
             m.oferta(m.participante(c, 102, aberta), {"1021", "1", "10"});
         },
         Recusa::PropostasAbertas},
        // Offers of +5 and -5 sum to nothing: the window's sum called that
        // "no value typed", the routine "a negative total". One answer now.
        {"offers of +5 and -5",
         [](Mundo &m, const Cotacao &c) {
             m.oferta(m.participante(c, 102), {"1021", "1", "5"});
             m.oferta(m.participante(c, 103), {"1021", "1", "-5"});
         },
         Recusa::ValorNegativo},
        {"an item nobody priced above zero",
         [](Mundo &m, const Cotacao &c) {
             m.oferta(m.participante(c, 102), {"1021", "1", "0"});
             m.oferta(m.participante(c, 103), {"1021", "1", "0"});
         },
         Recusa::ItemSemValor},
        {"priced", [](Mundo &m, const Cotacao &c) { m.oferta(m.participante(c, 102), {"1021", "1", "10"}); },
         Recusa::Nenhuma},
    };
    // All cases share one connection, but each builds its own quotation, so one case's offers
    // never reach the next.
    auto d = conectaComo("ana_souza");
    for (const CasoApuracao &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const Cotacao c = m.cotacao();
        caso.montar(m, c);
        MesaCotacao mesa = mesaDe(*d, c);
        // The check runs first and the write after it on the same data; both must return the same
        // refusal and the same sentence, and only the priced case moves the award state to
        // Premiada.
        const Resultado antes = mesa.verificaApuracao(QVariant(), QStringLiteral("N"));
        const Resultado escrita = mesa.apurarVencedor(QVariant(), QStringLiteral("N"));
        EXPECT_EQ(antes.recusa, caso.recusa) << antes.mensagem.toStdString();
        EXPECT_EQ(escrita.recusa, caso.recusa) << escrita.mensagem.toStdString();
        EXPECT_EQ(antes.mensagem, escrita.mensagem);
        EXPECT_EQ(mesa.estadoPremiacao(),
                  caso.recusa == Recusa::Nenhuma ? EstadoPremiacao::Premiada : EstadoPremiacao::Coletando);
        // Checked after every case, refused or not: the engine must leave no transaction open, so
        // a refusal cannot leave the next case inside a failed one.
        EXPECT_FALSE(d->inTransaction());
    }
}

TEST(MesaApuracao, AScreenOlderThanTheAwardIsToldByKey)
{
    Mundo m;
    m.parametros(1, 0, 0);
    const Cotacao c = m.cotacao();
    m.oferta(m.participante(c, 102), {"1021", "1", "10"});
    const std::string outro = m.participante(c, 103);
    m.oferta(outro, {"1021", "1", "12"});
    auto d = conectaComo("ana_souza");
    MesaCotacao mesa = mesaDe(*d, c);
    ASSERT_TRUE(mesa.apurarVencedor(QVariant(), QStringLiteral("N")));
    // lida is the award version as a screen would hold it right after the determination; later
    // calls pass it back to say what that screen saw.
    const QString lida = mesa.versaoApuracao();

    // A second determination: another buyer's screen still shows none.
    EXPECT_EQ(mesa.verificaApuracao(QVariant(), QStringLiteral("N")).recusa, Recusa::JaApurado);

    // Another buyer changes the winner: this screen's version is old now.
    korva::award::MudancaVencedor mudanca;
    mudanca.idCotacaoCompraFornecedor = QString::fromStdString(outro);
    mudanca.codigoMaterial = 1021;
    mudanca.justificativa = QStringLiteral("melhor prazo de entrega");
    mudanca.versaoLida = lida;
    // The check with the version just read passes, and mudarVencedor then moves material 1021 to
    // participant 103.
    EXPECT_EQ(mesa.verificaMudancaVencedor(mudanca.idCotacaoCompraFornecedor, mudanca.codigoMaterial, lida).recusa,
              Recusa::Nenhuma);
    ASSERT_TRUE(mesa.mudarVencedor(mudanca));
    EXPECT_EQ(m.vencedores(c), std::vector<std::string>{"1021:103"});

    // The change made lida stale: with it both the check and the cancellation are refused as
    // JaApurado, and the winner list is unchanged, so the refused cancellation wrote nothing.
    EXPECT_EQ(mesa.verificaApuracaoLida(lida).recusa, Recusa::JaApurado);
    EXPECT_EQ(mesa.cancelarApuracao(lida).recusa, Recusa::JaApurado);
    EXPECT_EQ(m.vencedores(c), std::vector<std::string>{"1021:103"});

    // With the current version the cancellation succeeds; after that even an empty version is
    // refused as JaCancelado, so this refusal does not depend on the version passed.
    ASSERT_TRUE(mesa.cancelarApuracao(mesa.versaoApuracao()));
    EXPECT_EQ(mesa.verificaApuracaoLida(QString()).recusa, Recusa::JaCancelado);
    EXPECT_EQ(mesa.cancelarApuracao(QString()).recusa, Recusa::JaCancelado);
}

TEST(MesaFechamento, ClosingAndUndoingGoThroughTheirChecks)
{
    Mundo m;
    m.parametros(1, 0, 0);
    const Cotacao c = m.cotacao();
    m.solicitacao(c, "1021", "1");
    m.oferta(m.participante(c, 102), {"1021", "1", "10"});
    auto d = conectaComo("ana_souza");
    MesaCotacao mesa = mesaDe(*d, c);

    // Before any award both the closing check and the closing itself refuse with SemVencedor, and
    // verificaOrdens answers JaReaberta, the same refusal it gives once the closing is undone
    // below.
    EXPECT_EQ(mesa.verificaFechamento(QString()).recusa, Recusa::SemVencedor);
    EXPECT_EQ(mesa.fecharCompra(QString()).recusa, Recusa::SemVencedor);
    EXPECT_EQ(mesa.verificaOrdens().recusa, Recusa::JaReaberta);

    ASSERT_TRUE(mesa.apurarVencedor(QVariant(), QStringLiteral("N")));
    const QString lida = mesa.versaoApuracao();
    EXPECT_EQ(mesa.verificaFechamento(lida).recusa, Recusa::Nenhuma);
    // The streamed message calls fecharCompra again, but gtest evaluates it only when the
    // assertion fails.
    ASSERT_TRUE(mesa.fecharCompra(lida)) << mesa.fecharCompra(lida).mensagem.toStdString();
    // A successful closing moves the state to Pedida, leaves one purchase order and allows
    // undoing.
    EXPECT_EQ(mesa.estadoPremiacao(), EstadoPremiacao::Pedida);
    EXPECT_EQ(mesa.ordensCompra().size(), 1);
    EXPECT_TRUE(mesa.podeDesfazerFechamento());

    // The screen that still shows the award: closed by another buyer.
    EXPECT_EQ(mesa.verificaFechamento(lida).recusa, Recusa::JaFechada);
    EXPECT_EQ(mesa.fecharCompra(lida).recusa, Recusa::JaFechada);

    // Undoing returns the state to Premiada; a second undo, and the check before it, are refused
    // as JaReaberta.
    EXPECT_EQ(mesa.verificaOrdens().recusa, Recusa::Nenhuma);
    ASSERT_TRUE(mesa.desfazerFechamento());
    EXPECT_EQ(mesa.estadoPremiacao(), EstadoPremiacao::Premiada); // the winners stay
    EXPECT_EQ(mesa.verificaOrdens().recusa, Recusa::JaReaberta);
    EXPECT_EQ(mesa.desfazerFechamento().recusa, Recusa::JaReaberta);
}

TEST(MesaItem, AnItemSaveIsRefusedByKeyOnceAwardedOrWhenTheOfferMoved)
{
    Mundo m;
    m.parametros(1, 0, 0);
    const Cotacao c = m.cotacao();
    const std::string p = m.participante(c, 102);
    m.oferta(p, {"1021", "2", "10"});
    auto d = conectaComo("ana_souza");
    MesaCotacao mesa = mesaDe(*d, c);
    // Builds the JSON list sent for one offer: the participant id, the new unit value and the unit
    // value the screen read; a read value differing from the stored one makes the save refuse with
    // OfertaAlterada.
    auto oferta = [&](const char *novo, const char *lido) {
        return QStringLiteral("[{\"id\": \"%1\", \"novo\": {\"valor_unitario\": \"%2\"},"
                              " \"lido\": {\"valor_unitario\": \"%3\"}}]")
            .arg(QString::fromStdString(p), QLatin1String(novo), QLatin1String(lido));
    };

    std::vector<OfertaGravada> gravadas;
    // gravadas receives each offer row written; the expected valor_total 25 is 2 × 12.5, the
    // offer's second field times the new unit value.
    const Resultado r = mesa.gravaItem(1021, oferta("12.5", "10"), &gravadas);
    ASSERT_TRUE(r) << r.mensagem.toStdString();
    ASSERT_EQ(gravadas.size(), 1u);
    EXPECT_EQ(db::decimalOf(gravadas[0].valores.value(QStringLiteral("valor_total"))), db::Decimal(25));

    // The screen read 10; the offer is 12.5 now.
    EXPECT_EQ(mesa.gravaItem(1021, oferta("11", "10")).recusa, Recusa::OfertaAlterada);

    ASSERT_TRUE(mesa.apurarVencedor(QVariant(), QStringLiteral("N")));
    // After the award the same save, with the read value now matching 12.5, is refused as
    // CotacaoEncerrada, a refusal telaDesatualizada counts as a stale screen, and the stored unit
    // value stays 12.5.
    const Resultado encerrada = mesa.gravaItem(1021, oferta("11", "12.5"));
    EXPECT_EQ(encerrada.recusa, Recusa::CotacaoEncerrada);
    EXPECT_TRUE(telaDesatualizada(encerrada.recusa));
    EXPECT_EQ(m.valor("SELECT valor_unitario::text FROM korva_mat.cotacao_compra_material"
                      " WHERE id_cotacao_compra_fornecedor = " + p),
              "12.50000");
}

TEST(MesaProposta, ClosingAProposalAsksForPricesAndAStateAsRead)
{
    Mundo m;
    m.parametros(1, 0, 0);
    const Cotacao c = m.cotacao();
    Proposta aberta;
    aberta.encerrada = 0;
    const QString semPreco = QString::fromStdString(m.participante(c, 102, aberta));
    m.oferta(semPreco.toStdString(), {"1021", "1", "0"});
    const QString comPreco = QString::fromStdString(m.participante(c, 103, aberta));
    m.oferta(comPreco.toStdString(), {"1021", "1", "10"});
    const QString fechada = QString::fromStdString(m.participante(c, 105));
    m.oferta(fechada.toStdString(), {"1021", "1", "11"});
    auto d = conectaComo("ana_souza");
    // Only checks run here, and the comPreco rows show they change nothing: after a passing
    // closing check that proposal is still treated as open.
    const MesaCotacao mesa = mesaDe(*d, c);
    // fechar says whether the screen asks to close (true) or reopen (false); asking for the state
    // the proposal already has is refused, and closing one whose only offer is zero is refused as
    // PropostaSemValor.
    const struct
    {
        const QString &participante;
        bool fechar;
        Recusa recusa;
    } casos[] = {
        {semPreco, true, Recusa::PropostaSemValor},
        {comPreco, true, Recusa::Nenhuma},
        {comPreco, false, Recusa::PropostaJaReaberta}, // the screen showed it closed
        {fechada, true, Recusa::PropostaJaEncerrada},  // the screen showed it open
        {fechada, false, Recusa::Nenhuma},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(mesa.verificaEncerramentoProposta(caso.participante, caso.fechar).recusa, caso.recusa)
            << caso.participante.toStdString() << (caso.fechar ? " closing" : " reopening");
}

TEST(MesaTransacao, ARefusalInsideTheCallersTransactionUndoesOnlyTheEnginesWork)
{
    Mundo m;
    m.parametros(1, 0, 0);
    const Cotacao c = m.cotacao();
    const std::string p = m.participante(c, 102);
    m.oferta(p, {"1021", "2", "10"});
    m.oferta(m.participante(c, 103), {"1021", "2", "11"});
    auto d = conectaComo("ana_souza");
    MesaCotacao mesa = mesaDe(*d, c);

    // The caller opens its own transaction and changes the process description before the engine
    // runs, so the test can see whether the engine's refusal undoes more than its own work.
    d->startTransaction();
    d->exec(QStringLiteral("UPDATE korva_mat.processo_compra SET descricao = 'do chamador'"
                           " WHERE ano_processo = $1 AND numero_processo = $2"),
            {QString::fromStdString(c.ano), QString::fromStdString(c.numero)});
    // Removing a participant works inside it, kept for the caller to commit...
    ASSERT_TRUE(mesa.removerParticipante(QString::fromStdString(p)));
    // ...and a refused write there leaves the caller's work and transaction as they were.
    EXPECT_EQ(mesa.cancelarApuracao(QString()).recusa, Recusa::JaCancelado);
    ASSERT_TRUE(d->inTransaction());
    db::Query leitura(d.get());
    // Read on the same connection inside the uncommitted transaction, so it sees both the caller's
    // description and the participant list after the removal.
    leitura.setSql(QStringLiteral("SELECT (SELECT descricao FROM korva_mat.processo_compra"
                                  "          WHERE ano_processo = :ano AND numero_processo = :numero) AS descricao,"
                                  "       (SELECT string_agg(codigo_fornecedor || '@' || ordem, ',')"
                                  "          FROM korva_mat.cotacao_compra_fornecedor"
                                  "         WHERE id_cotacao_compra = :id) AS participantes"));
    leitura.setParam(QStringLiteral("ano"), QString::fromStdString(c.ano));
    leitura.setParam(QStringLiteral("numero"), QString::fromStdString(c.numero));
    leitura.setParam(QStringLiteral("id"), QString::fromStdString(c.id));
    leitura.open();
    EXPECT_EQ(leitura.field(0).asString(), QStringLiteral("do chamador"));
    EXPECT_EQ(leitura.field(1).asString(), QStringLiteral("103@1")); // renumbered with the removal
    // Rolling back the caller's transaction also discards the removal, so the engine never
    // committed it on its own: both participants are still counted.
    d->rollback();
    EXPECT_EQ(m.valor("SELECT count(*) FROM korva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = " + c.id),
              "2");
}

TEST(MesaRecusa, RefusalsAreReadFromTheirKeyNeverFromTheSentence)
{
    const struct
    {
        // A known SQLSTATE with an unknown key falls back to that state's general refusal,
        // TelaDesatualizada or Regra, and a state outside the engine's own gives Nenhuma even with
        // a known key.
        const char *sqlstate, *detalhe;
        Recusa recusa;
    } casos[] = {
        {dk::sqlstate::telaDesatualizada, "apurado", Recusa::JaApurado},
        {dk::sqlstate::telaDesatualizada, "encerrada", Recusa::CotacaoEncerrada},
        {dk::sqlstate::telaDesatualizada, "", Recusa::TelaDesatualizada},
        {dk::sqlstate::regra, "item_sem_valor", Recusa::ItemSemValor},
        {dk::sqlstate::regra, "uma chave que não existe", Recusa::Regra},
        {dk::sqlstate::ordemDefinitiva, "ordem_definitiva", Recusa::OrdemDefinitiva},
        {dk::sqlstate::moedaSemIndice, "", Recusa::MoedaSemIndice},
        {dk::sqlstate::chamadaInvalida, "", Recusa::ChamadaInvalida},
        {"40001", "apurado", Recusa::Nenhuma},       // not a refusal: a key does not make one
        {db::sqlstate::connectionLost, "", Recusa::Nenhuma},
    };
    for (const auto &caso : casos) {
        // The same sentence for all: only the SQLSTATE and the key decide.
        const db::Error e(QStringLiteral("Não é possível alterar os dados, a cotação está encerrada!"),
                          QLatin1String(caso.sqlstate), QString(), QString::fromUtf8(caso.detalhe));
        EXPECT_EQ(recusaDe(e), caso.recusa) << caso.sqlstate << " " << caso.detalhe;
    }
}

// The refusals whose sentence is fixed read, in Portuguese, exactly as the
// routine says them, and in another language as the window always said
// them; the others keep the routine's own sentence.
TEST(MesaRecusa, FixedSentencesFollowTheModulesLanguage)
{
    // Separate connection used only to ask the server routine for each fixed sentence.
    Conn admin = korva::desk::conectar();
    const struct
    {
        const char *chave;
        Recusa recusa;
    } fixas[] = {
        {"apurado", Recusa::JaApurado},
        {"cancelado", Recusa::JaCancelado},
        {"fechada", Recusa::JaFechada},
        {"reaberta", Recusa::JaReaberta},
        {"sem_vencedor", Recusa::SemVencedor},
        {"encerrada", Recusa::CotacaoEncerrada},
        {"proposta_encerrada", Recusa::PropostaJaEncerrada},
        {"proposta_reaberta", Recusa::PropostaJaReaberta},
    };
    // Each fixed sentence, asked with an unrelated server text, must equal the routine's sentence
    // for its key, so the text passed in is ignored for these refusals.
    for (const auto &f : fixas)
        EXPECT_EQ(dk::sentenca(f.recusa, QStringLiteral("outra")).toStdString(),
                  korva::pgtest::scalar(admin.get(), std::string("SELECT pkg_cotacao_compra.mensagem('") + f.chave + "')"))
            << f.chave;
    const QString doServidor = QStringLiteral("ATENÇÃO: Não foi digitado valor em nenhuma cotação para o material 1.");
    // ItemSemValor is not fixed: the server's own sentence passes through unchanged.
    EXPECT_EQ(dk::sentenca(Recusa::ItemSemValor, doServidor), doServidor);

    // The sentences with a variable part, through real refusals: in
    // Portuguese the engine's sentence is the routine's letter for letter.
    Mundo m;
    m.parametros(1, 0, 0);
    auto d = conectaComo("ana_souza");
    const Cotacao aberta = m.cotacao();
    Proposta semEncerrar;
    semEncerrar.encerrada = 0;
    m.oferta(m.participante(aberta, 102, semEncerrar), {"1021", "1", "10"});
    const Cotacao semValor = m.cotacao();
    m.oferta(m.participante(semValor, 102), {"1021", "1", "0"});
    // Runs the check statement directly and returns the server's error message, or an empty string
    // when nothing is raised; the engine's sentence is compared with it.
    auto daRotina = [&](const Cotacao &c) {
        db::Query q(d.get());
        q.setSql(dk::sql::verificaApuracao);
        q.setParam(QStringLiteral("id_cotacao_compra"), QString::fromStdString(c.id));
        q.setParam(QStringLiteral("data_base"), QVariant());
        q.setParam(QStringLiteral("converter"), QStringLiteral("N"));
        try {
            q.open();
        } catch (const db::Error &e) {
            return e.message();
        }
        return QString();
    };
    // Refusals whose sentence has a variable part, with the start expected once the Spanish
    // translation is installed.
    const struct
    {
        const Cotacao &cotacao;
        Recusa recusa;
        const char *emEspanhol;
    } variaveis[] = {
        {aberta, Recusa::PropostasAbertas, "¡Los participantes ("},
        {semValor, Recusa::ItemSemValor, "ATENCIÓN: No se digitó valor en ninguna cotización para el material "},
    };
    for (const auto &v : variaveis) {
        const dk::Resultado r = mesaDe(*d, v.cotacao).verificaApuracao(QVariant(), QStringLiteral("N"));
        EXPECT_EQ(r.recusa, v.recusa);
        EXPECT_FALSE(r.mensagem.isEmpty());
        EXPECT_EQ(r.mensagem, daRotina(v.cotacao));
    }

    // From here the module's translations come from the Spanish file; fixed sentences follow it
    // while the server's own ItemSemValor text is still passed through as is.
    QTranslator espanhol;
    ASSERT_TRUE(espanhol.load(QStringLiteral(":/i18n/quotation_es.qm")));
    QCoreApplication::installTranslator(&espanhol);
    EXPECT_TRUE(dk::sentenca(Recusa::JaApurado, QString()).startsWith(QStringLiteral("¡El Ganador ya fue determinado")));
    EXPECT_EQ(dk::sentenca(Recusa::ItemSemValor, doServidor), doServidor);

    for (const auto &v : variaveis) {
        const dk::Resultado r = mesaDe(*d, v.cotacao).verificaApuracao(QVariant(), QStringLiteral("N"));
        EXPECT_TRUE(r.mensagem.startsWith(QString::fromUtf8(v.emEspanhol))) << r.mensagem.toStdString();
    }

    // Through a real refusal of the engine.
    const Cotacao c = m.cotacao();
    m.oferta(m.participante(c, 102), {"1021", "1", "10"});
    MesaCotacao mesa = mesaDe(*d, c);
    ASSERT_TRUE(mesa.apurarVencedor(QVariant(), QStringLiteral("N")));
    // The result is taken before the translator is removed; its sentence was built in Spanish and
    // stays so afterwards, as the last check shows.
    const dk::Resultado r = mesa.verificaApuracao(QVariant(), QStringLiteral("N"));
    QCoreApplication::removeTranslator(&espanhol);
    EXPECT_EQ(r.recusa, Recusa::JaApurado);
    EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("¡El Ganador ya fue determinado"))) << r.mensagem.toStdString();
}

TEST(MesaAcoes, EachAwardStateEnablesItsActions)
{
    const struct
    {
        EstadoPremiacao estado;
        bool todasEncerradas, podeDesfazer;
        // Expected flags in column order; convite is also checked against adicionarFornecedor and
        // mudar against adicionarRemoverVencedor, so each pair must move together. In Pedida,
        // fechar is enabled only when podeDesfazer is true, while reabrir is enabled either way.
        bool convite, vencedor, solicitacao, fechar, reabrir, mudar, encerrar, botoes;
    } casos[] = {
        {EstadoPremiacao::Coletando, false, false, true, false, true, false, false, false, true, true},
        {EstadoPremiacao::Coletando, true, false, true, true, false, false, false, false, true, true},
        {EstadoPremiacao::Premiada, true, false, false, true, false, true, false, true, false, true},
        {EstadoPremiacao::Pedida, true, true, false, false, false, true, true, false, false, false},
        {EstadoPremiacao::Pedida, true, false, false, false, false, false, true, false, false, false},
    };
    for (const auto &c : casos) {
        const Acoes a = acoesPermitidas(c.estado, c.todasEncerradas, c.podeDesfazer);
        // The trace shows only the state's integer, so the two Coletando rows and the two Pedida
        // rows carry the same label.
        SCOPED_TRACE(int(c.estado));
        EXPECT_EQ(a.enviarConvite, c.convite);
        EXPECT_EQ(a.adicionarFornecedor, c.convite);
        EXPECT_EQ(a.vencedor, c.vencedor);
        EXPECT_EQ(a.adicionarSolicitacao, c.solicitacao);
        EXPECT_EQ(a.fecharCompra, c.fechar);
        EXPECT_EQ(a.reabrir, c.reabrir);
        EXPECT_EQ(a.mudarVencedor, c.mudar);
        EXPECT_EQ(a.adicionarRemoverVencedor, c.mudar);
        EXPECT_EQ(a.encerrarProposta, c.encerrar);
        EXPECT_EQ(a.botoesParticipante, c.botoes);
    }
}

} // namespace
