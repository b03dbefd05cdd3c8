#pragma once

// The ground of a test of the real window: a folder that stands in for the
// executable's, dialogs that answer from a script, the window once the test
// builds it, and every text its overlay showed.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "tests/WindowSupport.h"

namespace qmtest {

class WindowTest : public ::testing::Test {
protected:
    AppFolder folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<TAACForm> form;
    std::set<QString> overlayTexts;

    // Copies source into the folder under name, making the folders it names.
    QString copyIn(const QString &source, const QString &name)
    {
        const QString target = folder.path() + name;
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(source, target);
        return target;
    }
};

} // namespace qmtest
