// Start-up against a playback library of another version whose
// initialisation fails: both are reported, in that order, and the window
// still opens.

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include "app/AACUnit.h"
#include "tests/WindowSupport.h"

TEST(StartUp, WrongLibraryIsReportedAndTheWindowStillOpens)
{
    qmtest::AppFolder folder;
    qmtest::ScriptedDialogs dialogs;
    TAACForm form(dialogs, folder.executable());
    const std::vector<qmtest::ShownDialog> expected = {
        {"system", "\"aaccodec1.dll\" version is error! "},
        {"error", "Can't init \"aaccodec1.dll\"."}};
    EXPECT_EQ(dialogs.shown, expected);

    form.show();
    QApplication::processEvents();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(qmtest::StatusPanel(form, 2)->text(), QStringLiteral(" 0 file"));
}
