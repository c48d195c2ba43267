// The texts the award records: the winner lists of an audit entry, and
// when a justification is long enough.

#include "quotation/desk/Apuracao.h"

#include <gtest/gtest.h>

namespace {

namespace aw = korva::award;

TEST(TextosApuracao, AJustificationCountsWithoutItsBlanks)
{
    const struct
    {
        const char *texto;
        aw::FalhaJustificativa falha;
    } casos[] = {
        {"", aw::FalhaJustificativa::Vazia},
        {"   \n  ", aw::FalhaJustificativa::Vazia},
        {"preço c/ frete", aw::FalhaJustificativa::Curta},           // 14
        {"   preço c/ frete   ", aw::FalhaJustificativa::Curta},     // 14 besides the blanks
        {"preço com frete", aw::FalhaJustificativa::Nenhuma},        // 15
        {"  preço com frete  ", aw::FalhaJustificativa::Nenhuma},
    };
    for (const auto &c : casos)
        EXPECT_EQ(aw::verificaJustificativa(QString::fromUtf8(c.texto)), c.falha) << c.texto;
}

TEST(TextosApuracao, WinnerListsKeepEveryPositionOrEveryMarkedRow)
{
    // Three participants, the first and the third winners: an empty entry between.
    EXPECT_EQ(aw::listaVencedoresAnteriores({QStringLiteral("101"), QString(), QStringLiteral("113")}),
              QStringLiteral("101, , 113"));
    EXPECT_EQ(aw::listaVencedoresAnteriores({QStringLiteral("101"), QString()}), QStringLiteral("101, "));
    EXPECT_EQ(aw::listaVencedoresAnteriores({}), QString());
    EXPECT_EQ(aw::listaVencedoresAtuais({QStringLiteral("101"), QStringLiteral("113")}),
              QStringLiteral("101, 113, "));
    EXPECT_EQ(aw::listaVencedoresAtuais({}), QString());
}

} // namespace
