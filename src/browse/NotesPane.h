#pragma once

#include <QWidget>

class BrowserComponent;
class QPlainTextEdit;
struct NotesPaneLayout;

// The pane under the search list: the compact result page of the selected
// search over a blank box (Text1), and its keyword text beside it (Text2).
class NotesPane : public QWidget
{
    Q_OBJECT
public:
    explicit NotesPane(QWidget *parent = nullptr);

    // Places the two boxes and the preview, in twips of the window.
    void applyLayout(const NotesPaneLayout &layout);
    // Shows the search with these keywords: its text, and its preview page
    // from `previewAddress`.
    void showSearch(const QString &keywords, const QString &previewAddress);
    // No search: a blank pane across the list's width, no page.
    void showNothing();
    void setTextFont(int pointSize, bool bold);

private:
    QRect m_text1; // where the layout put Text1

public:
    QPlainTextEdit *Text1;
    QPlainTextEdit *Text2;
    BrowserComponent *WebBrowserPreview;
};
