#pragma once

// The module's shared objects, created when the library is loaded and freed
// by LibExit, each held in one module-level reference.

#include <QDateTime>

class QDialog;
class QWidget;
class TDataModule_Library;

namespace korva::module {

struct SharedObjects
{
    QDialog *F_PesquisaGlobal = nullptr;
    QDialog *F_PesquisaGlobal2 = nullptr;
    QDialog *F_PesquisaGlobal5 = nullptr;
    QDialog *F_PesquisaGlobal5Report = nullptr;
    QWidget *F_Erro = nullptr;
};

SharedObjects &shared();

// Start-up: the four search dialogs and the error window (hidden), the data
// module, the date format. Runs when the library is loaded if an application
// object exists, otherwise at the first DBSync. Runs once.
void startUp();
bool isStarted();

} // namespace korva::module
