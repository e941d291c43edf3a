#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            poll.stop();
            seen = {box->text(), box->windowTitle(), box->icon(), {}, {}};
            for (QAbstractButton *b : box->buttons())
                seen.buttons << b->text();
            seen.defaultButton = box->defaultButton()->text();
            box->button(QMessageBox::Yes)->click();
        });
        poll.start(10);

        const int answer = MessageBox::show(QStringLiteral("Delete the search?"),
                                            QStringLiteral("Confirm Delete"), MessageBox::Question,
                                            MessageBox::Yes | MessageBox::No, MessageBox::No);
        QCOMPARE(answer, int(MessageBox::Yes));
        QCOMPARE(seen.text, QStringLiteral("Delete the search?"));
        QCOMPARE(seen.title, QStringLiteral("Confirm Delete"));
        QCOMPARE(seen.icon, QMessageBox::Question);
        QCOMPARE(seen.buttons.size(), 2);
        QCOMPARE(seen.defaultButton, QMessageBox(QMessageBox::NoIcon, {}, {}, QMessageBox::No)
                                         .button(QMessageBox::No)
                                         ->text());
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void recordingAnswersInstead()
    {
        MessageBox::startRecording();
        MessageBox::queueAnswer(MessageBox::No);
        QCOMPARE(MessageBox::show("first", "t", MessageBox::Question, MessageBox::Yes | MessageBox::No,
                                  MessageBox::Yes),
                 int(MessageBox::No));
        QCOMPARE(MessageBox::show("second", "t", MessageBox::Critical), int(MessageBox::Ok));
        QCOMPARE(MessageBox::shownTexts(), (QStringList{"first", "second"}));
        QVERIFY(!QApplication::activeModalWidget());
        MessageBox::stopRecording();
    }
};

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
