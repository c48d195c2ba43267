#include "U_CotacaoCompra.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

TF_CotacaoCompra::TF_CotacaoCompra(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_CotacaoCompra"));
    resize(1000, 640);
    retranslate();
}

void TF_CotacaoCompra::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void TF_CotacaoCompra::retranslate() { setWindowTitle(tr("Compra de Suprimentos")); }
