/*
 * Checks message boxes in both of their modes: as real modal boxes on the screen, and as recorded
 * ones that open nothing. A real box holds its caller until it is closed, so those tests start a
 * polling timer before they call show; the timer's lambda copies what the box holds into locals
 * and clicks a button, which lets show return. The recording tests read a list of shown messages
 * shared through static functions, and they stop recording at the end, since the default for a
 * later test is a real box.
 */
#include "platform/MessageBox.h"
#include "commands/StoreMessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

// Runs `answer` on the next message box once it is on the screen.
void whenABoxIsUp(QTimer &poll, const std::function<void(QMessageBox &)> &answer)
{
    // The timer is the context object too, so the connection ends with it. `answer` is copied, as
    // the caller's temporary is gone by the time of the first tick; what it captured by reference
    // must outlive the poll.
    QObject::connect(&poll, &QTimer::timeout, &poll, [&poll, answer] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // Until the box is up, this tick does nothing and the next comes 10 ms later.
        if (!box || !box->isVisible())
            return;
        // Stopped first: a tick during the answer would find the same box and answer it twice.
        poll.stop();
        answer(*box);
    });
    poll.start(10);
}

// Without anything set up for it, a message is a real box on the screen: an
// entry point cannot hide its errors by forgetting a step.
class TestMessageBox : public QObject
{
    Q_OBJECT
private slots:
    void showsARealBoxByDefault()
    {
        struct Seen
        {
            QString text, title;
            QMessageBox::Icon icon = QMessageBox::NoIcon;
            QStringList buttons;
            QString defaultButton;
        } seen;
        QTimer poll;
        whenABoxIsUp(poll, [&](QMessageBox &box) {
            seen = {box.text(), box.windowTitle(), box.icon(), {}, {}};
            for (QAbstractButton *b : box.buttons())
                seen.buttons << b->text();
            seen.defaultButton = box.defaultButton()->text();
            // Yes, where No is the default: the value returned can then only come from this click.
            box.button(QMessageBox::Yes)->click();
        });

        const int answer = MessageBox::show(QStringLiteral("Delete the search?"),
                                            QStringLiteral("Confirm Delete"), MessageBox::Question,
                                            MessageBox::Yes | MessageBox::No, MessageBox::No);
        QCOMPARE(answer, int(MessageBox::Yes));
        QCOMPARE(seen.text, QStringLiteral("Delete the search?"));
        QCOMPARE(seen.title, QStringLiteral("Confirm Delete"));
        QCOMPARE(seen.icon, QMessageBox::Question);
        QCOMPARE(seen.buttons.size(), 2);
        // The label is read from a spare box, as its wording depends on the style and language.
        QCOMPARE(seen.defaultButton, QMessageBox(QMessageBox::NoIcon, {}, {}, QMessageBox::No)
                                         .button(QMessageBox::No)
                                         ->text());
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // What went wrong is under the text, and the details behind their button;
    // the box is wide enough for its title.
    void aSecondLineDetailsAndRoomForTheTitle()
    {
        QString info, details;
        int width = 0;
        QTimer poll;
        whenABoxIsUp(poll, [&](QMessageBox &box) {
            info = box.informativeText();
            details = box.detailedText();
            width = box.width();
            box.button(QMessageBox::Ok)->click();
        });
        const QString title = QStringLiteral("Error trying to Import Bookmarks from a browser");
        MessageBox::show({QStringLiteral("No."), title, MessageBox::Warning, MessageBox::Ok,
                          MessageBox::Ok, QStringLiteral("'/x' is a named pipe."),
                          QStringLiteral("more")});
        QCOMPARE(info, QStringLiteral("'/x' is a named pipe."));
        QCOMPARE(details, QStringLiteral("more"));
        // The box must leave 100 pixels beyond the width of the title's text; on failure the real
        // width is printed.
        QVERIFY2(width > QFontMetrics(QApplication::font()).horizontalAdvance(title) + 100,
                 qPrintable(QString::number(width)));
    }

    void recordingAnswersInstead()
    {
        MessageBox::startRecording();
        // Taken by the first show, which returns No against its default of Yes. The second has no
        // queued answer and returns Ok.
        MessageBox::queueAnswer(MessageBox::No);
        QCOMPARE(MessageBox::show("first", "t", MessageBox::Question, MessageBox::Yes | MessageBox::No,
                                  MessageBox::Yes),
                 int(MessageBox::No));
        QCOMPARE(MessageBox::show("second", "t", MessageBox::Critical), int(MessageBox::Ok));
        QCOMPARE(MessageBox::shownTexts(), (QStringList{"first", "second"}));
        QVERIFY(!QApplication::activeModalWidget());
        MessageBox::stopRecording();
    }

    // Each problem of the data files has its own message; all are serious errors.
    void dataProblemsSpeakTheirOwnMessage_data()
    {
        QTest::addColumn<StoreProblem>("problem");
        QTest::addColumn<QString>("text");
        const struct
        {
            StoreProblem problem;
            const char *text;
        } all[] = {
            {StoreProblem::PrepareFolders, "Problem preparing data folders."},
            {StoreProblem::LoadTree, "Problem loading Subject Category data."},
            {StoreProblem::SaveTree, "Problem saving Subject Category data."},
            {StoreProblem::UpdateTree, "Problem updating Subject Category data."},
            {StoreProblem::LoadSearches, "Problem loading Search Item data."},
            {StoreProblem::SaveSearches, "Problem saving Seekwell data."},
            {StoreProblem::UpdateSearches, "Problem updating Web Search data."},
            {StoreProblem::Synchronise, "Problem synchronizing data files."},
            {StoreProblem::LoadConfig, "Problem loading Configuration settings."},
            {StoreProblem::SaveConfig, "Problem saving configuration settings."},
        };
        for (const auto &p : all)
            QTest::newRow(p.text) << p.problem << QString::fromLatin1(p.text);
    }
    void dataProblemsSpeakTheirOwnMessage()
    {
        QFETCH(StoreProblem, problem);
        QFETCH(QString, text);
        MessageBox::startRecording();
        StoreResult result;
        // A check that holds records no problem, so showProblems returns true and opens nothing.
        result.check(true, problem);
        QVERIFY(showProblems(result));
        QVERIFY(MessageBox::shown().isEmpty());
        // Shown once for each time it was met, in order.
        result.check(false, problem);
        result.check(false, problem);
        QVERIFY(!showProblems(result));
        QCOMPARE(MessageBox::shownTexts(), QStringList(2, text));
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Serious Program Error"));
        QCOMPARE(MessageBox::shown().first().icon, MessageBox::Critical);
        // The list is shared by the rows: the next one expects it empty before its first failure.
        MessageBox::clearShown();
        MessageBox::stopRecording();
    }
};

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
