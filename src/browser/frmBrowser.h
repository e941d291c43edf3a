#pragma once

#include "browser/BrowserWindow.h"

// One built-in browser window, shown inside the browser frame. The opener sets
// StartingAddress and SearchTitle before showing it; showing it loads the page.
class frmBrowser : public BrowserWindow
{
    Q_OBJECT
public:
    explicit frmBrowser(QWidget *parent = nullptr);

    QString SearchTitle;
    // A window a page asked for shows that page's title once it has loaded.
    bool CaptionFromPage = false;

    static inline const QString DesignCaption = QStringLiteral("Browser Window");
    static inline const QString LoadingCaption = QStringLiteral("Loading search results ...");

    // Sets the caption, an empty one included, on the window and on the
    // frame's window around it.
    void setCaption(const QString &caption);
    // Two thirds of the frame's area, once in a frame.
    QSize sizeHint() const override;

protected:
    QString loadedCaption() const override;
    void showCaption(const QString &caption) override { setCaption(caption); }
    void layOut() override;
    void prepareLoad() override;
};
