#pragma once

#include <QDialog>

// The quotation list "Compra de Suprimentos". For now the window with its
// caption; the list itself is built on the base list window.
class TF_CotacaoCompra : public QDialog
{
    Q_OBJECT
public:
    explicit TF_CotacaoCompra(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
};
