/*
 * Shows one search at a time, its preview page lying over Text1 and its keywords in Text2. The
 * three child widgets overlap, so what is seen depends on their geometry and stacking order.
 * applyLayout has to run with a shown layout before showSearch, which puts Text1 back at the
 * rectangle kept in m_text1. showNothing widens Text1 over Text2 to blank the pane, and the next
 * showSearch undoes that.
 */
#include "NotesPane.h"

#include "browse/MainLayout.h"
#include "core/Twips.h"
#include "platform/Colours.h"
#include "browser/BrowserComponent.h"

#include <QPlainTextEdit>

namespace {
const QColor NotesBack(135, 206, 250);
const QColor NotesText(0, 0, 96);

// The origin is taken off while the values are still twips, so an edge is converted once, as a
// difference.
QRect pixels(const TwipRect &r, double originLeft, double originTop)
{
    return QRect(twipsToPixels(r.left - originLeft), twipsToPixels(r.top - originTop),
                 twipsToPixels(r.width), twipsToPixels(r.height));
}
} // namespace

NotesPane::NotesPane(QWidget *parent)
    : QWidget(parent), Text1(new QPlainTextEdit(this)), Text2(new QPlainTextEdit(this)),
      WebBrowserPreview(new BrowserComponent(this))
{
    setObjectName(QStringLiteral("notesPane"));
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2->setObjectName(QStringLiteral("Text2"));
    WebBrowserPreview->setObjectName(QStringLiteral("WebBrowserPreview"));
    for (QPlainTextEdit *box : {Text1, Text2}) {
        box->setReadOnly(true);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setColours(box, NotesBack, NotesText);
        box->hide();
        box->setEnabled(false);
    }
    WebBrowserPreview->setSilent(true);
    WebBrowserPreview->hide();
}

void NotesPane::applyLayout(const NotesPaneLayout &layout)
{
    if (!layout.shown) {
        for (QPlainTextEdit *box : {Text1, Text2}) {
            box->hide();
            box->setEnabled(false);
        }
        WebBrowserPreview->hide();
        hide();
        return;
    }
    // The pane covers both boxes; they are placed inside it.
    const TwipRect &t1 = layout.text1;
    const TwipRect &t2 = layout.text2;
    // Text1 alone gives the height and the two widths are added: boxes 3000 and 2000 twips wide
    // make a pane of 5000. A taller Text2 would be clipped.
    setGeometry(pixels({t1.left, t1.top, t1.width + t2.width, t1.height}, 0, 0));
    m_text1 = pixels(t1, t1.left, t1.top);
    Text1->setGeometry(m_text1);
    Text2->setGeometry(pixels(t2, t1.left, t1.top));
    WebBrowserPreview->setGeometry(Text1->geometry());
    for (QPlainTextEdit *box : {Text1, Text2}) {
        box->show();
        box->setEnabled(true);
    }
    show();
}

void NotesPane::showSearch(const QString &keywords, const QString &previewAddress)
{
    // Back from a blank pane: Text1 keeps to its place beside Text2.
    Text1->setGeometry(m_text1);
    // After showNothing, Text1 lies on top of Text2, so narrowing it is not enough to restore the
    // stacking.
    Text2->raise();
    setColours(Text2, Qt::white, NotesText);
    // replace() changes the string in place, hence the copy of the const argument.
    QString shown = keywords;
    Text2->setPlainText(shown.replace(QLatin1String("\r\n"), QLatin1String("\n")));
    WebBrowserPreview->Stop();
    WebBrowserPreview->Navigate(previewAddress);
    WebBrowserPreview->raise();
    WebBrowserPreview->show();
}

void NotesPane::showNothing()
{
    // Hiding the preview does not end a load, so it is stopped first.
    WebBrowserPreview->Stop();
    WebBrowserPreview->hide();
    setColours(Text2, NotesBack, NotesText);
    Text1->clear();
    Text2->clear();
    // Across the list's width, and no further.
    Text1->setGeometry(0, 0, width(), Text1->height());
    // The widened Text1 now overlaps Text2 and covers it only when it is on top.
    Text1->raise();
    Text1->show();
}

void NotesPane::setTextFont(int pointSize, bool bold)
{
    setFontOf(Text1, pointSize, bold);
    setFontOf(Text2, pointSize, bold);
}
