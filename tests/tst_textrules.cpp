/*
 * Checks the text rules for file names, category keys and search dates by comparing each
 * function's result with fixed or locale-derived text. Two of the functions also change the string
 * passed to them, so those tests look at the variable after the call. Date and key texts depend on
 * the default QLocale, state shared by the whole process: initTestCase sets it to US English, and
 * the tests that switch it set it back at their end.
 */
#include "store/TextRules.h"

#include <QLocale>
#include <QTest>

class TestTextRules : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other tests. Without it, expected texts such as
    // "MonJan5..." would depend on the machine's language.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void safeFileName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        // The call can shorten the caller's string, so each row also says what the variable holds
        // afterwards.
        QTest::addColumn<QString>("callerAfter");
        // The blanks on both sides of the dropped "&" stay, which leaves two in a row.
        QTest::newRow("symbols dropped") << "Notes & ideas #1" << "Notes  ideas 1"
                                         << "Notes & ideas #1";
        // A question mark cuts the caller's text too, whereas dropped symbols disappear from the
        // result alone.
        QTest::newRow("cut at question mark") << "what?now" << "what" << "what";
        QTest::newRow("leading question mark") << "?abc" << "" << "";
        QTest::newRow("non-ASCII dropped") << "Café-Bar_1" << "Caf-Bar_1" << "Café-Bar_1";
        QTest::newRow("path characters dropped") << "../x\\y/z" << "xyz" << "../x\\y/z";
        // Full stops go from the file name but are allowed in a key (see safeKeys), so a file
        // named by this rule can differ from its key.
        QTest::newRow("locale key with a full stop") << "lun.janv.52004140509"
                                                     << "lunjanv52004140509"
                                                     << "lun.janv.52004140509";
    }
    void safeFileName()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QFETCH(QString, callerAfter);
        QCOMPARE(SafeFileName(text), result);
        QCOMPARE(text, callerAfter);
    }

    void replaceDoubleQuotes()
    {
        QString quoted = QStringLiteral("say \"hello\" twice");
        QCOMPARE(ReplaceDoubleQuotes(quoted), QStringLiteral("say 'hello' twice"));
        // The replacement happens in the caller's string as well as in the returned one.
        QCOMPARE(quoted, QStringLiteral("say 'hello' twice"));
        QString plain = QStringLiteral("no quotes here");
        QCOMPARE(ReplaceDoubleQuotes(plain), QStringLiteral("no quotes here"));
    }

    void safeKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("safe");
        QTest::newRow("ordinary") << "MonJan52004140509" << true;
        QTest::newRow("root") << "R" << true;
        QTest::newRow("with full stops") << "lun.janv.52004140509" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("parent") << ".." << false;
        QTest::newRow("climbs out") << "../../etc/passwd" << false;
        QTest::newRow("double quote") << "a\"b" << false;
        // The limit counts UTF-8 bytes, not characters. The letter U+00E9 takes two bytes, so 120
        // of them make 240 and pass, while 121 make 242 and fail although the string has far fewer
        // than 240 characters.
        QTest::newRow("240 bytes") << QString(240, u'k') << true;
        QTest::newRow("300 characters") << QString(300, u'k') << false;
        QTest::newRow("240 bytes of two-byte letters") << QString(120, u'\u00e9') << true;
        QTest::newRow("242 bytes of two-byte letters") << QString(121, u'\u00e9') << false;
    }
    void safeKeys()
    {
        QFETCH(QString, key);
        QFETCH(bool, safe);
        QCOMPARE(isSafeKey(key), safe);
    }

    void keyAndDateTexts()
    {
        const QDateTime when(QDate(2004, 1, 5), QTime(14, 5, 9));
        // The parts are joined without separators or a padded day: Mon, Jan, 5, 2004, then 140509
        // for 14:05:09. LastSearchText below leaves the seconds out.
        QCOMPARE(CategoryKeyText(when), QStringLiteral("MonJan52004140509"));
        QCOMPARE(LastSearchText(when), QStringLiteral("Mon, Jan 5, 2004 14:05"));
        QCOMPARE(LastSearchText(QDateTime(QDate(2014, 9, 2), QTime(16, 53))),
                 QStringLiteral("Tue, Sep 2, 2014 16:53"));
    }

    void keysFollowTheUsersLocale()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString key = CategoryKeyText(QDateTime(QDate(2004, 3, 5), QTime(14, 5, 9)));
        // Set back before the comparison, because a failing QCOMPARE returns at once and would
        // leave German in force for later tests.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QLocale german(QLocale::German, QLocale::Germany);
        // 5 March 2004 is a Friday, day 5 in Qt's count. Asking QLocale for the names avoids tying
        // the test to one spelling of the German abbreviations.
        QCOMPARE(key, german.dayName(5, QLocale::ShortFormat)
                          + german.monthName(3, QLocale::ShortFormat)
                          + QStringLiteral("52004140509"));
    }

    void loadedDatesLoseSeconds_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // Seconds are cut from texts of 25 or 26 characters, the lengths an English date with
        // seconds has for a one- or two-digit day. The rows at 22, 23 and 27 characters lie
        // outside that range and stay whole.
        QTest::newRow("25 characters") << "Mon, Jan 5, 2004 14:05:09" << "Mon, Jan 5, 2004 14:05";
        QTest::newRow("26 characters") << "Mon, Jan 15, 2004 14:05:09"
                                       << "Mon, Jan 15, 2004 14:05";
        QTest::newRow("22 characters stay") << "Mon, Jan 5, 2004 14:05" << "Mon, Jan 5, 2004 14:05";
        QTest::newRow("23 characters stay") << "Mon, Jan 15, 2004 14:05"
                                            << "Mon, Jan 15, 2004 14:05";
        QTest::newRow("27 characters stay") << "Wed, Sep 15, 2004 14:05:09Z"
                                            << "Wed, Sep 15, 2004 14:05:09Z";
        QTest::newRow("25 characters, no seconds") << "abcdefghijklmnopqrstuvwxy"
                                                   << "abcdefghijklmnopqrstuvwxy";
        // Length alone is not enough: this date has 25 characters without any seconds, and cutting
        // three would lose its minutes.
        QTest::newRow("French date of 25") << "lun., janv. 5, 2004 14:05" << "lun., janv. 5, 2004 14:05";
        QTest::newRow("German date of 26") << "Mo., 15. Jan., 2004 14:05" + QString(u'h')
                                           << "Mo., 15. Jan., 2004 14:05h";
        // 25 characters again, but with a single colon, so nothing is cut.
        QTest::newRow("seconds need two colons") << "Mon, Jan 5, 2004 1405:09" + QString(u' ')
                                                 << "Mon, Jan 5, 2004 1405:09 ";
        QTest::newRow("empty") << "" << "";
    }
    void loadedDatesLoseSeconds()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(TrimLoadedLastSearch(stored), shown);
    }

    // What the program writes in any language reads back as it was; with
    // seconds added, the seconds go.
    void ownDatesSurviveInEveryLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        for (const auto &[language, country] :
             {std::pair{QLocale::English, QLocale::UnitedStates},
              std::pair{QLocale::French, QLocale::France},
              std::pair{QLocale::German, QLocale::Germany},
              std::pair{QLocale::Spanish, QLocale::Spain},
              std::pair{QLocale::Italian, QLocale::Italy},
              std::pair{QLocale::Dutch, QLocale::Netherlands},
              std::pair{QLocale::Portuguese, QLocale::Brazil},
              std::pair{QLocale::Polish, QLocale::Poland},
              std::pair{QLocale::Russian, QLocale::Russia}}) {
            const QLocale locale(language, country);
            QTest::newRow(qPrintable(locale.name())) << locale;
        }
    }
    void ownDatesSurviveInEveryLocale()
    {
        QFETCH(QLocale, locale);
        QLocale::setDefault(locale);
        for (int month = 1; month <= 12; ++month) {
            // One- and two-digit days, together with month names of varying length, move the text
            // across the 25 and 26 character limits.
            for (int day : {1, 5, 15, 28}) {
                const QDateTime when(QDate(2004, month, day), QTime(14, 5, 9));
                const QString text = LastSearchText(when);
                QCOMPARE(TrimLoadedLastSearch(text), text);
                const QString withSeconds = text + QStringLiteral(":09");
                // At other lengths the seconds are left in place, so there is no trimmed text to
                // expect.
                if (withSeconds.size() == 25 || withSeconds.size() == 26)
                    QCOMPARE(TrimLoadedLastSearch(withSeconds), text);
            }
        }
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
};

QTEST_GUILESS_MAIN(TestTextRules)
#include "tst_textrules.moc"
