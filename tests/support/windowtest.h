#pragma once

// What every window test needs: the connection "Data_Base" on the binary's
// own database (as an ERP user when asked), scripted boxes that fail the test
// when a box nobody expected appears, and the errors that reached the
// event-loop guard instead of the error window.

#include "framework/Dialogs.h"
#include "session/exceptions.h"

#include "db/database.h"

#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <memory>
#include <optional>
#include <vector>

namespace korva::test {

// Runs a set-up statement; a failure fails the test.
void exec(PGconn *c, const char *sql);

class WindowTest : public ::testing::Test
{
protected:
    // The ERP role "Data_Base" connects as; empty: the superuser.
    virtual QString user() const { return {}; }

    void SetUp() override;
    void TearDown() override;

    // The first column of the first row, as an integer.
    long long count(const QString &sql, const std::vector<QVariant> &values = {});

    std::unique_ptr<db::Database> database;
    korva::ScriptedDialogs dialogs;
    std::optional<korva::ScopedDialogProvider> scope;
    korva::ExceptionHandler previousHandler;
    QStringList errors;
};

} // namespace korva::test
