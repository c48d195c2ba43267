/*
 * Builds the module's shared page header and page footer in the constructor, placing right-hand
 * items from bandWidth. The default constructor gives generation 2, and TF_Relatorio_Default5
 * gives generation 5. The logo is loaded on demand through logoSource by CarregaLogotipo, which
 * prepare calls and which the header band's beforePrint also calls in generation 5. QRImage1's tag
 * makes every call after the first return at once. setTitle keeps the label's caption and the
 * report title together, and prepare falls back to the caption when the title is empty.
 */
#include "TF_Relatorio_Default.h"

#include "Hooks.h"

#include <QDebug>

using namespace report;

TF_Relatorio_Default::TF_Relatorio_Default()
    : TF_Relatorio_Default(2)
{}

TF_Relatorio_Default5::TF_Relatorio_Default5()
    : TF_Relatorio_Default(5)
{}

TF_Relatorio_Default::TF_Relatorio_Default(int generation)
    : m_generation(generation)
{
    logoSource = [] { return report::logo(); };
    // The width is read once, so right-aligned items are fixed here: with a width of 700, the
    // title spans 160 to 700 and the page number spans 650 to 700.
    const qreal width = bandWidth();

    QRBand2 = &band(BandType::PageHeader);
    QRBand2->name = QStringLiteral("QRBand2");
    QRBand2->height = 64;
    QRBand2->exportToSheet = false;
    QRImage1 = &QRBand2->add<Picture>(QStringLiteral("QRImage1"), QRectF(0, 2, 150, 50));
    QRImage1->center = false;
    QRLabel1 = &QRBand2->addLabel(QStringLiteral("QRLabel1"), QStringLiteral("Título do Relatório"),
                                  QRectF(160, 12, width - 160, 30));
    QRLabel1->alignment = Qt::AlignRight | Qt::AlignVCenter;
    QRLabel1->font.setPointSizeF(14);
    QRLabel1->font.setBold(true);
    auto &rule = QRBand2->add<Line>(QStringLiteral("QRShape1"), QRectF(0, 58, width, 0));
    rule.pen = QPen(Qt::black, 1.5);

    QRBand4 = &band(BandType::PageFooter);
    QRBand4->name = QStringLiteral("QRBand4");
    QRBand4->height = 24;
    QRBand4->exportToSheet = false;
    QRBand4->add<Line>(QStringLiteral("QRShape2"), QRectF(0, 2, width, 0));
    // The two generations differ only by the leading space.
    const QString system = generation >= 5 ? QStringLiteral(" KORVA - Sistemas Corporativos")
                                           : QStringLiteral("KORVA - Sistemas Corporativos");
    QRLabel2 = &QRBand4->addLabel(QStringLiteral("QRLabel2"), system, QRectF(0, 6, 250, 16));
    QRLabel3 = &QRBand4->addLabel(QStringLiteral("QRLabel3"), QStringLiteral("Emissão:"),
                                  QRectF(300, 6, 52, 16));
    QRSysData1 = &QRBand4->add<SysData>(QStringLiteral("QRSysData1"), QRectF(352, 6, 130, 16));
    QRSysData1->kind = SysDataKind::DateTime;
    QRLabel4 = &QRBand4->addLabel(QStringLiteral("QRLabel4"), QStringLiteral("Página:"),
                                  QRectF(width - 100, 6, 50, 16));
    QRSysData2 = &QRBand4->add<SysData>(QStringLiteral("QRSysData2"), QRectF(width - 50, 6, 50, 16));
    QRSysData2->kind = SysDataKind::PageNumber;
    QRSysData2->alignment = Qt::AlignRight | Qt::AlignTop;

    // Generation 5 also tries the logo when the header band prints; thanks to the tag this costs
    // nothing once the logo has been attempted.
    if (generation >= 5)
        QRBand2->beforePrint = [this](Band &) { CarregaLogotipo(); };
}

void TF_Relatorio_Default::setTitle(const QString &text)
{
    QRLabel1->caption = text;
    title = text;
}

void TF_Relatorio_Default::CarregaLogotipo()
{
    // Tag 0 means the logo has not been tried yet. A hidden image returns without marking, so it
    // can still load if it is shown later.
    if (!QRImage1->visible || QRImage1->tag != 0)
        return;
    // The mark is set before loading, so a source that throws is not retried on every page.
    QRImage1->tag = 1;
    try {
        // With no logoSource, any image already set is left as it is.
        if (logoSource)
            QRImage1->image = logoSource();
    } catch (const std::exception &e) {
        // The report goes out without a logo.
        qWarning() << "logotipo da empresa não carregado:" << e.what();
        QRImage1->image = QImage();
    } catch (...) {
        QRImage1->image = QImage();
    }
}

void TF_Relatorio_Default::MoveRodape(qreal dx)
{
    // Only the right-hand group moves; QRLabel2 stays put. With dx = -40, "Página:" goes from
    // width - 100 to width - 140.
    for (Item *item : {static_cast<Item *>(QRLabel3), static_cast<Item *>(QRSysData1),
                       static_cast<Item *>(QRLabel4), static_cast<Item *>(QRSysData2)})
        item->rect.translate(dx, 0);
}

void TF_Relatorio_Default::prepare()
{
    // A title given through setTitle or set directly takes precedence over the label's caption.
    if (title.isEmpty())
        title = QRLabel1->caption;
    CarregaLogotipo();
}
